// The shell's folder browser, in its ANSI form.
#include "mdlBrowse.h"

#include <shlobj.h>

#include <algorithm>
#include <array>
#include <memory>

#include "AnsiText.h"

namespace {

struct TaskMemFreer {
  void operator()(void* memory) const noexcept { CoTaskMemFree(memory); }
};
// An item identifier list that the shell gave its caller.
using UniquePidl = std::unique_ptr<ITEMIDLIST, TaskMemFreer>;

}  // namespace

std::string BrowseForFolder(HWND owner, std::wstring_view title) {
  // The browser reads the title while it runs: the copy lives until it returns.
  std::string titleCopy = AnsiFromWide(title).Text;
  BROWSEINFOA info{};
  info.hwndOwner = owner;
  // lstrcatA appends nothing and hands back the copy's own address.
  info.lpszTitle = lstrcatA(titleCopy.data(), "");
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN;

  const UniquePidl chosen(SHBrowseForFolderA(&info));
  if (chosen == nullptr) return {};
  std::array<char, 260> buffer;
  buffer.fill(' ');
  SHGetPathFromIDListA(chosen.get(), buffer.data());  // its result is not examined
  // A buffer without a NUL holds no path that can be trusted.
  const auto end = std::find(buffer.begin(), buffer.end(), '\0');
  if (end == buffer.end()) return {};
  return std::string(buffer.begin(), end);
}
