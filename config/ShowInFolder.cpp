// Show in folder through the shell, or through Explorer's own switch.
#include "ShowInFolder.h"

// After windows.h, which it needs:
#include <shlobj.h>

#include <memory>
#include <vector>

#include "NowShowing.h"
#include "ProcessStart.h"
#include "WinHandles.h"

namespace {

using UniqueItemList = std::unique_ptr<ITEMIDLIST_ABSOLUTE, CoTaskMemFreer>;

bool ShellSelects(const std::wstring& path) {
  PIDLIST_ABSOLUTE parsed = nullptr;
  if (FAILED(SHParseDisplayName(path.c_str(), nullptr, &parsed, 0, nullptr))) return false;
  const UniqueItemList item(parsed);
  // With no children given, the list names the one item to select.
  return SUCCEEDED(SHOpenFolderAndSelectItems(item.get(), 0, nullptr, 0));
}

// Explorer of the Windows folder, with "/select," and the quoted path.
DWORD StartExplorer(const std::wstring& path) {
  // The first call tells the room the folder needs, its NUL included.
  const UINT room = GetWindowsDirectoryW(nullptr, 0);
  if (room == 0) return GetLastError();
  std::vector<wchar_t> windows(room);
  const UINT length = GetWindowsDirectoryW(windows.data(), room);
  if (length == 0 || length >= room) return ERROR_INVALID_DATA;
  DWORD error = 0;
  StartProcess(ExplorerProgram(std::wstring_view(windows.data(), length)),
               ExplorerSelectArguments(path), nullptr, error);
  return error;
}

}  // namespace

DWORD ShowInFolder(const std::wstring& path) {
  return ShellSelects(path) ? 0 : StartExplorer(path);
}
