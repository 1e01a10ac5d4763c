// The shell's folder browser, in its wide form.
#include "mdlBrowse.h"

#include <shlobj.h>

#include <algorithm>
#include <array>
#include <memory>

#include "WinHandles.h"

namespace {

// An item identifier list that the shell gave its caller.
using UniquePidl = std::unique_ptr<ITEMIDLIST, CoTaskMemFreer>;

}  // namespace

std::wstring BrowseForFolder(HWND owner, std::wstring_view title) {
  // The browser reads the title while it runs: the copy lives until it returns.
  std::wstring titleCopy(title);
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  // lstrcatW appends nothing and hands back the copy's own address.
  info.lpszTitle = lstrcatW(titleCopy.data(), L"");
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN;

  const UniquePidl chosen(SHBrowseForFolderW(&info));
  if (chosen == nullptr) return {};
  std::array<wchar_t, MAX_PATH> buffer;
  buffer.fill(L' ');
  SHGetPathFromIDListW(chosen.get(), buffer.data());  // its result is not examined
  // A buffer without a NUL holds no path that can be trusted.
  const auto end = std::find(buffer.begin(), buffer.end(), L'\0');
  if (end == buffer.end()) return {};
  return std::wstring(buffer.begin(), end);
}
