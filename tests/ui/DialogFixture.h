// The dialog tests' fixture: a copy of kivoconf in a folder of its own, its
// settings file and history file, and the desktop values put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppDataSupport.h"
#include "DialogDriver.h"
#include "TestSupport.h"
#include "WpConfig.h"
#include "kivoconf-rc.h"
#include "mdlWpSub.h"

namespace ui {

// The nine keys in the order they are written.
inline std::string Lines(const WpConfig& c) {
  return "Folder=" + c.Folder + "\r\nDisp=" + std::to_string(c.Disp) +
         "\r\nRule=" + std::to_string(c.Rule) + "\r\nSmall=" + std::to_string(c.Small) +
         "\r\nMiddle=" + std::to_string(c.Middle) + "\r\nBig=" + std::to_string(c.Big) +
         "\r\nBigger=" + std::to_string(c.Bigger) + "\r\nDLSC=" + std::to_string(c.DLSC) +
         "\r\nAutoDesktopColor=" + std::to_string(c.AutoDesktopColor) + "\r\n";
}

// Deletes the wallpaper bitmap that a kivoshow of a test wrote in the temporary folder.
inline void DeleteWrittenWallpaper() {
  if (const std::optional<std::string> written = kt::GetDesktopValue("Wallpaper")) {
    if (written->find("_TEMPKV") != std::string::npos) DeleteFileA(written->c_str());
  }
}

// Each test has its own copy of kivoconf, so its own settings file, and its own
// local application data, so that the history of another test's changes never
// shows in its dialog.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kt::SetDesktopValue("TileWallpaper", "0");
    kt::SetDesktopValue("WallpaperStyle", "0");
    kt::MakeDir(Pics());
  }
  std::string Ini() const { return dir_ / "KIVO.INI"; }
  std::string Pics() const { return dir_ / "pics"; }
  std::string Folder() const { return dir_.Path(); }
  std::string HistoryFile() const { return appData_.HistoryFile(); }
  static std::string Section() { return GetSectionName(); }
  void Store(const std::string& lines) const {
    const std::string section = Section();
    kt::WriteFileBytes(Ini(), "[" + section + "]\r\n" + lines);
  }
  std::string Saved() const { return ui::ConfigSection(Ini(), Section()); }
  // Waits for the user's section to hold exactly these lines.
  ::testing::AssertionResult SavedAs(const std::string& lines) const {
    if (ui::WaitFor([&] { return Saved() == lines; })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "saved:\n" << Saved() << "expected:\n" << lines;
  }
  ::testing::AssertionResult SavedAs(const WpConfig& record) const {
    return SavedAs(Lines(record));
  }

  // A flag box of a key after the nine (AllPictures, Shuffle) shows the stored
  // key as chkDLSC shows its own, and a save after a click writes the key only
  // when the box is checked.
  void ExpectFlagBoxShowsAndWritesItsKey(int id, const std::string& key) {
    const std::string nine = Lines({Pics(), 0, 0, 0, 0, 0, 0, 0, 0});
    const struct {
      const char* stored;  // the key's value, or nothing
      int shown;
      int afterClick;
    } cases[] = {
        {nullptr, BST_UNCHECKED, BST_CHECKED},
        {"1", BST_CHECKED, BST_UNCHECKED},
        {"2", BST_INDETERMINATE, BST_UNCHECKED},
        {"7", BST_UNCHECKED, BST_CHECKED},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.stored != nullptr ? c.stored : "none");
      Store(nine + (c.stored != nullptr ? key + "=" + c.stored + "\r\n" : ""));
      ConfigDialog dialog(Folder());
      EXPECT_EQ(dialog.Check(id), c.shown);
      dialog.ClickCheck(id);
      EXPECT_EQ(dialog.Check(id), c.afterClick);
      dialog.Click(IDC_CMDOK);
      EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
      EXPECT_EQ(Saved(), nine + (c.afterClick == BST_CHECKED ? key + "=1\r\n" : ""));
    }
  }

  // The several-screens list has these entries, shows the stored value (one it
  // does not offer as the main screen alone), is always enabled, and a save
  // writes the key after the nine only when it is not 0.
  void ExpectScreensListShowsAndWritesTheKey(
      const std::vector<std::pair<std::wstring, LPARAM>>& entries) {
    const std::string nine = Lines({Pics(), 0, 0, 0, 0, 0, 0, 0, 0});
    // A value that no entry carries is kept while the entry that shows it stays picked.
    const struct {
      const char* stored;  // the key's line, or nothing
      int shown;
      int picked;
      const char* saved;
    } cases[] = {
        {"", 0, 1, "Screens=1\r\n"},
        {"Screens=1\r\n", 1, 2, "Screens=2\r\n"},
        {"Screens=2\r\n", 2, 3, "Screens=3\r\n"},
        {"Screens=3\r\n", 3, 3, "Screens=3\r\n"},
        {"Screens=3\r\n", 3, 0, ""},
        {"Screens=4\r\n", 0, 0, "Screens=4\r\n"},
        {"Screens=-1\r\n", 0, 0, "Screens=-1\r\n"},
        {"Screens=7\r\n", 0, 0, "Screens=7\r\n"},
        {"Screens=abc\r\n", 0, 1, "Screens=1\r\n"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.stored);
      Store(nine + c.stored);
      ConfigDialog dialog(Folder());
      EXPECT_EQ(dialog.Entries(IDC_CBOSCREENS), entries);
      EXPECT_EQ(dialog.Selection(IDC_CBOSCREENS), c.shown);
      EXPECT_TRUE(dialog.Enabled(IDC_CBOSCREENS));
      dialog.Pick(IDC_CBOSCREENS, c.picked);
      dialog.Click(IDC_CMDOK);
      EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
      EXPECT_EQ(Saved(), nine + c.saved);
    }
  }

  // The dark mode's folder box shows the stored DarkFolder, may be left empty
  // for none, and a save writes the key after the others only while it is set,
  // without the blanks around it. A folder that is not there is refused as the
  // wallpaper folder is, in the box titled inputError, with the focus put in its box.
  void ExpectDarkFolderSavedAndKept(const std::wstring& inputError, const std::wstring& noFolder) {
    const std::string nine = Lines({Pics(), 0, 0, 0, 0, 0, 0, 0, 0});
    const std::string dark = Folder() + "\\dark";
    kt::MakeDir(dark);
    const std::string darkLine = "DarkFolder=" + dark + "\r\n";
    const struct {
      std::string stored;                // the key's line, or nothing
      std::optional<std::string> typed;  // nothing: the box is left as it shows
      std::string saved;
    } cases[] = {
        {"", dark, darkLine},
        {darkLine, std::nullopt, darkLine},
        {darkLine, "", ""},
        {"", dark + "  ", darkLine},  // looked up as typed, saved without the blanks
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.stored + "|" + c.typed.value_or("(as shown)"));
      Store(nine + c.stored);
      ConfigDialog dialog(Folder());
      EXPECT_EQ(dialog.AnsiText(IDC_TXTDARKFOLDER), c.stored.empty() ? "" : dark);
      if (c.typed) dialog.Type(IDC_TXTDARKFOLDER, FromAnsi(*c.typed));
      dialog.Click(IDC_CMDOK);
      EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
      EXPECT_EQ(Saved(), nine + c.saved);
    }
    Store(nine + darkLine);
    const std::string stored = kt::ReadFileBytes(Ini());
    ConfigDialog dialog(Folder());
    dialog.Type(IDC_TXTDARKFOLDER, FromAnsi(Folder() + "\\missing"));
    dialog.Click(IDC_CMDUPDATE);
    const MessageBoxSeen box = dialog.ExpectMessageBox(inputError);
    EXPECT_EQ(box.Text, noFolder);
    EXPECT_TRUE(WaitFor([&] { return dialog.FocusId() == IDC_TXTDARKFOLDER; }));
    EXPECT_EQ(kt::ReadFileBytes(Ini()), stored);
    EXPECT_TRUE(dialog.IsOpen());
  }

 private:
  kt::DesktopGuard desktop_;
  kt::LocalAppDataGuard appData_;
  kt::TempDir dir_;
};

}  // namespace ui
