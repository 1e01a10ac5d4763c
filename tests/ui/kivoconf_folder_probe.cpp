// kivoconf whose Show in folder records the path it is handed instead of opening
// Explorer, whose window cannot be asked what it selected: one UTF-8 line per
// press in "shown-in-folder.txt" beside the program. A folder of that name
// makes the press fail with the system's error.
#include <windows.h>
// After windows.h, which it needs:
#include <commctrl.h>

#include <string>

#include "ConfigRules.h"
#include "SystemFolders.h"
#include "WinHandles.h"
#include "frmConfig.h"

namespace {

DWORD RecordShownFolder(const std::wstring& path) {
  const std::wstring record = SiblingPath(ProgramPath(), L"shown-in-folder.txt");
  const UniqueFile file =
      AdoptFile(CreateFileW(record.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return GetLastError();
  std::string line(
      static_cast<size_t>(WideCharToMultiByte(
          CP_UTF8, 0, path.c_str(), static_cast<int>(path.size()), nullptr, 0, nullptr, nullptr)),
      '\0');
  WideCharToMultiByte(CP_UTF8, 0, path.c_str(), static_cast<int>(path.size()), line.data(),
                      static_cast<int>(line.size()), nullptr, nullptr);
  line += '\n';
  DWORD written = 0;
  if (!WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr)) {
    return GetLastError();
  }
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const ComScope com;
  const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  const INT_PTR result = ShowFrmConfig(instance, RecordShownFolder);
  return result == IDOK || result == IDCANCEL ? 0 : 1;
}
