// kivoconf's dialog driven as a user would, under wine: what it shows, what it
// refuses and what it writes to "KIVO.INI".
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which they need:
#include <shellapi.h>
#include <shlobj.h>

#include <array>
#include <optional>

#include "DialogChecks.h"
#include "DialogDriver.h"
#include "DialogFixture.h"
#include "TestSupport.h"
#include "WpConfig.h"
#include "kivoconf-rc.h"
#include "mdlWpSub.h"

namespace {

using ui::DialogTest;
using ui::Lines;
using ui::W;

// The entries of every display-mode list, in order, with their item data.
const std::vector<std::pair<std::wstring, LPARAM>> kModeEntries = {
    {W("中央に表示"), 0}, {W("並べて表示"), 1},         {W("並べて(中央に)表示"), 3},
    {W("拡大"), 2},       {W("(縦横比のまま)拡大"), 4}, {W("画面いっぱいに拡大"), 5},
};
// The interval list's entries, in minutes.
const std::vector<std::pair<std::wstring, LPARAM>> kIntervalEntries = {
    {W("しない"), 0},    {W("5 分"), 5},    {W("10 分"), 10},   {W("15 分"), 15},
    {W("30 分"), 30},    {W("1 時間"), 60}, {W("3 時間"), 180}, {W("6 時間"), 360},
    {W("12 時間"), 720}, {W("1 日"), 1440},
};
// The box for a folder whose name the code page cannot hold, before the name.
const std::wstring kFolderNotHeld =
    W("このフォルダの名前には、このシステムの文字コードにない文字があるため使えません。"
      "別のフォルダを選んでください。\n");
// These five lists share the entries of kModeEntries, so one loop can make the same check on each.
// The interval and screens lists have entries of their own and are checked apart.
constexpr std::array<int, 5> kLists = {IDC_CBODISP, IDC_CBOSMALL, IDC_CBOMIDDLE, IDC_CBOBIG,
                                       IDC_CBOBIGGER};

// The single mode is editable while the rule is off, the rule's frame and
// contents while it is on; nothing else ever changes.
void ExpectRuleState(const ui::ConfigDialog& dialog, bool ruleOn) {
  // Callers pass false for a grayed rule box and for a stored rule the box cannot show, as well as
  // for a cleared one. Just the checked state counts as on.
  for (int id : {IDC_LBLDISP, IDC_CBODISP}) EXPECT_EQ(dialog.Enabled(id), !ruleOn) << id;
  // With the label and list above, these nine make up the eleven controls that change sides with
  // the rule.
  for (int id : {IDC_FRARULE, IDC_LBLSMALL, IDC_CBOSMALL, IDC_LBLMIDDLE, IDC_CBOMIDDLE, IDC_LBLBIG,
                 IDC_CBOBIG, IDC_LBLBIGGER, IDC_CBOBIGGER}) {
    EXPECT_EQ(dialog.Enabled(id), ruleOn) << id;
  }
  // Checked in both states, so a dialog that disables too much fails here even when the two loops
  // above pass.
  for (int id : {IDC_LBLFOLDER, IDC_TXTFOLDER, IDC_CMDFOLDER, IDC_CHKRULE, IDC_CHKADTCOLOR,
                 IDC_CHKDLSC, IDC_CMDOK, IDC_CMDCANCEL, IDC_CMDUPDATE}) {
    EXPECT_TRUE(dialog.Enabled(id)) << id;
  }
}

// The fixture for the tests that need code page 932 and a Japanese user interface. Their expected
// folder bytes and captions hold only there.
class FrmConfig : public DialogTest {
 protected:
  // A failed assertion in SetUp makes GoogleTest skip the test body. The base SetUp comes last, so
  // with the wrong locale neither the desktop values nor the pictures folder are touched.
  void SetUp() override {
    ASSERT_EQ(GetACP(), 932u) << "run with LC_ALL=ja_JP.UTF-8";
    ASSERT_EQ(GetUserDefaultUILanguage(), 0x0411) << "run with LC_ALL=ja_JP.UTF-8";
    DialogTest::SetUp();
  }
};

// --- What the dialog shows ---

TEST_F(FrmConfig, ShowsEveryControlInPlaceAndInTabOrder) {
  const struct {
    int id;
    const wchar_t* kind;
    const char* caption;  // null: not compared
    int x, y, w, h;       // labels (w 0) take the size of their caption
    DWORD style;          // the control's own style bits below 16
    bool tabStop;
  } controls[] = {
      {IDC_LBLFOLDER, L"Static", "壁紙フォルダ(&F):", 8, 8, 0, 0, SS_LEFT, false},
      {IDC_TXTFOLDER, L"Edit", "", 8, 24, 281, 18, ES_AUTOHSCROLL, true},
      {IDC_CMDFOLDER, L"Button", "...", 288, 24, 17, 17, BS_PUSHBUTTON, true},
      {IDC_LBLDISP, L"Static", "表示位置(&D):", 8, 56, 0, 0, SS_LEFT, false},
      {IDC_CBODISP, L"ComboBox", nullptr, 136, 56, 129, 20, CBS_DROPDOWNLIST, true},
      {IDC_CHKRULE, L"Button", "ルールを適用する(&U)", 8, 88, 137, 17, BS_3STATE, true},
      {IDC_FRARULE, L"Button", "ルール(&R)", 16, 112, 289, 129, BS_GROUPBOX, false},
      {IDC_LBLSMALL, L"Static", "小さな画像は", 32, 136, 0, 0, SS_LEFT, false},
      {IDC_CBOSMALL, L"ComboBox", nullptr, 160, 136, 129, 20, CBS_DROPDOWNLIST, true},
      {IDC_LBLMIDDLE, L"Static", "中くらいの画像は", 32, 160, 0, 0, SS_LEFT, false},
      {IDC_CBOMIDDLE, L"ComboBox", nullptr, 160, 160, 129, 20, CBS_DROPDOWNLIST, true},
      {IDC_LBLBIG, L"Static", "大きな画像は", 32, 184, 0, 0, SS_LEFT, false},
      {IDC_CBOBIG, L"ComboBox", nullptr, 160, 184, 129, 20, CBS_DROPDOWNLIST, true},
      {IDC_LBLBIGGER, L"Static", "画面より大きな画像は", 32, 208, 0, 0, SS_LEFT, false},
      {IDC_CBOBIGGER, L"ComboBox", nullptr, 160, 208, 129, 20, CBS_DROPDOWNLIST, true},
      {IDC_CHKADTCOLOR, L"Button", "自動背景色調整(&B)", 8, 256, 137, 17, BS_3STATE, true},
      {IDC_CHKDLSC, L"Button", "DLSC!を呼び出す(&C)", 8, 280, 137, 17, BS_3STATE, true},
      // The settings added since, in a column of their own.
      {IDC_LBLINTERVAL, L"Static", "壁紙を変える間隔(&I):", 320, 8, 0, 0, SS_LEFT, false},
      {IDC_CBOINTERVAL, L"ComboBox", nullptr, 448, 8, 169, 20, CBS_DROPDOWNLIST, true},
      {IDC_CMDCHANGENOW, L"Button", "今すぐ変える(&N)", 448, 34, 129, 25, BS_PUSHBUTTON, true},
      {IDC_CHKALLPICTURES, L"Button", "BMP と JPG 以外の画像も使う(&P)", 320, 72, 297, 17,
       BS_3STATE, true},
      {IDC_LBLSCREENS, L"Static", "複数の画面(&S):", 320, 104, 0, 0, SS_LEFT, false},
      {IDC_CBOSCREENS, L"ComboBox", nullptr, 448, 104, 169, 20, CBS_DROPDOWNLIST, true},
      {IDC_CHKSHUFFLE, L"Button", "一巡するまで同じ画像を使わない(&O)", 320, 136, 297, 17,
       BS_3STATE, true},
      {IDC_LBLDARKFOLDER, L"Static", "ダークモードのときのフォルダ(&M):", 320, 168, 0, 0, SS_LEFT,
       false},
      {IDC_TXTDARKFOLDER, L"Edit", "", 320, 184, 281, 18, ES_AUTOHSCROLL, true},
      {IDC_CMDDARKFOLDER, L"Button", "...", 600, 184, 17, 17, BS_PUSHBUTTON, true},
      {IDC_LBLSHOWN, L"Static", "表示中:", 320, 220, 0, 0, SS_LEFT, false},
      {IDC_TXTSHOWN, L"Edit", nullptr, 368, 220, 249, 16, ES_AUTOHSCROLL | ES_READONLY, true},
      {IDC_CMDSHOWFOLDER, L"Button", "場所を開く(&L)", 447, 244, 89, 25, BS_PUSHBUTTON, true},
      {IDC_CMDBACK, L"Button", "前に戻す(&K)", 544, 244, 73, 25, BS_PUSHBUTTON, true},
      {IDC_CMDEXCLUDE, L"Button", "今後表示しない(&G)", 368, 276, 121, 25, BS_PUSHBUTTON, true},
      {IDC_CMDEXCLUDED, L"Button", "表示しない画像…(&E)", 496, 276, 121, 25, BS_PUSHBUTTON, true},
      {IDC_CMDOK, L"Button", "OK", 384, 316, 73, 25, BS_DEFPUSHBUTTON, true},
      {IDC_CMDCANCEL, L"Button", "キャンセル", 464, 316, 73, 25, BS_PUSHBUTTON, true},
      {IDC_CMDUPDATE, L"Button", "適用(&A)", 544, 316, 73, 25, BS_PUSHBUTTON, true},
  };
  ui::ConfigDialog dialog(Folder());
  HWND window = dialog.Window();
  EXPECT_EQ(ui::TextOf(window), L"Kivorama");
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 625);
  EXPECT_EQ(client.bottom, 349);
  // A fixed frame with a close box and no minimise or maximise box, and a taskbar button.
  const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | DS_MODALFRAME),
            WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
  EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);

  HWND child = GetWindow(window, GW_CHILD);
  for (const auto& c : controls) {
    SCOPED_TRACE(c.id);
    ASSERT_EQ(child, dialog.Control(c.id)) << "out of tab order";
    child = GetWindow(child, GW_HWNDNEXT);
    EXPECT_EQ(ui::ClassOf(dialog.Control(c.id)), c.kind);
    if (c.caption != nullptr) {
      EXPECT_EQ(dialog.Text(c.id), W(c.caption));
    }
    const RECT place = dialog.Place(c.id);
    EXPECT_EQ(place.left, c.x);
    EXPECT_EQ(place.top, c.y);
    if (c.w != 0) {
      EXPECT_EQ(place.right - place.left, c.w);
      EXPECT_EQ(place.bottom - place.top, c.h);
    }
    const auto controlStyle = static_cast<DWORD>(GetWindowLongW(dialog.Control(c.id), GWL_STYLE));
    const DWORD kindMask = c.kind == std::wstring(L"Button")   ? BS_TYPEMASK
                           : c.kind == std::wstring(L"Static") ? SS_TYPEMASK
                           : c.kind == std::wstring(L"ComboBox")
                               ? DWORD{CBS_DROPDOWNLIST | CBS_SORT}
                               : DWORD{ES_MULTILINE | ES_AUTOHSCROLL | ES_READONLY};
    EXPECT_EQ(controlStyle & kindMask, c.style);
    EXPECT_EQ((controlStyle & WS_TABSTOP) != 0, c.tabStop);
  }
  EXPECT_EQ(child, nullptr);

  // Labels take the size of their caption: equal captions equal widths, longer ones wider.
  const auto width = [&](int id) { return dialog.Place(id).right - dialog.Place(id).left; };
  const auto height = [&](int id) { return dialog.Place(id).bottom - dialog.Place(id).top; };
  EXPECT_EQ(width(IDC_LBLSMALL), width(IDC_LBLBIG));
  EXPECT_LT(width(IDC_LBLBIG), width(IDC_LBLMIDDLE));
  EXPECT_LT(width(IDC_LBLMIDDLE), width(IDC_LBLBIGGER));
  for (int id : {IDC_LBLFOLDER, IDC_LBLDISP, IDC_LBLSMALL, IDC_LBLMIDDLE, IDC_LBLBIGGER,
                 IDC_LBLINTERVAL, IDC_LBLSCREENS, IDC_LBLSHOWN}) {
    EXPECT_GT(height(id), 8) << id;
    EXPECT_EQ(height(id), height(IDC_LBLBIG)) << id;
  }

  // No limit on the folder text; OK answers Enter and Cancel (id 2) Esc.
  EXPECT_GE(static_cast<DWORD>(SendMessageW(dialog.Control(IDC_TXTFOLDER), EM_GETLIMITTEXT, 0, 0)),
            0x7FFFFFFEu);
  EXPECT_EQ(LOWORD(SendMessageW(window, DM_GETDEFID, 0, 0)), IDOK);
  for (int id : kLists) {
    EXPECT_EQ(dialog.Entries(id), kModeEntries) << id;
    // Only the list of common controls 6 knows CB_GETMINVISIBLE (30 by default).
    EXPECT_EQ(SendMessageW(dialog.Control(id), CB_GETMINVISIBLE, 0, 0), 30) << id;
  }
  EXPECT_EQ(dialog.Entries(IDC_CBOINTERVAL), kIntervalEntries);
  EXPECT_EQ(SendMessageW(dialog.Control(IDC_CBOSCREENS), CB_GETMINVISIBLE, 0, 0), 30);
  EXPECT_EQ(dialog.FocusId(), IDC_TXTFOLDER);
}

// One dialog per user and session, whatever its folder: a second start brings
// the open one to the front, restored, and exits; no second dialog is shown.
TEST_F(FrmConfig, ASecondStartBringsTheOpenDialogToTheFrontAndExits) {
  ui::ConfigDialog dialog(Folder());
  ShowWindow(dialog.Window(), SW_MINIMIZE);
  ASSERT_TRUE(ui::WaitFor([&] { return IsIconic(dialog.Window()) != FALSE; }));
  const kt::TempDir elsewhere;
  const kt::RunResult second =
      kt::RunProgram(kt::InstallProgram("KIVOCONF_EXE", elsewhere.Path()), "");
  EXPECT_EQ(second.ExitCode, 0u);
  EXPECT_TRUE(second.ErrorBoxes.empty());
  EXPECT_TRUE(ui::WaitFor([&] { return IsIconic(dialog.Window()) == FALSE; }));
  EXPECT_TRUE(ui::WaitFor([&] { return GetForegroundWindow() == dialog.Window(); }));
  int dialogs = 0;
  kt::FindTopWindowWhere([&](HWND window, DWORD) {
    if (ui::ClassOf(window) == L"#32770" && ui::TextOf(window) == L"Kivorama") ++dialogs;
    return false;
  });
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(kt::PathExists(elsewhere.Path() + "\\KIVO.INI"));
  dialog.Click(IDC_CMDCANCEL);
  EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
}

// Whether this program's manifest makes it read other windows in pixels, as
// Windows and Wine 10 give them to a per-monitor aware reader (Wine 8 gives
// every reader pixels, so only the manifest can be checked here).
bool DeclaresPerMonitorAwareness() {
  // A null name gives the module of the running program itself, here the test and not kivoconf. An
  // executable carries its manifest as resource number 1.
  HMODULE self = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  if (found == nullptr) return false;
  // The locked bytes belong to the module and need no release. They do not end in a zero, so the
  // string below takes its length from SizeofResource.
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(self, found)));
  const std::string manifest(bytes, SizeofResource(self, found));
  // A plain text search: the order of the two modes, the comma with its space and the closing tag
  // must stand in the manifest exactly like this.
  return manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>") != std::string::npos;
}

// Run in sessions that started at 96, 120 and 144 DPI: Windows, like Wine 10,
// fixes a monitor's resolution when the session starts, so a value written
// while it runs changes nothing that the dialog or its reader is given.
TEST_F(FrmConfig, ScalesItsPlacesToTheDisplaysResolution) {
  ASSERT_TRUE(DeclaresPerMonitorAwareness());
  ui::ConfigDialog dialog(Folder());
  ExpectScaledLayoutThatFits(dialog, 0x0411);
}

TEST_F(FrmConfig, CarriesItsIcon) {
  const std::string exe = kt::InstallProgram("KIVOCONF_EXE", Folder());
  // Loading as a data file maps the program for its resources without running any of its code.
  HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(IDI_KIVOCONF), RT_GROUP_ICON);
  ASSERT_NE(found, nullptr);
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
  // The icon group: 32 x 32 and 16 x 16, 16 colours (4 bits) each.
  const std::string group(bytes, SizeofResource(module, found));
  // A group resource is a header of 6 bytes followed by 14 bytes for each image, so two images
  // make 34 bytes. The loop below relies on this size: it reads up to offset 6 of each entry
  // without a bounds check.
  ASSERT_EQ(group.size(), 6u + 2 * 14);
  std::vector<std::array<int, 3>> images;
  for (size_t at = 6; at < group.size(); at += 14) {
    // Within an entry, byte 0 is the width, byte 1 the height and byte 6 the low byte of the bits
    // per pixel. The casts keep values above 127 from turning negative.
    images.push_back({static_cast<unsigned char>(group[at]),
                      static_cast<unsigned char>(group[at + 1]),
                      static_cast<unsigned char>(group[at + 6])});
  }
  EXPECT_EQ(images, (std::vector<std::array<int, 3>>{{32, 32, 4}, {16, 16, 4}}));
  FreeLibrary(module);
}

// --- Loading ---

TEST_F(FrmConfig, StartsWithoutSettingsFileFromTheDesktopMode) {
  // The last column is a position in the list, not a mode code. Style 2 means code 2, which stands
  // at position 3 because kModeEntries orders its codes 0, 1, 3, 2, 4.
  const struct {
    const char* tile;
    const char* style;
    int entry;
  } layouts[] = {{"0", "0", 0}, {"1", "0", 1}, {"0", "2", 3}};
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.entry);
    kt::SetDesktopValue("TileWallpaper", layout.tile);
    kt::SetDesktopValue("WallpaperStyle", layout.style);
    ui::ConfigDialog dialog(Folder());
    EXPECT_EQ(dialog.Text(IDC_TXTFOLDER), L"");
    // The desktop's mode is the default for the four lists of the rule as well as for the single
    // mode.
    for (int id : kLists) EXPECT_EQ(dialog.Selection(id), layout.entry) << id;
    for (int id : {IDC_CHKRULE, IDC_CHKADTCOLOR, IDC_CHKDLSC}) EXPECT_EQ(dialog.Check(id), 0) << id;
    ExpectRuleState(dialog, false);
    dialog.PressKey(VK_ESCAPE);
    EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
    // Leaving with Esc must not create the file. The next round depends on it too, since a stored
    // mode would win over the desktop's.
    EXPECT_FALSE(kt::PathExists(Ini()));
  }
}

TEST_F(FrmConfig, WithoutSettingsFileFillShowsFillingAndFitAndSpanKeepingTheProportions) {
  // Windows 7 to 11 store these styles: 10 fills (the default theme), 6 fits, 22 spans.
  const struct {
    const char* style;
    const char* entry;
  } cases[] = {
      {"10", "画面いっぱいに拡大"}, {"6", "(縦横比のまま)拡大"}, {"22", "(縦横比のまま)拡大"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    kt::SetDesktopValue("WallpaperStyle", c.style);
    ui::ConfigDialog dialog(Folder());
    for (int id : kLists) {
      EXPECT_EQ(dialog.Text(id), W(c.entry)) << id;
    }
    dialog.PressKey(VK_ESCAPE);
    EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
  }
}

TEST_F(FrmConfig, ShowsTheStoredValues) {
  kt::SetDesktopValue("TileWallpaper", "1");            // only a default: stored values win
  const std::string japanese = "C:\\\x95\xc7\x8e\x86";  // C:\壁紙
  // The values follow the order of Lines: Disp 3, Rule 1, Small 2, Middle 4, Big 0, Bigger 1, DLSC
  // 1, AutoDesktopColor 2. The lists translate code to position, so Disp 3 is expected at position
  // 2 and Small 2 at position 3.
  Store(Lines({japanese, 3, 1, 2, 4, 0, 1, 1, 2}));
  ui::ConfigDialog dialog(Folder());
  EXPECT_EQ(dialog.Text(IDC_TXTFOLDER), W("C:\\壁紙"));
  // The same text once more as bytes, because the settings file holds the folder in the code page
  // and not in UTF-16.
  EXPECT_EQ(dialog.AnsiText(IDC_TXTFOLDER), japanese);
  const struct {
    int id, entry;
  } lists[] = {
      {IDC_CBODISP, 2}, {IDC_CBOSMALL, 3}, {IDC_CBOMIDDLE, 4}, {IDC_CBOBIG, 0}, {IDC_CBOBIGGER, 1}};
  for (const auto& list : lists) EXPECT_EQ(dialog.Selection(list.id), list.entry) << list.id;
  EXPECT_EQ(dialog.Text(IDC_CBODISP), W("並べて(中央に)表示"));
  EXPECT_EQ(dialog.Text(IDC_CBOSMALL), W("拡大"));
  EXPECT_EQ(dialog.Check(IDC_CHKRULE), BST_CHECKED);
  EXPECT_EQ(dialog.Check(IDC_CHKADTCOLOR), BST_INDETERMINATE);
  EXPECT_EQ(dialog.Check(IDC_CHKDLSC), BST_CHECKED);
  ExpectRuleState(dialog, true);
  EXPECT_EQ(dialog.FocusId(), IDC_TXTFOLDER);
}

// --- The rule check box ---

TEST_F(FrmConfig, EveryChangeOfTheRuleSwitchesTheElevenControls) {
  Store(Lines({Pics(), 0, 0, 0, 0, 0, 0, 0, 0}));
  ui::ConfigDialog dialog(Folder());
  ExpectRuleState(dialog, false);
  // Starting from off, three clicks go on, off, on. The box has the BS_3STATE style, yet a click
  // must not bring it to the grayed state.
  for (int expected : {1, 0, 1}) {
    SCOPED_TRACE(expected);
    dialog.ClickCheck(IDC_CHKRULE);
    EXPECT_EQ(dialog.Check(IDC_CHKRULE), expected);
    ExpectRuleState(dialog, expected == 1);
  }
}

TEST_F(FrmConfig, StoredRuleTwoShowsGrayedAndIsSavedBack) {
  Store(Lines({Pics(), 0, 2, 0, 0, 0, 0, 0, 0}));
  ui::ConfigDialog dialog(Folder());
  EXPECT_EQ(dialog.Check(IDC_CHKRULE), BST_INDETERMINATE);
  ExpectRuleState(dialog, false);
  // Changing another control makes the save write something new, so SavedAs can tell that it
  // happened. The rule must come back as 2 next to Disp=1.
  dialog.Pick(IDC_CBODISP, 1);
  dialog.Click(IDC_CMDUPDATE);
  EXPECT_TRUE(SavedAs({Pics(), 1, 2, 0, 0, 0, 0, 0, 0}));
  // The user only turns the rule on or off: from grayed a click clears it.
  dialog.ClickCheck(IDC_CHKRULE);
  EXPECT_EQ(dialog.Check(IDC_CHKRULE), BST_UNCHECKED);
  ExpectRuleState(dialog, false);
  dialog.ClickCheck(IDC_CHKRULE);
  ExpectRuleState(dialog, true);
}

// --- Values the controls cannot show ---

TEST_F(FrmConfig, CodesAndFlagsItCannotShowAreSavedUnchangedUntilTouched) {
  // A desktop style of 7 is the default of the modes that are not stored;
  // the keys missing from the file are added at the end of the section.
  kt::SetDesktopValue("WallpaperStyle", "7");
  // The expected section in file order, not in the order of Lines. The seven stored keys keep
  // their places, and Disp and Small, which were missing, follow at the end.
  const auto lines = [&](int disp, int dlsc) {
    return "Folder=" + Pics() +
           "\r\nRule=7\r\nMiddle=-1\r\nBig=2\r\nBigger=3\r\nDLSC=" + std::to_string(dlsc) +
           "\r\nAutoDesktopColor=-2\r\nDisp=" + std::to_string(disp) + "\r\nSmall=7\r\n";
  };
  Store("Folder=" + Pics() +
        "\r\nRule=7\r\nMiddle=-1\r\nBig=2\r\nBigger=3\r\nDLSC=9\r\n"
        "AutoDesktopColor=-2\r\n");
  ui::ConfigDialog dialog(Folder());
  // Disp and Small have the default 7 and Middle holds -1. No entry carries these codes, so the
  // lists show no selection instead of a wrong one.
  for (int id : {IDC_CBODISP, IDC_CBOSMALL, IDC_CBOMIDDLE}) {
    EXPECT_EQ(dialog.Selection(id), CB_ERR) << id;
  }
  // Big=2 and Bigger=3 are codes the lists do offer, at positions 3 and 2.
  EXPECT_EQ(dialog.Selection(IDC_CBOBIG), 3);
  EXPECT_EQ(dialog.Selection(IDC_CBOBIGGER), 2);
  // The stored 7, -2 and 9 all show as cleared boxes, so the box alone cannot tell them from 0.
  for (int id : {IDC_CHKRULE, IDC_CHKADTCOLOR, IDC_CHKDLSC}) EXPECT_EQ(dialog.Check(id), 0) << id;
  ExpectRuleState(dialog, false);

  // Saving without a touch must write back 7, -1, 9 and -2. Reading the values from the controls
  // would turn them into CB_ERR or 0.
  dialog.Click(IDC_CMDUPDATE);
  EXPECT_TRUE(SavedAs(lines(7, 9)));

  // Just these two are touched: position 4 has code 4, and a click on the cleared DLSC box makes
  // it 1. Rule, Small, Middle and AutoDesktopColor must keep their odd values.
  dialog.Pick(IDC_CBODISP, 4);
  dialog.ClickCheck(IDC_CHKDLSC);
  dialog.Click(IDC_CMDOK);
  EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
  // Once the process has ended, the file is final and can be read directly. After Apply the dialog
  // is still running, so those checks wait in SavedAs.
  EXPECT_EQ(Saved(), lines(4, 1));
}

TEST_F(FrmConfig, ThePictureKindsBoxShowsAndWritesItsKey) {
  ExpectFlagBoxShowsAndWritesItsKey(IDC_CHKALLPICTURES, "AllPictures");
}

TEST_F(FrmConfig, TheShuffleBoxShowsAndWritesItsKeyAndKeepsAValueItCannotShow) {
  ExpectFlagBoxShowsAndWritesItsKey(IDC_CHKSHUFFLE, "Shuffle");
  // Untouched, a stored value the box shows grayed or clear is saved back as it was.
  const std::string nine = Lines({Pics(), 0, 0, 0, 0, 0, 0, 0, 0});
  for (const char* stored : {"Shuffle=2\r\n", "Shuffle=7\r\n"}) {
    SCOPED_TRACE(stored);
    Store(nine + stored);
    ui::ConfigDialog dialog(Folder());
    dialog.Click(IDC_CMDOK);
    EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
    EXPECT_EQ(Saved(), nine + stored);
  }
}

TEST_F(FrmConfig, TheScreensListShowsSavesAndRemovesItsKey) {
  ExpectScreensListShowsAndWritesTheKey({{W("主画面に合わせる"), 0},
                                         {W("画面ごとに合わせる"), 1},
                                         {W("画面ごとに別の画像"), 2},
                                         {W("すべての画面に一枚の画像"), 3}});
}

TEST_F(FrmConfig, TheDarkModesFolderIsSavedKeptOrLeftEmpty) {
  ExpectDarkFolderSavedAndKept(W("入力エラー"), W("フォルダが存在しません"));
}

// --- The folder check ---

TEST_F(FrmConfig, RefusesAnEmptyBlankOrMissingFolder) {
  enum class Press { OkButton, ApplyButton, EnterKey };
  // One dialog goes through all the rows, and what is typed stays in the box. The row that types
  // nothing must therefore come first, while the box is still as loaded.
  const struct {
    std::optional<std::string> typed;  // nothing: as loaded
    Press press;
  } cases[] = {
      {std::nullopt, Press::OkButton},  // OK at once, without a settings file
      {"", Press::ApplyButton},
      {"   ", Press::OkButton},
      {Pics() + "\\missing", Press::EnterKey},
      {Pics() + "\\missing", Press::ApplyButton},
  };
  ui::ConfigDialog dialog(Folder());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.value_or("(as loaded)"));
    if (c.typed) dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(*c.typed));
    // The focus elsewhere, so that its return to the folder box shows.
    SendMessageW(dialog.Window(), WM_NEXTDLGCTL,
                 reinterpret_cast<WPARAM>(dialog.Control(IDC_CBODISP)), TRUE);
    // If the focus were still in the folder box, the check after the message box would pass
    // without the dialog having moved it.
    ASSERT_TRUE(ui::WaitFor([&] { return dialog.FocusId() == IDC_CBODISP; }));
    switch (c.press) {
      case Press::OkButton:
        dialog.Click(IDC_CMDOK);
        break;
      case Press::ApplyButton:
        dialog.Click(IDC_CMDUPDATE);
        break;
      case Press::EnterKey:
        dialog.PressKey(VK_RETURN);
        break;
    }
    const ui::MessageBoxSeen box = dialog.ExpectMessageBox(W("入力エラー"));
    EXPECT_EQ(box.Text, W("フォルダが存在しません"));
    EXPECT_TRUE(box.HasIcon);
    EXPECT_TRUE(box.Modal);
    EXPECT_EQ(dialog.FocusId(), IDC_TXTFOLDER);
    EXPECT_TRUE(dialog.IsOpen());
    // A refused folder must stop the save before anything is written, even the other settings.
    EXPECT_FALSE(kt::PathExists(Ini()));
  }
}

TEST_F(FrmConfig, SavesTheFolderWithoutBlanksWhileTheBoxKeepsThem) {
  ui::ConfigDialog dialog(Folder());
  const std::wstring typed = ui::FromAnsi(Pics() + "   ");
  dialog.Type(IDC_TXTFOLDER, typed);
  dialog.Click(IDC_CMDUPDATE);
  EXPECT_TRUE(SavedAs({Pics(), 0, 0, 0, 0, 0, 0, 0, 0}));
  // SavedAs returns as soon as the file matches, which can be before the dialog has finished with
  // the click. The box is read only after that.
  dialog.Settle();
  EXPECT_EQ(dialog.Text(IDC_TXTFOLDER), typed);
  // The text is looked up as typed, and leading blanks name no folder.
  dialog.Type(IDC_TXTFOLDER, ui::FromAnsi("  " + Pics()));
  dialog.Click(IDC_CMDUPDATE);
  EXPECT_EQ(dialog.ExpectMessageBox(W("入力エラー")).Text, W("フォルダが存在しません"));
  // The refused text leaves the record of the first save in place.
  EXPECT_EQ(Saved(), Lines({Pics(), 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Under code page 932 a folder of fewer than 260 units can take more than 260
// bytes: it is saved whole and kivoshow reads it whole. One past the settings
// buffer is refused, and the settings file is left as it was.
TEST_F(FrmConfig, LongDoubleByteFoldersAreSavedWholeOrRefused) {
  const std::string seventy = [] {
    std::string text;
    for (int i = 0; i < 70; ++i) text += "\x8e\xca";  // 写
    return text;
  }();
  const std::string folder = Pics() + "\\" + seventy + "\\" + seventy;
  ASSERT_TRUE(CreateDirectoryW(ui::FromAnsi(Pics() + "\\" + seventy).c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(ui::FromAnsi(folder).c_str(), nullptr));
  ASSERT_GT(folder.size(), 260u);
  ASSERT_LT(ui::FromAnsi(folder).size(), 260u);
  const kt::Image image = kt::DistinctImage(3, 2);
  kt::WriteBmp24(folder + "\\p.bmp", image);

  {
    ui::ConfigDialog dialog(Folder());
    dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(folder));
    dialog.Click(IDC_CMDOK);
    EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
  }
  EXPECT_EQ(Saved(), Lines({folder, 0, 0, 0, 0, 0, 0, 0, 0}));
  const std::string kivoshow = kt::InstallProgram("KIVOSHOW_EXE", Folder());
  const kt::RunResult run = kt::RunProgram(kivoshow, "", {{"TEMP", Folder()}, {"TMP", Folder()}});
  ASSERT_EQ(run.ExitCode, 0u) << (run.ErrorBoxes.empty() ? "" : run.ErrorBoxes[0]);
  EXPECT_EQ(kt::ReadBmp24(kt::GetDesktopValue("Wallpaper").value_or("")), image);

  // From 520 bytes on, past the buffer, the box is the length's, whether or not
  // such a folder exists; 519 bytes fit, and name no folder here.
  const std::string tooLong = folder + "\\" + seventy + "\\" + seventy;
  ASSERT_GE(tooLong.size(), 520u);
  const auto ofBytes = [&](size_t bytes) {
    return Pics() + "\\" + std::string(bytes - Pics().size() - 1, 'a');
  };
  const std::wstring lengthBox =
      W("このフォルダのパスは長すぎるため、設定ファイルに保存できません。"
        "短いパスのフォルダを選んでください。\n");
  const std::string stored = kt::ReadFileBytes(Ini());
  const struct {
    std::string typed;
    bool refusedForLength;
  } cases[] = {{tooLong, true}, {ofBytes(520), true}, {ofBytes(519), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.size());
    ui::ConfigDialog dialog(Folder());
    dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(c.typed));
    dialog.Click(IDC_CMDOK);
    // Only the box of a folder that is not there is titled as an input error.
    const ui::MessageBoxSeen box =
        dialog.ExpectMessageBox(c.refusedForLength ? L"Kivorama" : W("入力エラー"));
    EXPECT_EQ(box.Text,
              c.refusedForLength ? lengthBox + ui::FromAnsi(c.typed) : W("フォルダが存在しません"));
    EXPECT_EQ(dialog.FocusId(), IDC_TXTFOLDER);
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_EQ(kt::ReadFileBytes(Ini()), stored);
  }
}

// --- Saving and closing ---

TEST_F(FrmConfig, ApplySavesAndStaysOpenAndCancelKeepsWhatWasSaved) {
  kt::SetDesktopValue("Wallpaper", "C:\\before.bmp");
  // Both snapshots are taken before the dialog opens and compared after it has closed, so they
  // cover loading, Apply and Cancel together.
  const kt::DesktopValues desktop = kt::ReadDesktop();
  const kt::DesktopState shown = kt::ProbeDesktop();
  ui::ConfigDialog dialog(Folder());
  dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(Pics()));
  // Position 3 carries code 2, which is why Disp=2 is expected below.
  dialog.Pick(IDC_CBODISP, 3);
  dialog.ClickCheck(IDC_CHKADTCOLOR);
  dialog.Click(IDC_CMDUPDATE);
  EXPECT_TRUE(SavedAs({Pics(), 2, 0, 0, 0, 0, 0, 0, 1}));
  dialog.Settle();
  EXPECT_TRUE(dialog.IsOpen());

  // Changed after the Apply and then cancelled: neither Disp=1 nor DLSC=1 may reach the file.
  dialog.Pick(IDC_CBODISP, 1);
  dialog.ClickCheck(IDC_CHKDLSC);
  dialog.Click(IDC_CMDCANCEL);
  EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
  EXPECT_EQ(Saved(), Lines({Pics(), 2, 0, 0, 0, 0, 0, 0, 1}));
  // Nothing in the dialog touches the wallpaper.
  EXPECT_EQ(kt::ReadDesktop(), desktop);
  const kt::DesktopState after = kt::ProbeDesktop();
  EXPECT_EQ(after.Wallpaper, shown.Wallpaper);
  EXPECT_EQ(after.Colour, shown.Colour);
}

TEST_F(FrmConfig, EnterSavesEveryListAndCloses) {
  ui::ConfigDialog dialog(Folder());
  dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(Pics()));
  // Picked before the rule is switched on, since that disables this list. The lists of the rule
  // can be used only after the click that follows.
  dialog.Pick(IDC_CBODISP, 4);
  dialog.ClickCheck(IDC_CHKRULE);
  dialog.Pick(IDC_CBOSMALL, 1);
  // Position 2 carries code 3, so the record below ends up with Disp 4, Rule 1, Small 1 and Bigger
  // 3.
  dialog.Pick(IDC_CBOBIGGER, 2);
  dialog.PressKey(VK_RETURN);
  EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
  // The single mode is saved too although its list is disabled.
  EXPECT_EQ(Saved(), Lines({Pics(), 4, 1, 1, 0, 0, 3, 0, 0}));
}

TEST_F(FrmConfig, EscAndTheCloseBoxCloseWithoutSaving) {
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Esc");
    ui::ConfigDialog dialog(Folder());
    dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(Pics()));
    dialog.Pick(IDC_CBODISP, 1);
    if (closeBox) {
      // SC_CLOSE is the command the close box sends. Posting it returns at once, so the test does
      // not wait inside a call to a window that is going away.
      PostMessageW(dialog.Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    } else {
      dialog.PressKey(VK_ESCAPE);
    }
    EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
    EXPECT_FALSE(kt::PathExists(Ini()));
  }
}

TEST_F(FrmConfig, AFailedSaveIsShownAndKeepsTheDialogOpen) {
  Store(Lines({Pics(), 0, 0, 0, 0, 0, 0, 0, 0}));
  const std::string before = kt::ReadFileBytes(Ini());
  const kt::ImmutableFile readOnly(Ini());
  ui::ConfigDialog dialog(Folder());
  dialog.Pick(IDC_CBODISP, 4);
  for (int button : {IDC_CMDOK, IDC_CMDUPDATE}) {
    SCOPED_TRACE(button);
    dialog.Click(button);
    const ui::MessageBoxSeen box = dialog.ExpectMessageBox(L"Kivorama");
    EXPECT_EQ(box.Text, W("設定を保存できませんでした") + L"\n" + ui::FromAnsi(Ini()));
    EXPECT_TRUE(box.HasIcon);
    EXPECT_TRUE(box.Modal);
    EXPECT_TRUE(dialog.IsOpen());
  }
  EXPECT_EQ(kt::ReadFileBytes(Ini()), before);
  dialog.Click(IDC_CMDCANCEL);
  EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
}

// --- Access keys ---

TEST_F(FrmConfig, AccessKeysReachTheirControls) {
  Store("Folder=" + Pics() + "\r\n");
  ui::ConfigDialog dialog(Folder());
  const auto press = [&](wchar_t letter) {
    ui::PressAccessKey(ui::FocusOf(dialog.Window()), letter);
  };
  const auto focusMovesTo = [&](wchar_t letter, int id) {
    press(letter);
    EXPECT_TRUE(ui::WaitFor([&] { return dialog.FocusId() == id; })) << static_cast<char>(letter);
  };
  const auto clicks = [&](wchar_t letter, int id) {
    press(letter);
    EXPECT_TRUE(ui::WaitFor([&] { return dialog.Check(id) == BST_CHECKED; }))
        << static_cast<char>(letter);
  };
  focusMovesTo(L'd', IDC_CBODISP);
  focusMovesTo(L'f', IDC_TXTFOLDER);
  clicks(L'u', IDC_CHKRULE);
  dialog.Settle();
  ExpectRuleState(dialog, true);
  focusMovesTo(L'r', IDC_CBOSMALL);  // the frame's key: the first control inside it
  clicks(L'b', IDC_CHKADTCOLOR);
  clicks(L'c', IDC_CHKDLSC);
  focusMovesTo(L's', IDC_CBOSCREENS);
  clicks(L'o', IDC_CHKSHUFFLE);
  press(L'a');
  EXPECT_TRUE(SavedAs(Lines({Pics(), 0, 1, 0, 0, 0, 0, 1, 1}) + "Shuffle=1\r\n"));
}

// --- The folder picker ---

TEST_F(FrmConfig, CancellingTheFolderPickerLeavesTheBoxAsItWas) {
  ui::ConfigDialog dialog(Folder());
  for (const std::string& text : {Pics(), std::string()}) {
    SCOPED_TRACE(text);
    dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(text));
    for (bool escape : {false, true}) {
      dialog.Click(IDC_CMDFOLDER);
      const ui::FolderPicker picker(dialog.Window());
      EXPECT_EQ(picker.Title(), W("壁紙のあるフォルダを選択してください"));
      EXPECT_FALSE(IsWindowEnabled(dialog.Window()));  // modal
      if (escape) {
        picker.PressEscape();
      } else {
        picker.Cancel();
      }
      ASSERT_TRUE(ui::WaitFor([&] { return !picker.IsOpen(); }));
      dialog.Settle();
      EXPECT_EQ(dialog.AnsiText(IDC_TXTFOLDER), text);
    }
  }
}

// The dark mode's folder has a picker of its own, which fills its box alone,
// and refuses what the code page cannot hold as the first one does.
TEST_F(FrmConfig, TheDarkModesPickerFillsItsOwnBox) {
  const std::string chosen = Folder() + "\\dark";
  kt::MakeDir(chosen);
  const std::wstring notHeld = ui::FromAnsi(Folder()) + L"\\\uc0ac\uc9c4";  // 사진
  ASSERT_TRUE(CreateDirectoryW(notHeld.c_str(), nullptr));
  ui::ConfigDialog dialog(Folder());
  dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(Pics()));
  for (const std::wstring& typed : {notHeld, ui::FromAnsi(chosen)}) {
    dialog.Click(IDC_CMDDARKFOLDER);
    const ui::FolderPicker picker(dialog.Window());
    EXPECT_EQ(picker.Title(), W("ダークモードのときの壁紙のあるフォルダを選択してください"));
    picker.TypeName(typed);
    picker.Open();
    if (typed == notHeld) {
      EXPECT_EQ(dialog.ExpectMessageBox(L"Kivorama").Text, kFolderNotHeld + notHeld);
    }
    ASSERT_TRUE(ui::WaitFor([&] { return !picker.IsOpen(); }));
    dialog.Settle();
    EXPECT_EQ(dialog.AnsiText(IDC_TXTDARKFOLDER), typed == notHeld ? "" : chosen);
  }
  EXPECT_EQ(dialog.AnsiText(IDC_TXTFOLDER), Pics());
}

TEST_F(FrmConfig, TheFolderTypedIntoThePickerReplacesTheBoxText) {
  // The second name holds 表示, whose first character ends in the byte 0x5C.
  for (const std::string& name : {std::string("kivo pick"), std::string("\x95\x5c\x8e\xa6")}) {
    SCOPED_TRACE(name);
    const std::string chosen = Folder() + "\\" + name;
    kt::MakeDir(chosen);
    ui::ConfigDialog dialog(Folder());
    dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(Pics() + "  "));
    dialog.Click(IDC_CMDFOLDER);
    const ui::FolderPicker picker(dialog.Window());
    picker.TypeName(ui::FromAnsi(chosen));
    picker.Open();
    ASSERT_TRUE(ui::WaitFor([&] { return !picker.IsOpen(); }));
    dialog.Settle();
    EXPECT_EQ(dialog.AnsiText(IDC_TXTFOLDER), chosen);
    dialog.Click(IDC_CMDCANCEL);
    EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
  }
}

// --- Another code page ---

class CodePage1252 : public DialogTest {
 protected:
  // The code page and the language of the interface are set apart here: western bytes, Japanese
  // texts. One process has one code page, so these tests and those of FrmConfig need separate
  // runs.
  void SetUp() override {
    const char* how = "run with LC_CTYPE=C.UTF-8 LC_MESSAGES=ja_JP.UTF-8";
    ASSERT_EQ(GetACP(), 1252u) << how;
    ASSERT_EQ(GetUserDefaultUILanguage(), 0x0411) << how;
    DialogTest::SetUp();
  }
};

TEST_F(CodePage1252, ThePictureKindsBoxShowsAndWritesItsKey) {
  EXPECT_EQ(ui::ConfigDialog(Folder()).Text(IDC_CHKALLPICTURES),
            W("BMP と JPG 以外の画像も使う(&P)"));
  ExpectFlagBoxShowsAndWritesItsKey(IDC_CHKALLPICTURES, "AllPictures");
}

TEST_F(CodePage1252, AChosenFolderTheCodePageCannotHoldIsRefused) {
  const std::wstring chosen = ui::FromAnsi(Folder()) + W("\\表 2026");
  ASSERT_TRUE(CreateDirectoryW(chosen.c_str(), nullptr));
  ui::ConfigDialog dialog(Folder());
  dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(Pics()));
  dialog.Click(IDC_CMDFOLDER);
  {
    const ui::FolderPicker picker(dialog.Window());
    picker.TypeName(chosen);
    picker.Open();
    const ui::MessageBoxSeen box = dialog.ExpectMessageBox(L"Kivorama");
    EXPECT_EQ(box.Text, kFolderNotHeld + chosen);
    EXPECT_TRUE(box.HasIcon);
  }
  dialog.Settle();
  EXPECT_EQ(dialog.AnsiText(IDC_TXTFOLDER), Pics());
}

TEST_F(CodePage1252, JapaneseTextsShowAndTheFolderStaysAnsiOrIsRefused) {
  const std::string cafe = Folder() + "\\caf\xe9";  // é in code page 1252
  kt::MakeDir(cafe);
  Store("Folder=" + cafe + "\r\n");
  const std::string stored = kt::ReadFileBytes(Ini());
  ui::ConfigDialog dialog(Folder());
  EXPECT_EQ(dialog.Text(IDC_LBLFOLDER), W("壁紙フォルダ(&F):"));
  EXPECT_EQ(dialog.Text(IDC_CMDCANCEL), W("キャンセル"));
  EXPECT_EQ(dialog.Entries(IDC_CBOSMALL), kModeEntries);
  EXPECT_EQ(dialog.Text(IDC_TXTFOLDER), ui::FromAnsi(cafe));
  EXPECT_EQ(dialog.Text(IDC_TXTFOLDER).back(), L'\u00e9');

  dialog.Type(IDC_TXTFOLDER, L"");
  dialog.Click(IDC_CMDOK);
  EXPECT_EQ(dialog.ExpectMessageBox(W("入力エラー")).Text, W("フォルダが存在しません"));
  // "表" has no form in code page 1252; its stand-in "?" would match the folder "a".
  kt::MakeDir(Folder() + "\\a");
  dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(Folder()) + W("\\表"));
  dialog.Click(IDC_CMDOK);
  EXPECT_EQ(dialog.ExpectMessageBox(L"Kivorama").Text,
            kFolderNotHeld + ui::FromAnsi(Folder()) + W("\\表"));
  EXPECT_EQ(kt::ReadFileBytes(Ini()), stored);
  dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(cafe));
  dialog.Click(IDC_CMDOK);
  EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
  EXPECT_EQ(Saved(), Lines({cafe, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
