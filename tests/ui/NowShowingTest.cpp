// The line of the pictures now shown and its buttons, driven as a user would:
// what the line names after each change, made by the dialog or from outside, the
// path Show in folder hands the shell, Back's answer when no earlier wallpaper is
// left, and the pictures never to be shown again.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "DialogDriver.h"
#include "DialogFixture.h"
#include "TestSupport.h"
#include "WideSupport.h"
#include "kivoconf-rc.h"

namespace {

using ui::W;

// The dialog with kivoshow beside it, and no change recorded yet.
class Shown : public ui::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    kivoshow_ = kt::InstallProgram("KIVOSHOW_EXE", Folder());
  }
  void TearDown() override {
    ui::DeleteWrittenWallpaper();
    DialogTest::TearDown();
  }

  // A picture at a path of any name.
  void MakePicture(const std::wstring& path) const {
    const std::string made = Folder() + "\\made.bmp";
    kt::WriteBmp24(made, kt::DistinctImage(5, 3));
    kt::WriteFileBytesW(path, kt::ReadFileBytes(made));
    DeleteFileA(made.c_str());
  }
  // kivoshow applies the picture given on its command line and records the change.
  ::testing::AssertionResult Apply(const std::wstring& picture) const {
    const kt::RunResult run = kt::RunProgram(kivoshow_, L"\"" + picture + L"\"");
    if (run.ExitCode != 0 || !run.ErrorBoxes.empty()) {
      return ::testing::AssertionFailure() << "kivoshow exits " << run.ExitCode;
    }
    return ::testing::AssertionSuccess();
  }
  // Waits for the line to name exactly this.
  static ::testing::AssertionResult Shows(const ui::ConfigDialog& dialog,
                                          const std::wstring& line) {
    if (ui::WaitFor([&] { return dialog.Text(IDC_TXTSHOWN) == line; }, 30000)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "shows " << ui::Ansi(dialog.Text(IDC_TXTSHOWN));
  }
  // While nothing is recorded, Back is greyed and its key does nothing. A change
  // made from outside while the dialog stays in front shows on the line within
  // seconds and makes Back pressable, which with no earlier change tells so in
  // the box and leaves the line, the settings file and the dialog as they were.
  void ExpectBackFollowsTheHistoryAndTells(const std::wstring& text) {
    const std::wstring picture = ui::FromAnsi(Pics()) + L"\\outside.bmp";
    MakePicture(picture);
    ui::ConfigDialog dialog(Folder());
    EXPECT_FALSE(dialog.Enabled(IDC_CMDBACK));
    ui::PressAccessKey(ui::FocusOf(dialog.Window()), L'k');
    dialog.Settle();
    EXPECT_EQ(ui::FindTopWindow(dialog.ProcessId(), L"Kivorama", dialog.Window()), nullptr);
    ASSERT_EQ(GetForegroundWindow(), dialog.Window());
    ASSERT_TRUE(Apply(picture));
    EXPECT_TRUE(Shows(dialog, L"pics\\outside.bmp"));
    EXPECT_EQ(GetForegroundWindow(), dialog.Window());  // it stayed in front all along
    EXPECT_TRUE(ui::WaitFor([&] { return dialog.Enabled(IDC_CMDBACK); }));
    ui::PressAccessKey(ui::FocusOf(dialog.Window()), L'k');
    const ui::MessageBoxSeen box = dialog.ExpectMessageBox(L"Kivorama");
    EXPECT_EQ(box.Text, text);
    EXPECT_TRUE(box.HasIcon);
    EXPECT_TRUE(box.Modal);
    EXPECT_EQ(dialog.Text(IDC_TXTSHOWN), L"pics\\outside.bmp");
    EXPECT_FALSE(kt::PathExists(Ini())) << "Back saved the settings";
    EXPECT_TRUE(dialog.IsOpen());
  }

  // Don't show again puts the picture on the list and shows the other; the
  // excluded pictures' dialog lists the lines, marking one that is no path and
  // one whose file is gone, and Show again takes the selected ones off the list.
  void ExpectExcludeAndShowAgain(const std::wstring& title, const std::wstring& unreadable,
                                 const std::wstring& gone) {
    const std::wstring first = ui::FromAnsi(Pics()) + L"\\first.bmp";
    MakePicture(first);
    MakePicture(ui::FromAnsi(Pics()) + L"\\second.bmp");
    Store(ui::Lines({Pics(), 0, 0, 0, 0, 0, 0, 0, 0}));
    ui::ConfigDialog dialog(Folder());
    EXPECT_FALSE(dialog.Enabled(IDC_CMDEXCLUDE));  // nothing showing yet
    ASSERT_TRUE(Apply(first));
    ASSERT_TRUE(Shows(dialog, L"pics\\first.bmp"));
    ASSERT_TRUE(ui::WaitFor([&] { return dialog.Enabled(IDC_CMDEXCLUDE); }));
    dialog.Click(IDC_CMDEXCLUDE);
    EXPECT_TRUE(Shows(dialog, L"pics\\second.bmp"));
    const std::string list = ExclusionsFile();
    const std::string line = kt::Narrow(CP_UTF8, first) + "\r\n";
    ASSERT_EQ(kt::ReadFileBytes(list), "\xEF\xBB\xBF" + line);
    kt::WriteFileBytes(list, "\xEF\xBB\xBF" + line + "\xFF\xFE\r\nC:\\gone\\x.jpg\r\n");

    dialog.Click(IDC_CMDEXCLUDED);
    HWND small = ui::WaitForTopWindow(dialog.ProcessId(), title, dialog.Window());
    ASSERT_NE(small, nullptr);
    HWND box = GetDlgItem(small, IDC_LSTEXCLUDED);
    std::vector<std::wstring> entries;
    for (LRESULT i = 0; i < SendMessageW(box, LB_GETCOUNT, 0, 0); ++i) {
      std::wstring text(static_cast<size_t>(SendMessageW(box, LB_GETTEXTLEN, i, 0)), L'\0');
      SendMessageW(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
      entries.push_back(text);
    }
    EXPECT_EQ(entries, (std::vector<std::wstring>{first, unreadable + L" \uFFFD\uFFFD",
                                                  L"C:\\gone\\x.jpg  " + gone}));
    HWND showAgain = GetDlgItem(small, IDC_CMDSHOWAGAIN);
    EXPECT_FALSE(IsWindowEnabled(showAgain));
    // Picked with the mouse: the picture's line and the unreadable one.
    SendMessageW(box, LB_SETSEL, TRUE, 0);
    SendMessageW(box, LB_SETSEL, TRUE, 1);
    PostMessageW(small, WM_COMMAND, MAKEWPARAM(IDC_LSTEXCLUDED, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box));
    ASSERT_TRUE(ui::WaitFor([&] { return IsWindowEnabled(showAgain) != FALSE; }));
    ui::Click(showAgain);
    EXPECT_TRUE(ui::WaitFor([&] {
      return kt::ReadFileBytes(list) ==
             "\xEF\xBB\xBF"
             "C:\\gone\\x.jpg\r\n";
    }));
    EXPECT_TRUE(ui::WaitFor([&] { return SendMessageW(box, LB_GETCOUNT, 0, 0) == 1; }));
    ui::Click(GetDlgItem(small, IDCANCEL));
    EXPECT_TRUE(ui::WaitFor([&] { return IsWindow(small) == FALSE; }));
    EXPECT_TRUE(dialog.IsOpen());
  }
  std::string ExclusionsFile() const {
    return HistoryFile().substr(0, HistoryFile().rfind('\\')) + "\\Excluded.txt";
  }

  // Puts these bytes where the history file belongs.
  void WriteHistory(const std::string& bytes) const {
    const std::string file = HistoryFile();
    CreateDirectoryA(file.substr(0, file.rfind('\\')).c_str(), nullptr);  // may be there
    kt::WriteFileBytes(file, bytes);
  }

 private:
  std::string kivoshow_;
};

class NowShowing : public Shown {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetACP(), 932u) << "run with LC_ALL=ja_JP.UTF-8";
    ASSERT_EQ(GetUserDefaultUILanguage(), 0x0411) << "run with LC_ALL=ja_JP.UTF-8";
    Shown::SetUp();
  }
};

TEST_F(NowShowing, NamesTheCurrentPictureAfterAChangeAndAfterBack) {
  const std::string first = Pics() + "\\first";
  const std::string second = Pics() + "\\second";
  kt::MakeDir(first);
  kt::MakeDir(second);
  const std::wstring firstPicture = ui::FromAnsi(first) + W("\\一枚目.bmp");
  MakePicture(firstPicture);
  MakePicture(ui::FromAnsi(second) + W("\\二枚目.bmp"));
  ASSERT_TRUE(Apply(firstPicture));
  ui::ConfigDialog dialog(Folder());
  EXPECT_EQ(dialog.Text(IDC_TXTSHOWN), W("first\\一枚目.bmp"));
  EXPECT_EQ(ui::ToolTipOf(dialog.Control(IDC_TXTSHOWN)), firstPicture);
  EXPECT_TRUE(dialog.Enabled(IDC_CMDSHOWFOLDER));

  dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(second));
  dialog.Click(IDC_CMDCHANGENOW);
  EXPECT_TRUE(Shows(dialog, W("second\\二枚目.bmp")));
  EXPECT_EQ(ui::ToolTipOf(dialog.Control(IDC_TXTSHOWN)), ui::FromAnsi(second) + W("\\二枚目.bmp"));
  dialog.Click(IDC_CMDBACK);
  EXPECT_TRUE(Shows(dialog, W("first\\一枚目.bmp")));
  // Nothing is earlier than the first change.
  dialog.Click(IDC_CMDBACK);
  EXPECT_EQ(dialog.ExpectMessageBox(L"Kivorama").Text, W("戻れる前の壁紙はありません。"));
  EXPECT_EQ(dialog.Text(IDC_TXTSHOWN), W("first\\一枚目.bmp"));
}

TEST_F(NowShowing, ADashAndBothButtonsGreyedWithoutHistoryAndShowInFolderWhileNoFileIsThere) {
  // No file, an empty one, and one that is no history file at all.
  for (const char* contents : {static_cast<const char*>(nullptr), "", "not a history file"}) {
    SCOPED_TRACE(contents != nullptr ? contents : "no file");
    if (contents != nullptr) WriteHistory(contents);
    ui::ConfigDialog dialog(Folder());
    EXPECT_EQ(dialog.Text(IDC_TXTSHOWN), L"\u2014");
    EXPECT_FALSE(dialog.Enabled(IDC_CMDSHOWFOLDER));
    EXPECT_FALSE(dialog.Enabled(IDC_CMDBACK));
    EXPECT_EQ(ui::ToolTipOf(dialog.Control(IDC_TXTSHOWN)), L"");
  }
  const std::wstring picture = ui::FromAnsi(Pics()) + W("\\消える.bmp");
  MakePicture(picture);
  ASSERT_TRUE(Apply(picture));
  ASSERT_TRUE(DeleteFileW(picture.c_str()));
  {
    ui::ConfigDialog dialog(Folder());
    EXPECT_EQ(dialog.Text(IDC_TXTSHOWN), W("pics\\消える.bmp"));
    EXPECT_FALSE(dialog.Enabled(IDC_CMDSHOWFOLDER));
    EXPECT_TRUE(dialog.Enabled(IDC_CMDBACK));
  }
  // A folder of the picture's name is no picture to show either.
  ASSERT_TRUE(CreateDirectoryW(picture.c_str(), nullptr));
  ui::ConfigDialog dialog(Folder());
  EXPECT_FALSE(dialog.Enabled(IDC_CMDSHOWFOLDER));
}

// A name too long for the line is cut with an ellipsis, keeping the file name
// as long as it can; the tooltip names the whole path.
TEST_F(NowShowing, ShowInFolderHandsTheShellTheExactLongPath) {
  // A long name outside the code page, which Wine gives a short name too.
  const std::wstring folder = ui::FromAnsi(Pics()) + W("\\長い名前のフォルダ 사진");
  const std::wstring name = W("とても長い名前の写真 사진, 2024.bmp");
  kt::MakeDirW(folder);
  MakePicture(folder + L"\\" + name);
  ASSERT_NE(kt::ShortPathW(folder + L"\\" + name), folder + L"\\" + name);
  ASSERT_TRUE(Apply(folder + L"\\" + name));
  ui::ConfigDialog dialog(
      ui::ConfigDialog::Installed{kt::InstallProgram("KIVOCONF_FOLDER_PROBE_EXE", Folder())});
  const std::wstring line = dialog.Text(IDC_TXTSHOWN);
  EXPECT_NE(line.find(L"..."), std::wstring::npos) << ui::Ansi(line);
  EXPECT_TRUE(line.ends_with(L"\\" + name)) << ui::Ansi(line);
  EXPECT_EQ(ui::ToolTipOf(dialog.Control(IDC_TXTSHOWN)), folder + L"\\" + name);
  ui::PressAccessKey(ui::FocusOf(dialog.Window()), L'l');
  const std::string handed = Folder() + "\\shown-in-folder.txt";
  std::string record;
  EXPECT_TRUE(ui::WaitFor([&] {
    record = kt::PathExists(handed) ? kt::ReadFileBytes(handed) : "";
    return record.ends_with('\n');
  }));
  EXPECT_EQ(kt::Widen(CP_UTF8, record), folder + L"\\" + name + L"\n");

  // A folder that cannot be opened is told, naming the picture.
  ASSERT_TRUE(DeleteFileA(handed.c_str()));
  kt::MakeDir(handed);
  dialog.Click(IDC_CMDSHOWFOLDER);
  const std::wstring start =
      W("画像のあるフォルダを開けませんでした\n") + folder + L"\\" + name + L"\n";
  EXPECT_EQ(dialog.ExpectMessageBox(L"Kivorama").Text.substr(0, start.size()), start);
  EXPECT_TRUE(dialog.IsOpen());
}

TEST_F(NowShowing, FollowsAChangeFromOutsideWhileInFrontAndBackThenTells) {
  ExpectBackFollowsTheHistoryAndTells(W("戻れる前の壁紙はありません。"));
}

TEST_F(NowShowing, DontShowAgainThenShowAgain) {
  ExpectExcludeAndShowAgain(W("表示しない画像"), W("(読めない行)"), W("(ありません)"));
}

// English: en_US and de_DE, both code page 1252.
class EnglishNowShowing : public Shown {
 protected:
  void SetUp() override {
    ASSERT_NE(GetUserDefaultUILanguage(), 0x0411) << "run with LC_ALL=en_US.UTF-8";
    ASSERT_EQ(GetACP(), 1252u) << "run with LC_ALL=en_US.UTF-8 or de_DE.UTF-8";
    Shown::SetUp();
  }
};

TEST_F(EnglishNowShowing, FollowsAChangeFromOutsideWhileInFrontAndBackThenTells) {
  ExpectBackFollowsTheHistoryAndTells(L"There is no earlier wallpaper to go back to.");
}

TEST_F(EnglishNowShowing, DontShowAgainThenShowAgain) {
  ExpectExcludeAndShowAgain(L"Excluded pictures", L"(unreadable line)", L"(no longer there)");
}

}  // namespace
