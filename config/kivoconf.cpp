// Entry of kivoconf: the settings dialog is the program.
#include <windows.h>
// After windows.h, which it needs:
#include <commctrl.h>

#include "ErrorText.h"
#include "WinHandles.h"
#include "frmConfig.h"
#include "kivoconf-rc.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const ComScope com;  // the folder browser needs COM on the dialog's thread
  const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  const INT_PTR result = ShowFrmConfig(instance);
  if (result == -1) {
    ShowErrorBox(nullptr, ErrorMessage(KivoError(IDS_OPENFAILED, {}, GetLastError())));
  }
  return result == IDOK || result == IDCANCEL ? 0 : 1;
}
