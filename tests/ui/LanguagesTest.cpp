// kivoconf's dialog in the user's UI language, whatever the code page: Japanese
// on a Japanese system, English on every other, each text fitting its control.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DialogChecks.h"
#include "DialogDriver.h"
#include "DialogFixture.h"
#include "ProgramResources.h"
#include "TestSupport.h"
#include "kivoconf-rc.h"

namespace {

using ui::DialogTest;
using ui::Lines;
using ui::W;

// Runs the dialog under several pairs of UI language and code page and compares what it shows with
// tables of expected texts. Each fixture first asserts the locale its tests need, then lets
// DialogTest set up; a test stores settings if it needs any, opens the dialog on the test folder,
// drives it and reads back its texts or the saved file. The English tables are shared by three
// fixtures, and the resource test reads the program without opening a dialog. The access keys
// below serve both languages, so a new key in a caption belongs here too.
constexpr std::wstring_view kAccessKeys = L"FDURBCAINPSOMLKGE";

// The English caption of every control that has one.
const std::vector<std::pair<int, std::wstring>> kEnglishCaptions = {
    {IDC_LBLFOLDER, L"Wallpaper &folder:"},
    {IDC_CMDFOLDER, L"..."},
    {IDC_LBLDISP, L"&Display position:"},
    {IDC_CHKRULE, L"Apply r&ules"},
    {IDC_FRARULE, L"&Rules"},
    {IDC_LBLSMALL, L"Small pictures:"},
    {IDC_LBLMIDDLE, L"Medium pictures:"},
    {IDC_LBLBIG, L"Large pictures:"},
    {IDC_LBLBIGGER, L"Pictures larger than the screen:"},
    {IDC_CHKADTCOLOR, L"Automatic &background color"},
    {IDC_CHKDLSC, L"Notify DLS&C!"},
    {IDC_LBLINTERVAL, L"&Interval between changes:"},
    {IDC_CMDCHANGENOW, L"Change &now"},
    {IDC_CHKALLPICTURES, L"Also use other &picture types (PNG, GIF, TIFF, \u2026)"},
    {IDC_LBLSCREENS, L"Several &screens:"},
    {IDC_CHKSHUFFLE, L"Show every picture &once before repeating"},
    {IDC_LBLDARKFOLDER, L"Folder in dark &mode:"},
    {IDC_CMDDARKFOLDER, L"..."},
    {IDC_LBLSHOWN, L"Now showing:"},
    {IDC_CMDSHOWFOLDER, L"Show in fo&lder"},
    {IDC_CMDBACK, L"Bac&k"},
    {IDC_CMDEXCLUDE, L"Don't show a&gain"},
    {IDC_CMDEXCLUDED, L"&Excluded pictures\u2026"},
    {IDC_CMDOK, L"OK"},
    {IDC_CMDCANCEL, L"Cancel"},
    {IDC_CMDUPDATE, L"&Apply"},
};
// Entries are compared as a whole, so the order counts as well as the text. The order is not that
// of the numbers: 3, the centered tile, stands before 2, stretch.
const std::vector<std::pair<std::wstring, LPARAM>> kEnglishModes = {
    {L"Center", 0},
    {L"Tile", 1},
    {L"Tile (centered)", 3},
    {L"Stretch", 2},
    {L"Fit (keep proportions)", 4},
    {L"Fill (crop to the screen)", 5},
};
// The numbers are minutes, so 1 day is 1440, and 0 stands for no timed change.
const std::vector<std::pair<std::wstring, LPARAM>> kEnglishIntervals = {
    {L"Never", 0},       {L"5 minutes", 5}, {L"10 minutes", 10}, {L"15 minutes", 15},
    {L"30 minutes", 30}, {L"1 hour", 60},   {L"3 hours", 180},   {L"6 hours", 360},
    {L"12 hours", 720},  {L"1 day", 1440},
};

// Every caption and display-mode entry is the English one.
void ExpectEnglishTexts(const ui::ConfigDialog& dialog) {
  EXPECT_EQ(ui::TextOf(dialog.Window()), L"Kivorama");
  // The count and the table check each other: the loop below finds a control that the table lacks,
  // the lookup by id further down finds a wrong text.
  size_t captioned = 0;
  for (HWND child = GetWindow(dialog.Window(), GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    const std::wstring kind = ui::ClassOf(child);
    // These two kinds hold a value or a choice rather than a caption, so they are not counted.
    if (kind == L"Edit" || kind == L"ComboBox") continue;
    ++captioned;
  }
  EXPECT_EQ(captioned, kEnglishCaptions.size());  // no caption left out of the table
  for (const auto& [id, caption] : kEnglishCaptions) {
    EXPECT_EQ(dialog.Text(id), caption) << id;
  }
  // The general position and the four picture sizes offer the same modes in the same order.
  for (int id : {IDC_CBODISP, IDC_CBOSMALL, IDC_CBOMIDDLE, IDC_CBOBIG, IDC_CBOBIGGER}) {
    EXPECT_EQ(dialog.Entries(id), kEnglishModes) << id;
  }
}

// The UI language that a ctest entry runs the English tests under.
LANGID ExpectedUiLanguage() {
  // The value is read as hexadecimal, with or without 0x: "0407" gives 0x0407, German. Unset means
  // US English.
  const char* text = std::getenv("KIVO_UI_LANGUAGE");
  return text != nullptr ? static_cast<LANGID>(std::strtoul(text, nullptr, 16)) : 0x0409;
}

// A language id holds the sublanguage above its low ten bits: 0x0411 is 0x0400 + 0x11, while
// neutral Japanese would be plain 0x0011.
constexpr LANGID kJapanese = 0x0411;
constexpr LANGID kEnglishUs = 0x0409;

TEST(Resources, EachLanguageCarriesTheDialogItsPlacesAndEveryText) {
  const kt::ProgramResources program("KIVOCONF_EXE");
  ASSERT_TRUE(program.Loaded());
  // Japanese and US English, never neutral: a neutral one would win over the UI language.
  const std::set<LANGID> both = {kJapanese, kEnglishUs};
  EXPECT_EQ(program.Languages(5, IDD_CONFIG), both);         // RT_DIALOG
  EXPECT_EQ(program.Languages(10, IDR_CONFIGLAYOUT), both);  // RT_RCDATA
  const std::map<UINT, std::wstring> japanese = program.Strings(kJapanese);
  const std::map<UINT, std::wstring> english = program.Strings(kEnglishUs);
  // Two empty tables would have equal ids, so without this the comparisons below could pass on
  // nothing.
  ASSERT_FALSE(japanese.empty());
  // The lookup by id in the last loop relies on both languages having the same ids, as at() throws
  // for a missing one.
  EXPECT_EQ(program.StringIds(kJapanese), program.StringIds(kEnglishUs));
  // Type 6 is RT_STRING, whose resources are blocks of up to 16 strings; each block must exist in
  // both languages.
  for (WORD block : program.StringBlocks()) EXPECT_EQ(program.Languages(6, block), both) << block;
  for (const auto& [id, text] : english) {
    EXPECT_NE(text, japanese.at(id)) << id << " is not translated";
  }
}

class Japanese : public DialogTest {
 protected:
  // The locale is asserted before the base set-up. A fatal failure here keeps the test body from
  // running, so a wrong locale shows as that one message and not as many wrong texts.
  void SetUp() override {
    ASSERT_EQ(GetACP(), 932u) << "run with LC_ALL=ja_JP.UTF-8";
    ASSERT_EQ(GetUserDefaultUILanguage(), 0x0411) << "run with LC_ALL=ja_JP.UTF-8";
    DialogTest::SetUp();
  }
};

TEST_F(Japanese, EveryTextFitsItsControlAndEachAccessKeyIsOnce) {
  Store("Interval=45\r\n");  // with the longest list
  ui::ConfigDialog dialog(Folder());
  ExpectTextsFit(dialog);
  ExpectAccessKeys(dialog, kAccessKeys);
}

// English: en_US and de_DE, both code page 1252.
class English : public DialogTest {
 protected:
  void SetUp() override {
    // The expected language comes from the environment so that the same tests also run under
    // German, for which the program has no resources and must fall back to English.
    ASSERT_EQ(GetUserDefaultUILanguage(), ExpectedUiLanguage()) << "see KIVO_UI_LANGUAGE";
    ASSERT_EQ(GetACP(), 1252u) << "run with LC_ALL=en_US.UTF-8 or de_DE.UTF-8";
    DialogTest::SetUp();
  }
};

TEST_F(English, EveryTextIsEnglishAndFitsItsControl) {
  // 45 is not among the ten fixed intervals, so the dialog has to add an entry for it.
  Store("Interval=45\r\n");
  ui::ConfigDialog dialog(Folder());
  ExpectEnglishTexts(dialog);
  std::vector<std::pair<std::wstring, LPARAM>> intervals = kEnglishIntervals;
  // Index 5 is "1 hour", so the new entry lands between 30 minutes and 1 hour, in order of length.
  intervals.insert(intervals.begin() + 5, {L"45 minutes", 45});
  EXPECT_EQ(dialog.Entries(IDC_CBOINTERVAL), intervals);
  EXPECT_EQ(dialog.Text(IDC_CBOINTERVAL), L"45 minutes");
  // Measured in Wine's own Tahoma, whose widths are Windows' Tahoma's, not in a stand-in.
  EXPECT_EQ(ui::DialogFontFamily(), L"Tahoma");
  ExpectTextsFit(dialog);
  ExpectAccessKeys(dialog, kAccessKeys);
  // The English layout is wider, and still the dialog's own.
  RECT client{};
  // A client rectangle starts at 0,0, so right and bottom are its width and height.
  GetClientRect(dialog.Window(), &client);
  EXPECT_EQ(client.right, 793);
  EXPECT_EQ(client.bottom, 349);
}

// Run at 96 and 120 DPI; the 144 DPI English window is wider than the test
// display of 1024 pixels, so it is measured only by its frame at 96 and 120.
TEST_F(English, ScalesItsPlacesToTheDisplaysResolution) {
  ui::ConfigDialog dialog(Folder());
  // US English is named even in the German run, as the layout exists only in Japanese and US
  // English.
  ExpectScaledLayoutThatFits(dialog, kEnglishUs);
}

TEST_F(English, TheScreensListShowsSavesAndRemovesItsKey) {
  ExpectScreensListShowsAndWritesTheKey({{L"Fit the main screen only", 0},
                                         {L"Same picture, fitted to each", 1},
                                         {L"A different picture on each", 2},
                                         {L"One picture across all screens", 3}});
}

TEST_F(English, TheDarkModesFolderIsSavedKeptOrLeftEmpty) {
  ExpectDarkFolderSavedAndKept(L"Input Error", L"The folder does not exist.");
}

TEST_F(English, TheMessagesAndTheFolderBrowserAreEnglish) {
  ui::ConfigDialog dialog(Folder());
  // No folder has been stored or typed yet, so OK must be refused and the dialog stay open for the
  // steps below.
  dialog.Click(IDC_CMDOK);
  EXPECT_EQ(dialog.ExpectMessageBox(L"Input Error").Text, L"The folder does not exist.");
  // Code page 1252 has no such character, so the path could not be saved as ANSI text.
  dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(Folder()) + W("\\表"));
  dialog.Click(IDC_CMDUPDATE);
  EXPECT_EQ(dialog.ExpectMessageBox(L"Kivorama").Text,
            L"This folder's name has characters that this system's code page cannot hold, so it "
            L"cannot be used. Please choose another folder.\n" +
                ui::FromAnsi(Folder()) + W("\\表"));
  dialog.Click(IDC_CMDFOLDER);
  const ui::FolderPicker picker(dialog.Window());
  EXPECT_EQ(picker.Title(), L"Choose the folder that holds your wallpapers.");
  picker.Cancel();
  ASSERT_TRUE(ui::WaitFor([&] { return !picker.IsOpen(); }));
  // Two refusals and a cancelled browse must leave no settings file behind.
  EXPECT_FALSE(kt::PathExists(Ini()));
}

TEST_F(English, AccessKeysReachTheNewControls) {
  Store("Folder=" + Pics() + "\r\n");
  ui::ConfigDialog dialog(Folder());
  // The focus is asked for anew before each key, since the key before may have moved it. The
  // interval's key belongs to its label, which hands the focus on to the list.
  ui::PressAccessKey(ui::FocusOf(dialog.Window()), L'i');
  EXPECT_TRUE(ui::WaitFor([&] { return dialog.FocusId() == IDC_CBOINTERVAL; }));
  ui::PressAccessKey(ui::FocusOf(dialog.Window()), L'p');
  EXPECT_TRUE(ui::WaitFor([&] { return dialog.Check(IDC_CHKALLPICTURES) == BST_CHECKED; }));
  ui::PressAccessKey(ui::FocusOf(dialog.Window()), L'a');
  // The stored folder comes back with zeros for the other values, and the box just checked adds
  // its own key at the end.
  EXPECT_TRUE(SavedAs(Lines({Pics(), 0, 0, 0, 0, 0, 0, 0, 0}) + "AllPictures=1\r\n"));
}

// The UI language and the code page apart: English texts, a Japanese folder.
class EnglishOnCodePage932 : public DialogTest {
 protected:
  void SetUp() override {
    // LC_CTYPE sets the code page and LC_MESSAGES the UI language, which is how the two come
    // apart.
    const char* how = "run with LC_CTYPE=ja_JP.UTF-8 LC_MESSAGES=en_US.UTF-8";
    ASSERT_EQ(GetACP(), 932u) << how;
    ASSERT_EQ(GetUserDefaultUILanguage(), 0x0409) << how;
    DialogTest::SetUp();
  }
};

TEST_F(EnglishOnCodePage932, TextsAreEnglishAndAJapaneseFolderSaves) {
  const std::string japanese = Folder() + "\\\x95\xc7\x8e\x86";  // 壁紙 in code page 932
  kt::MakeDir(japanese);
  ui::ConfigDialog dialog(Folder());
  ExpectEnglishTexts(dialog);
  EXPECT_EQ(dialog.Entries(IDC_CBOINTERVAL), kEnglishIntervals);
  dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(japanese));
  // The tail is compared with text written out here, not converted from the same bytes, so a wrong
  // conversion cannot agree with itself.
  EXPECT_EQ(dialog.Text(IDC_TXTFOLDER).substr(ui::FromAnsi(Folder()).size()), W("\\壁紙"));
  dialog.Click(IDC_CMDOK);
  // The file is read only after the program has ended, when saving is over.
  EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
  EXPECT_EQ(Saved(), Lines({japanese, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Code page 65001, as Windows' "Unicode UTF-8 for worldwide language support" makes it.
class CodePageUtf8 : public DialogTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetACP(), 65001u) << "run with LC_ALL=hi_IN.UTF-8";
    // 0x0439 is Hindi, which the program does not carry, so the texts expected are again the
    // English ones.
    ASSERT_EQ(GetUserDefaultUILanguage(), 0x0439) << "run with LC_ALL=hi_IN.UTF-8";
    DialogTest::SetUp();
  }
};

TEST_F(CodePageUtf8, AFolderOfAnyScriptSavesAndShowsAgain) {
  const std::string name =
      "\xe0\xa4\x9a\xe0\xa4\xbf\xe0\xa4\xa4\xe0\xa5\x8d\xe0\xa4\xb0 "
      "\xe5\xa3\x81\xe7\xb4\x99";  // "चित्र 壁紙", UTF-8 being the ANSI form
  const std::string folder = Folder() + "\\" + name;
  kt::MakeDir(folder);
  {
    // The first dialog lives in its own scope, so it is gone before the second one opens and has
    // to read the folder from the saved file.
    ui::ConfigDialog dialog(Folder());
    ExpectEnglishTexts(dialog);
    dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(folder));
    dialog.Click(IDC_CMDOK);
    EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
  }
  EXPECT_EQ(Saved(), Lines({folder, 0, 0, 0, 0, 0, 0, 0, 0}));
  ui::ConfigDialog again(Folder());
  EXPECT_EQ(again.Text(IDC_TXTFOLDER), ui::FromAnsi(Folder()) + W("\\चित्र 壁紙"));
}

}  // namespace
