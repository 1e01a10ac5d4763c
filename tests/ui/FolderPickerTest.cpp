// The folder picker in this process, through the seam that makes its file
// dialog: where the dialog opens, and the folder browser that stands in for a
// dialog that cannot be made. A thread timer, which the picker's modal loop
// dispatches, looks at the picker while it is up and closes it; the browser's
// tree is driven from the test's thread while it runs on a thread of its own.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which they need:
#include <shellapi.h>
#include <shlobj.h>

#include <string>
#include <thread>

#include "DialogDriver.h"
#include "TestSupport.h"
#include "WinHandles.h"
#include "mdlBrowse.h"

namespace {

using Microsoft::WRL::ComPtr;

// What the timer saw of the picker while it was up.
struct Seen {
  ComPtr<IFileOpenDialog> Dialog;  // the file dialog the seam made
  std::wstring Folder;             // the file dialog's folder
  std::wstring BrowserTitle;       // the folder browser's text above its tree
  bool Closed = false;
};
Seen seen;

HRESULT KeepSystemDialog(ComPtr<IFileOpenDialog>& dialog) {
  const HRESULT made = MakeSystemFolderDialog(dialog);
  seen.Dialog = dialog;
  return made;
}

HRESULT CannotMake(ComPtr<IFileOpenDialog>&) {
  return REGDB_E_CLASSNOTREG;
}

// The folder the file dialog shows, then closed as a cancel.
void CALLBACK ReadFolderAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
  if (seen.Closed || seen.Dialog == nullptr) return;
  ComPtr<IShellItem> folder;
  wchar_t* path = nullptr;
  if (SUCCEEDED(seen.Dialog->GetFolder(&folder)) &&
      SUCCEEDED(folder->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
    seen.Folder = path;
    CoTaskMemFree(path);
  }
  seen.Closed = true;
  KillTimer(nullptr, timer);
  seen.Dialog->Close(HRESULT_FROM_WIN32(ERROR_CANCELLED));
}

// The shell's folder browser, by its tree, read and cancelled.
void ReadBrowserAndCancel(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND browser = kt::FindTopWindowWhere([](HWND window, DWORD process) {
    return process == GetCurrentProcessId() && IsWindowVisible(window) &&
           GetDlgItem(window, 0x3741) != nullptr;  // the browser's tree
  });
  if (browser == nullptr || seen.Closed) return;
  seen.BrowserTitle = ui::TextOf(GetDlgItem(browser, 0x3742));
  seen.Closed = true;
  KillTimer(nullptr, timer);
  PostMessageW(browser, WM_COMMAND, IDCANCEL, 0);
}

class FolderPicker : public ::testing::Test {
 protected:
  void SetUp() override { seen = {}; }
  void TearDown() override { seen = {}; }
  const ComScope com_;
  const kt::TempDir dir_;
};

TEST_F(FolderPicker, OpensAtTheFolderInTheBoxWhenItNamesOne) {
  const std::wstring pics = ui::FromAnsi(dir_ / "pics");
  kt::MakeDir(dir_ / "pics");
  kt::WriteFileBytes(dir_ / "file.jpg", "");
  const struct {
    std::wstring box;
    bool opensThere;
  } cases[] = {
      {pics, true},
      {L"  " + pics + L"  ", true},
      {ui::FromAnsi(dir_ / "missing"), false},
      {ui::FromAnsi(dir_ / "file.jpg"), false},
      {L"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ui::Ansi(c.box));
    seen = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, ReadFolderAndClose);
    EXPECT_EQ(BrowseForFolder(nullptr, L"title", c.box, KeepSystemDialog), L"");
    KillTimer(nullptr, timer);
    ASSERT_TRUE(seen.Closed);
    if (c.opensThere) {
      EXPECT_EQ(seen.Folder, pics);
    } else {
      EXPECT_NE(seen.Folder, c.box);
      EXPECT_FALSE(seen.Folder.starts_with(ui::FromAnsi(dir_.Path()))) << ui::Ansi(seen.Folder);
    }
  }
}

TEST_F(FolderPicker, WithoutTheFileDialogTheFolderBrowserStandsIn) {
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, ReadBrowserAndCancel);
  EXPECT_EQ(BrowseForFolder(nullptr, L"Choose a folder", ui::FromAnsi(dir_.Path()), CannotMake),
            L"");
  KillTimer(nullptr, timer);
  EXPECT_TRUE(seen.Closed);
  EXPECT_EQ(seen.BrowserTitle, L"Choose a folder");
}

// The name the shell shows for one of its special folders.
std::wstring DisplayNameOf(int folder) {
  LPITEMIDLIST item = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, folder, &item))) return {};
  SHFILEINFOW info{};
  SHGetFileInfoW(reinterpret_cast<LPCWSTR>(item), 0, &info, sizeof info,
                 SHGFI_PIDL | SHGFI_DISPLAYNAME);
  CoTaskMemFree(item);
  return info.szDisplayName;
}

// The browser's OK button follows the chosen item: the desktop, a folder of the
// file system, can be confirmed; the drives' folder, which has no path, cannot.
TEST_F(FolderPicker, TheFolderBrowserConfirmsOnlyFileSystemFolders) {
  const std::wstring computer = DisplayNameOf(CSIDL_DRIVES);
  ASSERT_NE(computer, L"");
  std::wstring chosen = L"(still open)";
  std::jthread browsing([&] {
    const ComScope com;
    chosen = BrowseForFolder(nullptr, L"Choose a folder", ui::FromAnsi(dir_.Path()), CannotMake);
  });
  {
    const ui::FolderBrowser browser(GetCurrentProcess());
    // Checked without returning: the browser is cancelled whatever it shows.
    const std::vector<HTREEITEM> roots = browser.Children(nullptr);
    EXPECT_EQ(roots.size(), 1u);  // the desktop
    const HTREEITEM item = roots.empty() ? nullptr : browser.Find(roots[0], computer);
    EXPECT_NE(item, nullptr) << ui::Ansi(computer);
    if (item != nullptr) {
      browser.Select(item);
      EXPECT_TRUE(ui::WaitFor([&] { return !browser.CanConfirm(); }));
      browser.Select(roots[0]);
      EXPECT_TRUE(ui::WaitFor([&] { return browser.CanConfirm(); }));
    }
    browser.Cancel();
  }
  browsing.join();
  EXPECT_EQ(chosen, L"");
}

}  // namespace
