// The names of the "Now showing" line and Explorer's arguments for Show in folder.
#include "NowShowing.h"

#include <algorithm>
#include <vector>

std::wstring_view FileNameOf(std::wstring_view path) {
  const size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring_view::npos ? path : path.substr(separator + 1);
}

std::wstring ShownNames(std::span<const std::wstring> paths, std::wstring_view separator) {
  if (paths.empty()) return std::wstring(kNothingShown);
  std::vector<std::wstring_view> shown;
  std::wstring line;
  for (const std::wstring& path : paths) {
    // One picture fitted to every monitor is one name.
    if (std::find(shown.begin(), shown.end(), path) != shown.end()) continue;
    if (!shown.empty()) line += separator;
    shown.push_back(path);
    line += FileNameOf(path);
  }
  return line;
}

std::wstring ExplorerSelectArguments(std::wstring_view path) {
  // A double quote cannot be part of a Windows path, so the quotes need no escape.
  return L"/select,\"" + std::wstring(path) + L"\"";
}
