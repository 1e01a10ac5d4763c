// kivoshow on a shared desktop: runs started together take turns, and its error
// box reads in Japanese whatever the code page.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "KivoshowFixture.h"

namespace {

// The turn that every kivoshow run of the session waits for.
constexpr const wchar_t* kTurnName = L"Local\\Kivorama.kivoshow";

using Turns = kt::KivoshowTest;

TEST_F(Turns, RunsStartedTogetherAllSucceedAndLeaveOneWallpaper) {
  constexpr int kRuns = 6;
  std::vector<std::string> pictures;
  std::vector<kt::Image> images;
  for (int i = 0; i < kRuns; ++i) {
    images.push_back(kt::SolidImage(1600 + i, 1200, 0x102030 * (i + 1)));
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
  HANDLE keep = CreateMutexW(nullptr, FALSE, kTurnName);
  ASSERT_NE(keep, nullptr);
  std::thread([] {
    HANDLE turn = CreateMutexW(nullptr, FALSE, kTurnName);
    ASSERT_EQ(WaitForSingleObject(turn, 0), WAIT_OBJECT_0);
    CloseHandle(turn);  // the thread ends holding the turn: it is abandoned
  }).join();
  const kt::RunResult result = Run(Picture("a.bmp", kt::DistinctImage(5, 4)));
  CloseHandle(keep);
  EXPECT_EQ(result.ExitCode, 0u);
  EXPECT_TRUE(result.ErrorBoxes.empty());
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Temp1());
}

TEST_F(Turns, ARunKeptWaitingAMinuteChangesNothing) {
  const std::string picture = Picture("a.bmp", kt::DistinctImage(5, 4));
  const kt::DesktopValues before = kt::ReadDesktop();
  HANDLE turn = CreateMutexW(nullptr, TRUE, kTurnName);
  ASSERT_NE(turn, nullptr);
  const kt::RunResult result = Run(picture);
  ReleaseMutex(turn);
  CloseHandle(turn);
  EXPECT_EQ(result.ExitCode, 1u);
  ASSERT_EQ(result.ErrorBoxes.size(), 1u);
  EXPECT_EQ(result.ErrorBoxes[0], "ほかの kivoshow がまだ動いているため、壁紙を変えませんでした");
  ExpectNothingChanged(before);
}

// Run by ctest under code page 932 and under 1252: the box is wide either way.
TEST_F(Turns, TheErrorBoxIsJapaneseAndNamesThePath) {
  const std::string missing = pictures_ / "missing.jpg";
  const kt::RunResult result = Run(missing);
  EXPECT_EQ(result.ExitCode, 1u);
  ASSERT_EQ(result.ErrorBoxes.size(), 1u);
  const std::string& text = result.ErrorBoxes[0];
  const std::string first = "画像を読み込めません: \"" + missing + "\"\n";
  EXPECT_EQ(text.substr(0, first.size()), first) << text;
  EXPECT_NE(text.find("(0x"), std::string::npos) << text;
}

}  // namespace
