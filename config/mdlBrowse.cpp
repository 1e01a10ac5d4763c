// The folder picker: Windows' file dialog picking folders, and the shell's
// folder browser, in their wide forms.
#include "mdlBrowse.h"

#include <shlobj.h>

#include <algorithm>
#include <array>
#include <memory>

#include "WinHandles.h"

namespace {

using Microsoft::WRL::ComPtr;

// An item identifier list that the shell gave its caller.
using UniquePidl = std::unique_ptr<ITEMIDLIST, CoTaskMemFreer>;
using UniqueCoText = std::unique_ptr<wchar_t, CoTaskMemFreer>;

// The browser of the systems before Windows Vista, which opens at the desktop.
std::wstring BrowseWithShell(HWND owner, std::wstring_view title) {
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

// Opens the dialog at the folder, when the text names one; otherwise it opens
// where Windows would.
void OpenAt(IFileOpenDialog& dialog, std::wstring_view folder) {
  const size_t first = folder.find_first_not_of(L' ');
  if (first == std::wstring_view::npos) return;
  const std::wstring trimmed(folder.substr(first, folder.find_last_not_of(L' ') - first + 1));
  ComPtr<IShellItem> item;
  if (FAILED(SHCreateItemFromParsingName(trimmed.c_str(), nullptr, IID_PPV_ARGS(&item)))) return;
  SFGAOF attributes = 0;
  if (FAILED(item->GetAttributes(SFGAO_FOLDER, &attributes)) || (attributes & SFGAO_FOLDER) == 0) {
    return;
  }
  dialog.SetFolder(item.Get());  // a folder it cannot open leaves it where it would open
}

std::wstring BrowseWithFileDialog(IFileOpenDialog& dialog, HWND owner, std::wstring_view title,
                                  std::wstring_view startFolder) {
  FILEOPENDIALOGOPTIONS options = 0;
  if (FAILED(dialog.GetOptions(&options))) return {};
  // Only folders of the file system, which have a path.
  options |= FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR;
  if (FAILED(dialog.SetOptions(options))) return {};
  const std::wstring titleText(title);
  dialog.SetTitle(titleText.c_str());  // without it the dialog keeps its own title
  OpenAt(dialog, startFolder);
  if (FAILED(dialog.Show(owner))) return {};  // cancelled, or it could not be shown
  ComPtr<IShellItem> chosen;
  if (FAILED(dialog.GetResult(&chosen))) return {};
  wchar_t* rawPath = nullptr;
  if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &rawPath))) return {};
  const UniqueCoText path(rawPath);
  return path.get();
}

}  // namespace

HRESULT MakeSystemFolderDialog(ComPtr<IFileOpenDialog>& dialog) {
  return CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                          IID_PPV_ARGS(&dialog));
}

std::wstring BrowseForFolder(HWND owner, std::wstring_view title, std::wstring_view startFolder,
                             FolderDialogMaker make) {
  ComPtr<IFileOpenDialog> dialog;
  if (FAILED(make(dialog)) || dialog == nullptr) return BrowseWithShell(owner, title);
  return BrowseWithFileDialog(*dialog.Get(), owner, title, startFolder);
}
