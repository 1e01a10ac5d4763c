// kivoshow on a shared desktop: runs started together take turns, and its error
// box reads in the user's UI language whatever the code page.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <sddl.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "KivoError.h"
#include "KivoshowFixture.h"
#include "RunTurn.h"
#include "TurnNames.h"
#include "WinHandles.h"
#include "kivoshow-rc.h"

namespace {

using Turns = kt::KivoshowTest;

TEST_F(Turns, RunsStartedTogetherAllSucceedAndLeaveOneWallpaper) {
  constexpr int kRuns = 6;
  std::vector<std::string> pictures;
  std::vector<kt::Image> images;
  for (int i = 0; i < kRuns; ++i) {
    images.push_back(kt::SolidImage(600 + i, 400, 0x102030 * (i + 1)));
    pictures.push_back(Picture(std::to_string(i) + ".bmp", images.back()));
  }
  std::vector<kt::RunResult> results(kRuns);
  std::vector<std::thread> runs;
  for (int i = 0; i < kRuns; ++i) {
    runs.emplace_back([&, i] { results[i] = Run(pictures[i]); });
  }
  for (std::thread& run : runs) run.join();
  for (const kt::RunResult& result : results) {
    EXPECT_EQ(result.ExitCode, 0u);
    EXPECT_TRUE(result.ErrorBoxes.empty()) << result.ErrorBoxes[0];
  }
  // The files rotated run after run: the last run's is the only one left.
  ASSERT_NE(kt::PathExists(Temp1()), kt::PathExists(Temp2()));
  const std::string left = Written();
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), left);
  EXPECT_EQ(kt::ProbeDesktop().Wallpaper, left);
  EXPECT_NE(std::find(images.begin(), images.end(), kt::ReadBmp24(left)), images.end());
}

TEST_F(Turns, ARunThatEndedWithoutGivingBackTheTurnHoldsUpNoOne) {
  // Kept open, so that the turn outlives the thread that takes it.
  UniqueHandle keep(CreateMutexW(nullptr, FALSE, UserTurnName().c_str()));
  ASSERT_NE(keep, nullptr);
  std::thread([] {
    // Closed as the thread ends, holding the turn: it is abandoned.
    const UniqueHandle turn(CreateMutexW(nullptr, FALSE, UserTurnName().c_str()));
    ASSERT_EQ(WaitForSingleObject(turn.get(), 0), WAIT_OBJECT_0);
  }).join();
  const kt::RunResult result = Run(Picture("a.bmp", kt::DistinctImage(5, 4)));
  keep.reset();
  EXPECT_EQ(result.ExitCode, 0u);
  EXPECT_TRUE(result.ErrorBoxes.empty());
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Temp1());
}

// Another thread holds the turn throughout: the wait ends in the busy error.
TEST(Turn, WaitingPastTheTimeoutIsTheBusyError) {
  const UniqueHandle taken(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const UniqueHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::thread holder([&] {
    const UniqueHandle turn(CreateMutexW(nullptr, TRUE, UserTurnName().c_str()));
    SetEvent(taken.get());
    WaitForSingleObject(done.get(), INFINITE);
    ReleaseMutex(turn.get());
  });
  WaitForSingleObject(taken.get(), INFINITE);
  std::optional<uint32_t> textId;
  try {
    const RunTurn turn(200);
  } catch (const KivoError& error) {
    textId = error.TextId();
  }
  SetEvent(done.get());
  holder.join();
  EXPECT_EQ(textId, std::optional<uint32_t>(IDS_BUSY));
  // Given back, the turn is free again.
  EXPECT_NO_THROW(RunTurn(200));
}

TEST_F(Turns, ARunWaitsForItsTurnBeforeChangingAnything) {
  const kt::Image image = kt::DistinctImage(5, 4);
  const std::string picture = Picture("a.bmp", image);
  const kt::DesktopValues before = kt::ReadDesktop();
  UniqueHandle turn(CreateMutexW(nullptr, TRUE, UserTurnName().c_str()));
  ASSERT_NE(turn, nullptr);
  kt::Process run(exe_, picture, {{"TEMP", temp_.Path()}, {"TMP", temp_.Path()}});
  // Still waiting after a second, with nothing written yet.
  EXPECT_EQ(run.Wait(1000), std::nullopt);
  ExpectNothingChanged(before);
  ReleaseMutex(turn.get());
  turn.reset();
  EXPECT_EQ(run.Wait(30000), std::optional<DWORD>(0));
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Temp1());
  EXPECT_EQ(kt::ReadBmp24(Temp1()), image);
}

// A user's turn that the user cannot open, made with rights that leave the user
// out: the run goes on in the session's turn, and waits for that one.
TEST_F(Turns, AUserTurnThatCannotBeOpenedGivesWayToTheSessions) {
  PSECURITY_DESCRIPTOR raw = nullptr;
  ASSERT_TRUE(
      ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:", SDDL_REVISION_1, &raw, nullptr));
  const UniqueLocal<void> none(raw);
  SECURITY_ATTRIBUTES refusing{sizeof(SECURITY_ATTRIBUTES), raw, FALSE};
  const UniqueHandle user(CreateMutexW(&refusing, FALSE, UserTurnName().c_str()));
  ASSERT_NE(user, nullptr);
  {
    const UniqueHandle again(CreateMutexW(nullptr, FALSE, UserTurnName().c_str()));
    ASSERT_EQ(again, nullptr);
    ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  }
  const std::string picture = Picture("a.bmp", kt::DistinctImage(5, 4));
  UniqueHandle session(CreateMutexW(nullptr, TRUE, kSessionTurnName));
  ASSERT_NE(session, nullptr);
  kt::Process run(exe_, picture, {{"TEMP", temp_.Path()}, {"TMP", temp_.Path()}});
  EXPECT_EQ(run.Wait(1000), std::nullopt);
  ReleaseMutex(session.get());
  session.reset();
  EXPECT_EQ(run.Wait(30000), std::optional<DWORD>(0));
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Temp1());
}

// The system's reason for a failure: the text between the line break and the code.
std::string ReasonIn(const std::string& text) {
  const size_t start = text.find('\n'), end = text.rfind(" (0x");
  return start == std::string::npos || end == std::string::npos || end < start
             ? std::string()
             : text.substr(start + 1, end - start - 1);
}

// Run by ctest under code page 932 and, with a Japanese UI language, under 1252:
// the box is wide either way.
TEST_F(Turns, TheErrorBoxIsJapaneseAndNamesThePath) {
  ASSERT_EQ(GetUserDefaultUILanguage(), MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
  const std::string missing = pictures_ / "missing.jpg";
  const kt::RunResult result = Run(missing);
  EXPECT_EQ(result.ExitCode, 1u);
  ASSERT_EQ(result.ErrorBoxes.size(), 1u);
  const std::string& text = result.ErrorBoxes[0];
  const std::string first = "画像を読み込めません: \"" + missing + "\"\n";
  EXPECT_EQ(text.substr(0, first.size()), first) << text;
  EXPECT_NE(text.find("(0x"), std::string::npos) << text;
}

// Run by ctest with an English UI language: every other language gets the English texts.
TEST_F(Turns, TheErrorBoxIsEnglishElsewhereAndNamesThePathAndTheReason) {
  ASSERT_EQ(GetUserDefaultUILanguage(), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  ASSERT_EQ(GetACP(), 1252u);
  const std::string missing = pictures_ / "missing.jpg";
  const kt::RunResult result = Run(missing);
  EXPECT_EQ(result.ExitCode, 1u);
  ASSERT_EQ(result.ErrorBoxes.size(), 1u);
  const std::string& text = result.ErrorBoxes[0];
  const std::string first = "Cannot load the picture: \"" + missing + "\"\n";
  EXPECT_EQ(text.substr(0, first.size()), first) << text;
  EXPECT_NE(ReasonIn(text), "") << text;
}

}  // namespace
