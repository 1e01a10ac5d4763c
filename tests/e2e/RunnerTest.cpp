// kivoshow run as a process under wine with its own settings file, temporary
// folder and the real desktop values.
#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "KivoshowFixture.h"

namespace {

using Runner = kt::KivoshowTest;

TEST_F(Runner, TemporaryFilesTakeTurns) {
  const std::string picture = Picture("a.bmp", kt::DistinctImage(4, 3));
  // Neither present: the first name is written and nothing deleted.
  ASSERT_EQ(Run(picture).ExitCode, 0u);
  EXPECT_TRUE(kt::PathExists(Temp1()));
  EXPECT_FALSE(kt::PathExists(Temp2()));
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Temp1());
  EXPECT_EQ(kt::ProbeDesktop().Wallpaper, Temp1());

  // One present: the other is written and the previous one deleted.
  ASSERT_EQ(Run(picture).ExitCode, 0u);
  EXPECT_FALSE(kt::PathExists(Temp1()));
  EXPECT_TRUE(kt::PathExists(Temp2()));
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Temp2());
  EXPECT_EQ(kt::ProbeDesktop().Wallpaper, Temp2());

  ASSERT_EQ(Run(picture).ExitCode, 0u);
  EXPECT_TRUE(kt::PathExists(Temp1()));
  EXPECT_FALSE(kt::PathExists(Temp2()));
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Temp1());

  // Both present: the second is overwritten and the first deleted.
  kt::WriteFileBytes(Temp2(), "stale");
  ASSERT_EQ(Run(picture).ExitCode, 0u);
  EXPECT_FALSE(kt::PathExists(Temp1()));
  EXPECT_EQ(kt::ReadBmp24(Temp2()), kt::DistinctImage(4, 3));
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Temp2());
}

TEST_F(Runner, HiddenOrSystemTemporaryFileCountsAsAbsentAndIsOverwritten) {
  const kt::Image image = kt::DistinctImage(4, 3);
  const std::string picture = Picture("a.bmp", image);
  for (const DWORD attributes : {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM}) {
    kt::WriteFileBytes(Temp1(), "stale");
    ASSERT_TRUE(SetFileAttributesA(Temp1().c_str(), attributes));
    const kt::RunResult result = Run(picture);
    ASSERT_EQ(result.ExitCode, 0u) << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
    EXPECT_FALSE(kt::PathExists(Temp2())) << attributes;
    EXPECT_EQ(kt::ReadBmp24(Temp1()), image) << attributes;
    EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Temp1()) << attributes;
    ASSERT_TRUE(SetFileAttributesA(Temp1().c_str(), FILE_ATTRIBUTE_NORMAL));
    ASSERT_TRUE(DeleteFileA(Temp1().c_str()));
  }
}

TEST_F(Runner, ReadsTheUsersOwnSection) {
  const std::string picture = Picture("a.bmp", kt::SolidImage(2, 2, 0));
  Configure("Disp", "1", "Kivorama");
  Configure("Disp", "2");
  ASSERT_EQ(Run(picture).ExitCode, 0u);
  EXPECT_EQ(kt::GetDesktopValue("WallpaperStyle"), "2");
}

TEST_F(Runner, RecordsTheLayoutOfEachMode) {
  const std::string picture = Picture("a.bmp", kt::SolidImage(2, 2, 255));
  const struct {
    const char* disp;
    const char* tile;
    const char* style;
  } cases[] = {
      {"0", "0", "0"}, {"1", "1", "0"}, {"2", "0", "2"}, {"7", "0", "0"}, {"-1", "0", "0"}};
  for (const auto& c : cases) {
    kt::WriteDesktop({"", "1", "2"});
    Configure("Disp", c.disp);
    ASSERT_EQ(Run(picture).ExitCode, 0u) << c.disp;
    EXPECT_EQ(kt::GetDesktopValue("TileWallpaper"), c.tile) << c.disp;
    EXPECT_EQ(kt::GetDesktopValue("WallpaperStyle"), c.style) << c.disp;
  }
}

TEST_F(Runner, WallpaperBitmapEqualsThePicture) {
  // Odd widths need row padding; the tall picture spans several bands of rows.
  for (const auto& [w, h] : {std::pair{7, 5}, std::pair{1, 1}, std::pair{1501, 2100}}) {
    const kt::Image image = kt::DistinctImage(w, h);
    ASSERT_EQ(Run(Picture("p.bmp", image)).ExitCode, 0u);
    EXPECT_TRUE(kt::ReadBmp24(Written()) == image) << w << 'x' << h;
  }
  const std::string jpeg = pictures_ / "q.JPG";
  const kt::Image decoded = kt::WriteJpeg(jpeg, kt::DistinctImage(33, 17));
  ASSERT_EQ(Run(jpeg).ExitCode, 0u);
  EXPECT_TRUE(kt::ReadBmp24(Written()) == decoded);
}

// Run by ctest with an empty Unix USER, from which wine answers GetUserNameA.
using NoUser = Runner;
TEST_F(NoUser, UsesTheKivoramaSection) {
  char name[256] = {};
  DWORD size = sizeof name;
  ASSERT_FALSE(GetUserNameA(name, &size)) << "run with USER= (empty)";
  const std::string picture = Picture("a.bmp", kt::SolidImage(2, 2, 0));
  Configure("Disp", "1", "Kivorama");
  Configure("Disp", "2", "root");
  ASSERT_EQ(Run(picture).ExitCode, 0u);
  EXPECT_EQ(kt::GetDesktopValue("TileWallpaper"), "1");
}

TEST_F(Runner, BrokenPicturesShowTheErrorBoxAndChangeNothing) {
  const struct {
    const char* name;
    std::optional<std::string> bytes;
  } cases[] = {
      {"missing.jpg", std::nullopt},
      {"empty.bmp", ""},
      {"text.bmp", "this is not a bitmap at all"},
      {"cut.jpg",
       std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20)},
  };
  const kt::DesktopValues before = kt::ReadDesktop();
  for (const auto& c : cases) {
    const std::string path = pictures_ / c.name;
    if (c.bytes) kt::WriteFileBytes(path, *c.bytes);
    const kt::RunResult result = Run(path);
    EXPECT_NE(result.ExitCode, 0u) << c.name;
    ASSERT_EQ(result.ErrorBoxes.size(), 1u) << c.name;
    EXPECT_NE(result.ErrorBoxes[0].find(path), std::string::npos) << result.ErrorBoxes[0];
    ExpectNothingChanged(before);
  }
}

TEST_F(Runner, ArgumentsThatAreNotPicturesDoNothing) {
  const std::string picture = Picture("a.jpg", kt::SolidImage(2, 2, 0));
  kt::WriteFileBytes(pictures_ / "a.txt", "text");
  const kt::DesktopValues before = kt::ReadDesktop();
  for (const std::string& args :
       {pictures_ / "a.txt", "\"" + picture + "\"", picture + " ", pictures_ / "a.jpeg"}) {
    const kt::RunResult result = Run(args);
    EXPECT_EQ(result.ExitCode, 0u) << args;
    EXPECT_TRUE(result.ErrorBoxes.empty()) << args;
    ExpectNothingChanged(before);
  }
}

TEST_F(Runner, WithoutArgumentAppliesAPictureFromTheFolderTree) {
  // "壁紙表\": the trailing backslash goes, the 0x5C byte of "表" stays.
  const std::string folder = pictures_ / "\x95\xc7\x8e\x86\x95\x5c";
  kt::MakeDir(folder);
  kt::MakeDir(folder + "\\sub");
  const kt::Image first = kt::DistinctImage(3, 2), second = kt::SolidImage(2, 2, 0x123456);
  kt::WriteBmp24(folder + "\\a.bmp", first);
  kt::WriteBmp24(folder + "\\sub\\b.BMP", second);
  kt::WriteFileBytes(folder + "\\notes.txt", "text");
  Configure("Folder", folder + "\\");
  for (int run = 0; run < 4; ++run) {
    const kt::RunResult result = Run("");
    ASSERT_EQ(result.ExitCode, 0u) << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
    EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Written());
    const kt::Image wallpaper = kt::ReadBmp24(Written());
    EXPECT_TRUE(wallpaper == first || wallpaper == second) << run;
  }
}

TEST_F(Runner, WithoutArgumentAFolderWithoutPicturesChangesNothing) {
  kt::MakeDir(pictures_ / "empty");
  kt::WriteFileBytes(pictures_ / "notes.txt", "text");
  const kt::DesktopValues before = kt::ReadDesktop();
  for (const std::string& folder : {pictures_ / "missing", pictures_.Path()}) {
    Configure("Folder", folder);
    const kt::RunResult result = Run("");
    EXPECT_EQ(result.ExitCode, 0u) << folder;
    EXPECT_TRUE(result.ErrorBoxes.empty()) << folder;
    ExpectNothingChanged(before);
  }
}

TEST_F(Runner, FailedWriteKeepsRegistryAndPreviousFile) {
  const std::string picture = Picture("a.bmp", kt::SolidImage(3, 3, 0x00FF00));
  ASSERT_EQ(Run(picture).ExitCode, 0u);  // the desktop now shows _TEMPKV1.BMP
  const kt::DesktopValues before = kt::ReadDesktop();
  kt::MakeDir(Temp2());  // the next file cannot be created
  const kt::RunResult result = Run(picture);
  EXPECT_NE(result.ExitCode, 0u);
  ASSERT_EQ(result.ErrorBoxes.size(), 1u);
  EXPECT_NE(result.ErrorBoxes[0].find(Temp2()), std::string::npos) << result.ErrorBoxes[0];
  EXPECT_EQ(kt::ReadDesktop(), before);
  EXPECT_TRUE(kt::PathExists(Temp1()));
}

TEST_F(Runner, PreviousFileThatCannotBeDeletedEndsInTheBoxAfterTheChange) {
  const std::string picture = Picture("a.bmp", kt::SolidImage(3, 3, 0x0000FF));
  ASSERT_EQ(Run(picture).ExitCode, 0u);  // the desktop now shows _TEMPKV1.BMP
  // Held open without delete sharing, as a program showing the picture might hold it.
  const HANDLE held = CreateFileA(Temp1().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const kt::RunResult result = Run(picture);
  EXPECT_EQ(result.ExitCode, 1u);
  ASSERT_EQ(result.ErrorBoxes.size(), 1u);
  EXPECT_EQ(result.ErrorBoxes[0].find("前の壁紙ファイルを削除できません: \"" + Temp1() + "\"\n"),
            0u)
      << result.ErrorBoxes[0];
  // The box came last: the new file is already the wallpaper.
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Temp2());
  EXPECT_EQ(kt::ProbeDesktop().Wallpaper, Temp2());
  EXPECT_EQ(kt::ReadBmp24(Temp2()), kt::SolidImage(3, 3, 0x0000FF));
  CloseHandle(held);
  EXPECT_TRUE(kt::PathExists(Temp1()));
}

TEST_F(Runner, JapaneseFolderUnderCodePage932) {
  ASSERT_EQ(GetACP(), 932u);
  // "壁紙表": the last character's second byte has the backslash's code.
  const std::string folder = pictures_ / "\x95\xc7\x8e\x86\x95\x5c";
  kt::MakeDir(folder);
  const std::string picture = folder + "\\\x8a\x47.bmp";  // "絵.bmp"
  const kt::Image image = kt::DistinctImage(5, 4);
  kt::WriteBmp24(picture, image);
  const kt::RunResult result = Run(picture);
  ASSERT_EQ(result.ExitCode, 0u) << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
  EXPECT_TRUE(kt::ReadBmp24(Temp1()) == image);
}

// A top-level window with a given title that records the notifications
// (WM_WININICHANGE with both parameters 0) it gets, and the wallpaper the
// desktop had at that moment.
class RecordingWindow {
 public:
  explicit RecordingWindow(const char* title) : thread_([this, title] { Loop(title); }) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return started_; });
    if (window_ == nullptr) {
      lock.unlock();
      thread_.join();
      throw std::runtime_error(std::string("cannot create the window ") + title);
    }
  }
  ~RecordingWindow() {
    PostMessageA(window_, WM_CLOSE, 0, 0);
    thread_.join();
  }
  std::vector<std::string> Notifications() {
    std::lock_guard lock(mutex_);
    return wallpapers_;
  }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (msg == WM_WININICHANGE && wParam == 0 && lParam == 0 && self != nullptr) {
      // The sender waits in SendMessage meanwhile, so this is the state it notified in.
      const std::string wallpaper = kt::ProbeDesktop().Wallpaper;
      std::lock_guard lock(self->mutex_);
      self->wallpapers_.push_back(wallpaper);
    }
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(window, msg, wParam, lParam);
  }
  void Loop(const char* title) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "KivoTestRecorder";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA("KivoTestRecorder", title, WS_OVERLAPPEDWINDOW, 0, 0, 10, 10,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    {
      std::lock_guard lock(mutex_);
      window_ = window;
      started_ = true;
    }
    ready_.notify_one();
    if (window == nullptr) return;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  bool started_ = false;
  HWND window_ = nullptr;  // null when it could not be created
  std::vector<std::string> wallpapers_;
  std::thread thread_;
};

TEST_F(Runner, NotifiesTheDlscWindowOnceAfterTheReload) {
  const std::string picture = Picture("a.bmp", kt::SolidImage(2, 2, 0));
  RecordingWindow dlsc("DLSC! for Windows95");
  RecordingWindow similar("DLSC! for Windows98");

  ASSERT_EQ(Run(picture).ExitCode, 0u);  // DLSC off
  EXPECT_TRUE(dlsc.Notifications().empty());
  Configure("DLSC", "2");  // a greyed check box stores 2: still off
  ASSERT_EQ(Run(picture).ExitCode, 0u);
  EXPECT_TRUE(dlsc.Notifications().empty());

  Configure("DLSC", "1");
  ASSERT_EQ(Run(picture).ExitCode, 0u);
  // Once, and only after the system was asked to show the new file.
  EXPECT_EQ(dlsc.Notifications(), std::vector<std::string>{Temp1()});
  EXPECT_TRUE(similar.Notifications().empty());
}

// A window whose thread never takes its messages, until the object goes away.
class UnresponsiveWindow {
 public:
  explicit UnresponsiveWindow(const char* title)
      : stop_(CreateEventA(nullptr, TRUE, FALSE, nullptr)), thread_([this, title] {
          HWND window = CreateWindowA("STATIC", title, WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                      nullptr, nullptr, nullptr);
          created_.set_value(window != nullptr);
          WaitForSingleObject(stop_, INFINITE);
          if (window != nullptr) DestroyWindow(window);
        }) {
    if (!created_.get_future().get()) ADD_FAILURE() << "cannot create the window " << title;
  }
  ~UnresponsiveWindow() {
    SetEvent(stop_);
    thread_.join();
    CloseHandle(stop_);
  }
  UnresponsiveWindow(const UnresponsiveWindow&) = delete;
  UnresponsiveWindow& operator=(const UnresponsiveWindow&) = delete;

 private:
  HANDLE stop_;
  std::promise<bool> created_;
  std::thread thread_;
};

TEST_F(Runner, ADlscWindowThatNeverAnswersHoldsUpNothing) {
  const kt::Image image = kt::DistinctImage(3, 2);
  const std::string picture = Picture("a.bmp", image);
  Configure("DLSC", "1");
  const UnresponsiveWindow hung("DLSC! for Windows95");
  // Not through Run: reading the titles of this process's windows would send
  // the hung one a message too.
  kt::Process run(exe_, picture, {{"TEMP", temp_.Path()}, {"TMP", temp_.Path()}});
  EXPECT_EQ(run.Wait(10000), std::optional<DWORD>(0));
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Temp1());
  EXPECT_EQ(kt::ReadBmp24(Temp1()), image);
}

}  // namespace
