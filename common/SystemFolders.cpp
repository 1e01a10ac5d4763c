// The program's own folder and the system's temporary folder as ANSI paths.
#include "SystemFolders.h"

#include <shlobj.h>
#include <windows.h>

#include <memory>

#include "AnsiText.h"
#include "WinHandles.h"
#include "common-rc.h"

std::wstring ProgramPath() {
  // Grow the buffer until the module path fits; GetModuleFileNameW truncates silently.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::string ProgramFolder() {
  const std::wstring path = ProgramPath();
  const size_t cut = path.rfind(L'\\');
  return cut == std::wstring::npos ? std::string()
                                   : AnsiPathOf(path.substr(0, cut), IDS_FOLDERNOTANSI);
}

std::string TempFolder() {
  std::wstring buffer(MAX_PATH + 1, L'\0');
  const DWORD n = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
  // 0 for a failure, or the size needed for a folder too long for the buffer.
  if (n == 0 || n >= buffer.size()) return {};
  buffer.resize(n);
  // The short form of the folder keeps its trailing separator.
  return AnsiPathOf(buffer, IDS_FOLDERNOTANSI);
}

std::wstring KnownFolderPath(REFKNOWNFOLDERID id, DWORD flags) {
  wchar_t* raw = nullptr;
  const HRESULT found = SHGetKnownFolderPath(id, flags, nullptr, &raw);
  const std::unique_ptr<wchar_t, CoTaskMemFreer> folder(raw);
  return SUCCEEDED(found) && folder ? std::wstring(folder.get()) : std::wstring();
}
