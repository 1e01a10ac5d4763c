// Entry of kivoconf: the settings dialog is the program, and the installer's
// first setting is made without a window.
#include <windows.h>
// After windows.h, which it needs:
#include <commctrl.h>

#include "ConfigRules.h"
#include "ErrorText.h"
#include "FirstSetting.h"
#include "OneDialog.h"
#include "ShowInFolder.h"
#include "WinHandles.h"
#include "frmConfig.h"
#include "kivoconf-rc.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR arguments, int) {
  const ComScope com;  // the folder browser needs COM on the dialog's thread
  if (IsFirstSettingSwitch(arguments)) {
    // Made for the installer, which shows no window for it: a failure is the exit code alone.
    try {
      return static_cast<int>(MakeFirstSetting());
    } catch (...) {
      return static_cast<int>(FirstSettingResult::WriteFailed);
    }
  }
  // A second start shows the dialog that is open, and is done.
  OneDialog claim;
  if (!claim.Claimed()) return claim.BringOpenToFront() ? 0 : 1;
  const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  const INT_PTR result = ShowFrmConfig(instance, ShowInFolder, &claim);
  if (result == -1) {
    ShowBox(nullptr, BoxKind::Error,
            ErrorMessage(KivoError(IDS_OPENFAILED, {}, GetLastError())).c_str());
  }
  return result == IDOK || result == IDCANCEL ? 0 : 1;
}
