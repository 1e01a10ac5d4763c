// The dialog's timer under wine, driven as a user would: the interval list,
// the task it keeps with the real scheduler, and Change now.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs:
#include <shellapi.h>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "DialogDriver.h"
#include "DialogFixture.h"
#include "TaskSupport.h"
#include "TaskXml.h"
#include "TestSupport.h"
#include "TimerTask.h"
#include "TurnNames.h"
#include "WinHandles.h"
#include "kivoconf-rc.h"

namespace {

using ui::DialogTest;
using ui::Lines;
using ui::W;

// The file in which Wine keeps the user's task.
std::wstring UserTaskFile() {
  return kt::TaskFile(kt::UserTaskName());
}

// The user's task's description, as the scheduler gives it.
std::wstring StoredDescription() {
  const std::optional<std::wstring> xml = kt::StoredTaskXml(kt::UserTaskName());
  return xml ? kt::TaskElement(*xml, L"Description") : L"(no task)";
}

const std::vector<std::pair<std::wstring, LPARAM>> kIntervals = {
    {W("しない"), 0},    {W("5 分"), 5},    {W("10 分"), 10},   {W("15 分"), 15},
    {W("30 分"), 30},    {W("1 時間"), 60}, {W("3 時間"), 180}, {W("6 時間"), 360},
    {W("12 時間"), 720}, {W("1 日"), 1440},
};
constexpr int kNever = 0, kFiveMinutes = 1, kOneHour = 5;

// The settings with a timer: the nine keys, then Interval.
std::string LinesWithInterval(const WpConfig& record, int32_t interval) {
  return Lines(record) + "Interval=" + std::to_string(interval) + "\r\n";
}

// Each test starts and ends without the user's task.
class TimerTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    kt::DeleteStoredTask(kt::UserTaskName());
  }
  void TearDown() override { kt::DeleteStoredTask(kt::UserTaskName()); }
  WpConfig Plain() const { return {Pics(), 0, 0, 0, 0, 0, 0, 0, 0}; }
  WpConfig Tiled() const { return {Pics(), 1, 0, 0, 0, 0, 0, 0, 0}; }
};

class Timer : public TimerTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetACP(), 932u) << "run with LC_ALL=ja_JP.UTF-8";
    ASSERT_EQ(GetUserDefaultUILanguage(), 0x0411) << "run with LC_ALL=ja_JP.UTF-8";
    TimerTest::SetUp();
  }
};

TEST_F(Timer, OkMakesOneTaskAChangeKeepsOneAndNeverRemovesIt) {
  Store(Lines(Plain()));
  {
    ui::ConfigDialog dialog(Folder());
    EXPECT_EQ(dialog.Selection(IDC_CBOINTERVAL), kNever);
    dialog.Pick(IDC_CBOINTERVAL, kFiveMinutes);
    dialog.Click(IDC_CMDOK);
    EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
  }
  EXPECT_EQ(Saved(), LinesWithInterval(Plain(), 5));
  EXPECT_EQ(kt::StoredTasks(), std::vector<std::wstring>{kt::UserTaskName()});
  EXPECT_EQ(StoredDescription(), W("Kivorama: 決まった間隔で壁紙をランダムに変えます"));

  ui::ConfigDialog dialog(Folder());
  EXPECT_EQ(dialog.Selection(IDC_CBOINTERVAL), kFiveMinutes);
  dialog.Pick(IDC_CBOINTERVAL, kOneHour);
  dialog.Click(IDC_CMDUPDATE);
  EXPECT_TRUE(SavedAs(LinesWithInterval(Plain(), 60)));
  EXPECT_EQ(kt::StoredTasks(), std::vector<std::wstring>{kt::UserTaskName()});
  dialog.Pick(IDC_CBOINTERVAL, kNever);
  dialog.Click(IDC_CMDOK);
  EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
  EXPECT_EQ(Saved(), Lines(Plain()));  // the key is gone: the file is as without a timer
  EXPECT_EQ(kt::StoredTasks(), std::vector<std::wstring>{});
}

TEST_F(Timer, ATimerAppliedInTheSameDialogIsRemovedByNever) {
  Store(Lines(Plain()));
  ui::ConfigDialog dialog(Folder());
  dialog.Pick(IDC_CBOINTERVAL, kFiveMinutes);
  dialog.Click(IDC_CMDUPDATE);
  EXPECT_TRUE(ui::WaitFor([] { return kt::StoredTasks().size() == 1u; }));
  dialog.Pick(IDC_CBOINTERVAL, kNever);
  dialog.Click(IDC_CMDOK);
  EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
  EXPECT_EQ(kt::StoredTasks(), std::vector<std::wstring>{});
}

TEST_F(Timer, AStoredIntervalTheListLacksShowsAsItsOwnEntryAndIsSavedBack) {
  const struct {
    int32_t stored;
    std::optional<std::pair<int, std::wstring>> ownEntry;  // where, and its text
    int selected;
    bool task;
  } cases[] = {
      {45, std::pair(5, W("45 分")), 5, true},
      {1, std::pair(1, W("1 分")), 1, true},
      {50000, std::pair(10, W("50000 分")), 10, true},  // longer than the scheduler takes
      {-5, std::nullopt, kNever, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Store(LinesWithInterval(Plain(), c.stored));
    ui::ConfigDialog dialog(Folder());
    std::vector<std::pair<std::wstring, LPARAM>> entries = kIntervals;
    if (c.ownEntry) {
      entries.insert(entries.begin() + c.ownEntry->first, {c.ownEntry->second, c.stored});
    }
    EXPECT_EQ(dialog.Entries(IDC_CBOINTERVAL), entries);
    EXPECT_EQ(dialog.Selection(IDC_CBOINTERVAL), c.selected);
    // The tiled mode too, so that the wait ends only once Apply has saved.
    dialog.Pick(IDC_CBODISP, 1);
    dialog.Click(IDC_CMDUPDATE);
    EXPECT_TRUE(SavedAs(LinesWithInterval(Tiled(), c.stored)));
    // The first case starts without a task, the others with the one the case before made.
    EXPECT_TRUE(ui::WaitFor([&] { return kt::StoredTasks().size() == (c.task ? 1u : 0u); }));
    // Another pick replaces it.
    const auto ten = std::find(entries.begin(), entries.end(), std::pair(W("10 分"), LPARAM{10}));
    dialog.Pick(IDC_CBOINTERVAL, static_cast<int>(ten - entries.begin()));
    dialog.Click(IDC_CMDOK);
    EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
    EXPECT_EQ(Saved(), LinesWithInterval(Tiled(), 10));
    EXPECT_EQ(kt::StoredTasks().size(), 1u);
  }
}

// While it lives, Wine's loader refuses the scheduler's library to every
// kivoconf, so that the dialog can make no scheduler object and each call to
// the scheduler fails.
class SchedulerRefused {
 public:
  SchedulerRefused() {
    HKEY key = nullptr;
    const std::wstring overrides = std::wstring(kProgramKey) + L"\\DllOverrides";
    if (RegCreateKeyExW(HKEY_CURRENT_USER, overrides.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
      throw std::runtime_error("the library overrides cannot be written");
    }
    const LSTATUS set = RegSetValueExW(key, L"taskschd", 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(L""), sizeof(wchar_t));
    RegCloseKey(key);
    if (set != ERROR_SUCCESS) throw std::runtime_error("the library cannot be turned off");
  }
  ~SchedulerRefused() { RegDeleteTreeW(HKEY_CURRENT_USER, kProgramKey); }
  SchedulerRefused(const SchedulerRefused&) = delete;
  SchedulerRefused& operator=(const SchedulerRefused&) = delete;

 private:
  static constexpr const wchar_t* kProgramKey = L"Software\\Wine\\AppDefaults\\kivoconf.exe";
};

// A timer set after this dialog opened, from outside: with this folder's
// settings file saying so, as a dialog of another session would leave it, or by
// a copy of the programs in another folder (whose file this one does not see;
// the task's name is the user's). "Never" still removes it, and says so when it
// cannot.
TEST_F(Timer, NeverRemovesATimerSetSinceTheDialogOpened) {
  const std::wstring notRemoved =
      W("タイマーを解除できませんでした。前の間隔で壁紙が変わり続けることがあります\n");
  const struct {
    const char* setBy;
    bool fileHoldsIt;
    bool outOfReach;  // the scheduler, when "Never" is saved
  } cases[] = {
      {"this folder's settings", true, false},
      {"a copy in another folder", false, false},
      {"this folder's settings, with the scheduler then out of reach", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setBy);
    // The scheduler is refused through Wine's library overrides.
    if (c.outOfReach && !kt::OnWine()) continue;
    Store(Lines(Plain()));
    // The refusal is Wine's for kivoconf's name: this test still reaches the scheduler.
    std::optional<SchedulerRefused> refused;
    if (c.outOfReach) refused.emplace();
    ui::ConfigDialog never(Folder());
    ASSERT_EQ(SyncTimerTask(5, ui::FromAnsi(Folder()) + L"\\kivoshow.exe", L"set from outside"),
              S_OK);
    if (c.fileHoldsIt) Store(LinesWithInterval(Plain(), 5));
    ASSERT_TRUE(kt::TaskExists(kt::UserTaskName()));
    EXPECT_EQ(never.Selection(IDC_CBOINTERVAL), kNever);
    never.Click(IDC_CMDOK);
    if (c.outOfReach) {
      HWND box = ui::WaitForTopWindow(never.ProcessId(), L"Kivorama", never.Window());
      ASSERT_NE(box, nullptr);
      const ui::MessageBoxSeen seen = ui::AnswerMessageBox(box);
      EXPECT_EQ(seen.Text.substr(0, notRemoved.size()), notRemoved);
    }
    EXPECT_EQ(never.WaitForExit(), DWORD{0});
    EXPECT_EQ(kt::TaskExists(kt::UserTaskName()), c.outOfReach);
    EXPECT_EQ(Saved(), Lines(Plain()));
    kt::DeleteStoredTask(kt::UserTaskName());
  }
}

TEST_F(Timer, WithoutATimerStoredOrSavedASchedulerOutOfReachIsNotShown) {
  if (!kt::OnWine()) GTEST_SKIP() << "the scheduler is refused through Wine's library overrides";
  Store(Lines(Plain()));
  const SchedulerRefused refused;
  ui::ConfigDialog dialog(Folder());
  dialog.Pick(IDC_CBODISP, 1);  // tiled
  dialog.Click(IDC_CMDOK);
  // A failed call would have shown its box and kept the dialog open.
  EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
  EXPECT_EQ(Saved(), Lines({Pics(), 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Timer, ATimerThatCannotBeRemovedIsShownButTheDialogCloses) {
  if (!kt::OnWine()) GTEST_SKIP() << "the scheduler is refused through Wine's library overrides";
  const std::wstring start =
      W("タイマーを解除できませんでした。前の間隔で壁紙が変わり続けることがあります\n");
  for (int32_t stored : {5, -5}) {
    SCOPED_TRACE(stored);
    Store(LinesWithInterval(Plain(), stored));
    const SchedulerRefused refused;
    ui::ConfigDialog dialog(Folder());
    dialog.Pick(IDC_CBOINTERVAL, kNever);
    dialog.Click(IDC_CMDOK);
    HWND box = ui::WaitForTopWindow(dialog.ProcessId(), L"Kivorama", dialog.Window());
    ASSERT_NE(box, nullptr);
    const ui::MessageBoxSeen seen = ui::AnswerMessageBox(box);
    EXPECT_EQ(seen.Text.substr(0, start.size()), start);
    EXPECT_TRUE(seen.HasIcon);
    EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
    // The file says there is no timer: a stored one is gone, one of no timer stays.
    EXPECT_EQ(Saved(), stored > 0 ? Lines(Plain()) : LinesWithInterval(Plain(), stored));
  }
}

TEST_F(Timer, ARefusingSchedulerIsShownAndTheSettingsAndTheDialogStay) {
  if (!kt::OnWine()) GTEST_SKIP() << "the scheduler's files are locked through Wine";
  const std::wstring title = L"Kivorama";
  const std::wstring start = W("タイマーを設定できませんでした\n");
  const std::wstring end = L" (0x80070005)";  // E_ACCESSDENIED, and the reason before it
  for (bool change : {false, true}) {
    SCOPED_TRACE(change ? "a change of interval" : "a new task");
    Store(change ? LinesWithInterval(Plain(), 5) : Lines(Plain()));
    if (change) {
      ui::ConfigDialog first(Folder());
      first.Click(IDC_CMDOK);
      ASSERT_EQ(first.WaitForExit(), DWORD{0});
      ASSERT_EQ(kt::StoredTasks().size(), 1u);
    }
    ui::ConfigDialog dialog(Folder());
    {
      // The folder refuses a new task, the task's own file a change.
      const kt::ImmutableFile locked(
          kt::Narrow(CP_ACP, change ? UserTaskFile() : kt::TasksFolder()));
      dialog.Pick(IDC_CBOINTERVAL, kOneHour);
      dialog.Click(IDC_CMDOK);
      const ui::MessageBoxSeen box = dialog.ExpectMessageBox(title);
      EXPECT_EQ(box.Text.substr(0, start.size()), start);
      ASSERT_GT(box.Text.size(), start.size() + end.size());
      EXPECT_EQ(box.Text.substr(box.Text.size() - end.size()), end);
      EXPECT_TRUE(box.HasIcon);
      dialog.Settle();
      EXPECT_TRUE(dialog.IsOpen());
      EXPECT_EQ(Saved(), LinesWithInterval(Plain(), 60));
    }
    dialog.Click(IDC_CMDCANCEL);
    EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
    kt::DeleteStoredTask(kt::UserTaskName());
  }
}

// Every other UI language: the task is described in English.
class EnglishTimer : public TimerTest {
 protected:
  void SetUp() override {
    ASSERT_NE(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_JAPANESE)
        << "run with LC_ALL=en_US.UTF-8 or de_DE.UTF-8";
    TimerTest::SetUp();
  }
};

TEST_F(EnglishTimer, TheTaskIsDescribedInEnglish) {
  Store(Lines(Plain()));
  ui::ConfigDialog dialog(Folder());
  dialog.Pick(IDC_CBOINTERVAL, kOneHour);
  dialog.Click(IDC_CMDOK);
  EXPECT_EQ(dialog.WaitForExit(), DWORD{0});
  EXPECT_EQ(Saved(), LinesWithInterval(Plain(), 60));
  EXPECT_EQ(StoredDescription(),
            L"Kivorama: changes the wallpaper to a random picture at regular intervals.");
}

// Change now: kivoshow beside kivoconf applies what was just saved.
class ChangeNow : public Timer {
 protected:
  void SetUp() override {
    Timer::SetUp();
    kt::InstallProgram("KIVOSHOW_EXE", Folder());
    kt::WriteBmp24(Pics() + "\\only.bmp", picture_);
  }
  void TearDown() override {
    ui::DeleteWrittenWallpaper();
    Timer::TearDown();
  }
  // Waits for kivoshow to record a wallpaper of its own, tiled as saved.
  ::testing::AssertionResult TiledWallpaperApplied() const {
    const bool applied = ui::WaitFor(
        [] {
          const std::optional<std::string> wallpaper = kt::GetDesktopValue("Wallpaper");
          return wallpaper && wallpaper->find("_TEMPKV") != std::string::npos &&
                 kt::GetDesktopValue("TileWallpaper") == "1";
        },
        30000);
    if (!applied) return ::testing::AssertionFailure() << "no tiled wallpaper";
    if (kt::ReadBmp24(*kt::GetDesktopValue("Wallpaper")) != picture_) {
      return ::testing::AssertionFailure() << "another picture";
    }
    return ::testing::AssertionSuccess();
  }

 private:
  kt::Image picture_ = kt::DistinctImage(7, 5);
};

// Whether the dialog shows a box of its own within a second: time enough after
// the kivoshow it waited for has ended.
bool BoxOfTheDialog(const ui::ConfigDialog& dialog) {
  return ui::WaitFor(
      [&] { return ui::FindTopWindow(dialog.ProcessId(), L"Kivorama", dialog.Window()); }, 1000);
}

// The box titled "Kivorama" of a process other than the dialog's: kivoshow's.
HWND KivoshowBox(const ui::ConfigDialog& dialog) {
  return ui::FindTopWindowWhere([&](HWND window, DWORD process) {
    wchar_t title[16] = {};
    GetWindowTextW(window, title, 16);
    return process != dialog.ProcessId() && std::wstring_view(title) == L"Kivorama" &&
           ui::ClassOf(window) == L"#32770";
  });
}

TEST_F(ChangeNow, SavesThenChangesTheWallpaperAndTheDialogStays) {
  ui::ConfigDialog dialog(Folder());
  dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(Pics()));
  dialog.Pick(IDC_CBODISP, 1);  // tiled
  dialog.Pick(IDC_CBOINTERVAL, kFiveMinutes);
  dialog.Click(IDC_CMDCHANGENOW);
  EXPECT_TRUE(TiledWallpaperApplied());
  EXPECT_EQ(Saved(), LinesWithInterval({Pics(), 1, 0, 0, 0, 0, 0, 0, 0}, 5));
  EXPECT_EQ(kt::StoredTasks().size(), 1u);
  EXPECT_FALSE(BoxOfTheDialog(dialog)) << "a box after a change";
  dialog.Settle();
  EXPECT_TRUE(dialog.IsOpen());
}

// Held, the turn keeps the kivoshow that Change now starts waiting for it. It is
// taken as kivoshow takes it, after any run that still holds it.
class HeldTurn {
 public:
  HeldTurn() : turn_(CreateMutexW(nullptr, FALSE, UserTurnName().c_str())) {
    if (!turn_ || WaitForSingleObject(turn_.get(), 30000) != WAIT_OBJECT_0) {
      throw std::runtime_error("the turn cannot be held");
    }
  }
  ~HeldTurn() { ReleaseMutex(turn_.get()); }
  HeldTurn(const HeldTurn&) = delete;
  HeldTurn& operator=(const HeldTurn&) = delete;

 private:
  UniqueHandle turn_;
};

// While kivoshow runs, Change now is greyed, without the focus, and the pointer
// over the dialog is the app-starting one.
TEST_F(ChangeNow, TheButtonIsGreyedWithoutTheFocusWhileKivoshowRuns) {
  ui::ConfigDialog dialog(Folder());
  dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(Pics()));
  dialog.Pick(IDC_CBODISP, 1);  // tiled
  SendMessageW(dialog.Window(), WM_NEXTDLGCTL,
               reinterpret_cast<WPARAM>(dialog.Control(IDC_CMDCHANGENOW)), TRUE);
  ASSERT_EQ(dialog.FocusId(), IDC_CMDCHANGENOW);
  // Whether the dialog sets the pointer itself where the mouse is at hit, as it
  // does with the app-starting one; otherwise the controls' own pointers show.
  const auto setsPointer = [&](WORD hit) {
    return SendMessageW(dialog.Window(), WM_SETCURSOR, reinterpret_cast<WPARAM>(dialog.Window()),
                        MAKELPARAM(hit, WM_MOUSEMOVE)) != FALSE;
  };
  EXPECT_FALSE(setsPointer(HTCLIENT));
  {
    const HeldTurn turn;
    dialog.Click(IDC_CMDCHANGENOW);
    ASSERT_TRUE(ui::WaitFor([&] { return !dialog.Enabled(IDC_CMDCHANGENOW); }));
    EXPECT_NE(dialog.FocusId(), IDC_CMDCHANGENOW);
    EXPECT_NE(dialog.FocusId(), 0) << "the focus is lost";
    EXPECT_TRUE(ui::WaitFor([&] { return setsPointer(HTCLIENT); }));
    EXPECT_FALSE(setsPointer(HTCAPTION));
  }
  EXPECT_TRUE(TiledWallpaperApplied());
  EXPECT_TRUE(ui::WaitFor([&] { return dialog.Enabled(IDC_CMDCHANGENOW); }));
  EXPECT_FALSE(setsPointer(HTCLIENT));
  EXPECT_FALSE(BoxOfTheDialog(dialog));
}

// OK or Cancel while kivoshow waits for its turn ends the dialog at once, with no box.
TEST_F(ChangeNow, OkOrCancelWhileKivoshowWaitsEndTheDialogAtOnce) {
  for (const int button : {IDC_CMDCANCEL, IDC_CMDOK}) {
    SCOPED_TRACE(button);
    kt::SetDesktopValue("Wallpaper", "");
    ui::ConfigDialog dialog(Folder());
    dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(Pics()));
    dialog.Pick(IDC_CBODISP, 1);  // tiled
    {
      const HeldTurn turn;
      dialog.Click(IDC_CMDCHANGENOW);
      ASSERT_TRUE(ui::WaitFor([&] { return !dialog.Enabled(IDC_CMDCHANGENOW); }));
      dialog.Click(button);
      // A box would hold the program open.
      EXPECT_EQ(dialog.WaitForExit(1000), DWORD{0});
    }
    // kivoshow goes on and applies what Change now saved.
    EXPECT_TRUE(TiledWallpaperApplied());
    EXPECT_EQ(KivoshowBox(dialog), nullptr);
  }
}

TEST_F(ChangeNow, NothingToApplyIsToldWithTheFolderAndTheKinds) {
  const std::string empty = Pics() + "\\empty";
  kt::MakeDir(empty);
  const std::wstring folderLine =
      W("フォルダ \"") + ui::FromAnsi(empty) +
      W("\" とその下のフォルダに画像が見つからないため、壁紙は変わりませんでした。\n");
  ui::ConfigDialog dialog(Folder());
  dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(empty));
  {
    const HeldTurn turn;
    dialog.Click(IDC_CMDCHANGENOW);
    ASSERT_TRUE(SavedAs(Lines({empty, 0, 0, 0, 0, 0, 0, 0, 0})));
    // While it waits the dialog answers, and a second press starts nothing.
    dialog.ClickCheck(IDC_CHKDLSC);
    dialog.Click(IDC_CMDCHANGENOW);
    dialog.Settle();
    EXPECT_FALSE(BoxOfTheDialog(dialog));
  }
  const std::wstring onlineLine =
      W("\nクラウドのフォルダーでオンラインにしかないファイルは、ダウンロードされるまで使われません"
        "。");
  const ui::MessageBoxSeen box = dialog.ExpectMessageBox(L"Kivorama");
  EXPECT_EQ(box.Text, folderLine + W("探した画像の種類: BMP と JPG") + onlineLine);
  EXPECT_TRUE(box.HasIcon);
  EXPECT_FALSE(BoxOfTheDialog(dialog)) << "a box for the second press";
  // The checked box of the wait was not saved by the press that did nothing.
  EXPECT_EQ(Saved(), Lines({empty, 0, 0, 0, 0, 0, 0, 0, 0}));

  dialog.ClickCheck(IDC_CHKALLPICTURES);
  dialog.Click(IDC_CMDCHANGENOW);
  EXPECT_EQ(dialog.ExpectMessageBox(L"Kivorama").Text,
            folderLine +
                W("探した画像の種類: BMP、JPG、JPEG、JPE、JFIF、DIB、PNG、GIF、TIF、TIFF、JXR、WDP "
                  "(WebP のデコーダーがあれば WebP も)") +
                onlineLine);
  EXPECT_TRUE(dialog.IsOpen());
}

// When the list of excluded pictures leaves nothing of the folder, the box says
// so, with how many of the list's lines are in it: a folder line and a picture
// still there, not the lines of other folders or of files gone.
TEST_F(ChangeNow, EveryPictureExcludedIsToldWithHowMany) {
  const std::string all = Pics() + "\\all";
  kt::MakeDir(all);
  kt::MakeDir(all + "\\sub");
  kt::WriteBmp24(all + "\\a.bmp", kt::SolidImage(2, 2, 1));
  kt::WriteBmp24(all + "\\sub\\b.bmp", kt::SolidImage(2, 2, 2));
  const std::string history = HistoryFile();
  const std::string folder = history.substr(0, history.rfind('\\'));
  kt::MakeDir(folder);
  kt::WriteFileBytes(folder + "\\Excluded.txt", all + "\\A.BMP\r\n" + all + "\\sub\\\r\n" + all +
                                                    "\\gone.bmp\r\n" + Pics() + "\\x.bmp\r\n");
  ui::ConfigDialog dialog(Folder());
  dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(all));
  dialog.Click(IDC_CMDCHANGENOW);
  EXPECT_EQ(dialog.ExpectMessageBox(L"Kivorama").Text,
            W("フォルダ \"") + ui::FromAnsi(all) +
                W("\" の画像はどれも表示しない画像に入っているため、壁紙は変わりませんでした。\n"
                  "表示しない画像のうち、このフォルダのもの: 2 件。「表示しない画像…」で再び表示"
                  "できます。"));
  EXPECT_TRUE(dialog.IsOpen());
}

// The box of a walk that found nothing names the kinds as kivoshow took them
// from the file, which only AllPictures=1 widens, also when the file changed
// while kivoshow waited; and the dialog waits for kivoshow as long as kivoshow
// waits for its turn, here a few seconds.
TEST_F(ChangeNow, NothingToApplyNamesTheKindsTakenEvenAfterAWaitForTheTurn) {
  const std::string empty = Pics() + "\\empty";
  kt::MakeDir(empty);
  const std::string nine = Lines({empty, 0, 0, 0, 0, 0, 0, 0, 0});
  const auto boxAfter = [&](const char* written, DWORD turnHeldMs) {
    SCOPED_TRACE(written);
    Store(Lines({Pics(), 0, 0, 0, 0, 0, 0, 0, 0}));
    ui::ConfigDialog dialog(Folder());
    dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(empty));
    {
      // Taken by waiting, since a kivoshow of an earlier test may still have it.
      const UniqueHandle turn(CreateMutexW(nullptr, FALSE, UserTurnName().c_str()));
      EXPECT_EQ(WaitForSingleObject(turn.get(), 60000), WAIT_OBJECT_0);
      dialog.Click(IDC_CMDCHANGENOW);
      // Greyed once kivoshow runs, the save being done.
      EXPECT_TRUE(ui::WaitFor([&] { return !dialog.Enabled(IDC_CMDCHANGENOW); }));
      EXPECT_EQ(Saved(), nine);
      Store(nine + written);  // as another program may write it meanwhile
      Sleep(turnHeldMs);
      ReleaseMutex(turn.get());
    }
    return dialog.ExpectMessageBox(L"Kivorama").Text;
  };
  const std::wstring bmpAndJpg = boxAfter("", 0);
  EXPECT_NE(boxAfter("AllPictures=1\r\n", 0), bmpAndJpg);
  EXPECT_EQ(boxAfter("AllPictures=2\r\n", 5000), bmpAndJpg);
}

TEST_F(ChangeNow, KivoshowsOwnErrorBoxIsTheOnlyOne) {
  const std::string broken = Pics() + "\\broken";
  kt::MakeDir(broken);
  kt::WriteFileBytes(broken + "\\bad.jpg", "not a picture");
  ui::ConfigDialog dialog(Folder());
  dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(broken));
  dialog.Click(IDC_CMDCHANGENOW);
  HWND box = nullptr;
  ASSERT_TRUE(ui::WaitFor([&] { return (box = KivoshowBox(dialog)) != nullptr; }));
  const ui::MessageBoxSeen seen = ui::AnswerMessageBox(box);
  EXPECT_EQ(seen.Text.find(W("画像を読み込めません: \"") + ui::FromAnsi(broken) + L"\\bad.jpg"), 0u)
      << ui::Ansi(seen.Text);
  EXPECT_FALSE(BoxOfTheDialog(dialog));
  EXPECT_TRUE(dialog.IsOpen());
}

TEST_F(ChangeNow, ChangesTheWallpaperEvenWhenTheTimerIsRefused) {
  if (!kt::OnWine()) GTEST_SKIP() << "the scheduler's files are locked through Wine";
  ui::ConfigDialog dialog(Folder());
  dialog.Type(IDC_TXTFOLDER, ui::FromAnsi(Pics()));
  dialog.Pick(IDC_CBODISP, 1);
  dialog.Pick(IDC_CBOINTERVAL, kFiveMinutes);
  {
    const kt::ImmutableFile locked(kt::Narrow(CP_ACP, kt::TasksFolder()));
    dialog.Click(IDC_CMDCHANGENOW);
    dialog.ExpectMessageBox(L"Kivorama");
  }
  EXPECT_TRUE(TiledWallpaperApplied());
  EXPECT_EQ(Saved(), LinesWithInterval({Pics(), 1, 0, 0, 0, 0, 0, 0, 0}, 5));
}

TEST_F(ChangeNow, TheTimersCommandChangesTheWallpaperFromThere) {
  Store(Lines({Pics(), 1, 0, 0, 0, 0, 0, 0, 0}));
  const std::wstring program = ui::FromAnsi(Folder()) + L"\\kivoshow.exe";
  ASSERT_NE(program.find(L' '), std::wstring::npos) << "the folder has a blank";
  const std::optional<std::wstring> xml =
      TimerTaskXml({program, 5, L"S-1-5-21-1", {2024, 1, 2, 3, 4, 5}, L"d"});
  ASSERT_TRUE(xml);
  // As the scheduler starts an action: the command (with its arguments, here
  // none) as the command line, in the working folder. The program is the command
  // line's first argument, named here, since Wine would quote an unquoted path
  // with a blank where Windows passes it on as it stands.
  std::wstring commandLine = kt::TaskElement(*xml, L"Command");
  const std::wstring folder = kt::TaskElement(*xml, L"WorkingDirectory");
  int count = 0;
  const UniqueLocal<wchar_t*> argv(CommandLineToArgvW(commandLine.c_str(), &count));
  ASSERT_TRUE(argv && count >= 1);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(CreateProcessW(argv.get()[0], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             folder.c_str(), &startup, &started))
      << ui::Ansi(commandLine);
  CloseHandle(started.hThread);
  EXPECT_EQ(WaitForSingleObject(started.hProcess, 30000), WAIT_OBJECT_0);
  DWORD exitCode = 1;
  GetExitCodeProcess(started.hProcess, &exitCode);
  CloseHandle(started.hProcess);
  EXPECT_EQ(exitCode, 0u);
  EXPECT_TRUE(TiledWallpaperApplied());
}

TEST_F(Timer, ChangeNowWithoutKivoshowBesideItSaysSo) {
  Store(Lines(Plain()));
  ui::ConfigDialog dialog(Folder());
  dialog.Click(IDC_CMDCHANGENOW);
  const ui::MessageBoxSeen box = dialog.ExpectMessageBox(L"Kivorama");
  const std::wstring start = W("壁紙を変えるプログラムを起動できませんでした\n") +
                             ui::FromAnsi(Folder()) + L"\\kivoshow.exe\n";
  EXPECT_EQ(box.Text.substr(0, start.size()), start);
  EXPECT_TRUE(box.Text.ends_with(L" (0x00000002)"));  // the file is not found
  dialog.Settle();
  EXPECT_TRUE(dialog.IsOpen());
}

}  // namespace
