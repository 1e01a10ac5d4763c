// The runner's pure rules: argument text, file-type test, seed, draws, temporary files.
#include <gtest/gtest.h>

#include "RunnerRules.h"

TEST(ArgumentText, FollowsProgramNameAndBlanksUnchanged) {
  const struct {
    const char* commandLine;
    const char* argument;
  } cases[] = {
      {"kivoshow.exe", ""},
      {"kivoshow.exe   ", ""},
      {"kivoshow.exe C:\\pics\\a.jpg", "C:\\pics\\a.jpg"},
      {"kivoshow.exe \t C:\\a.jpg ", "C:\\a.jpg "},
      {"\"C:\\Program Files\\K\\kivoshow.exe\" C:\\a b.jpg", "C:\\a b.jpg"},
      {"\"C:\\K\\kivoshow.exe\" \"C:\\a.jpg\"", "\"C:\\a.jpg\""},
      {"\"unterminated", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ArgumentText(c.commandLine), c.argument) << c.commandLine;
  }
}

TEST(IsImageFile, ComparesWholeTextAfterLastDot) {
  // What each path counts as with the spec's rule, and with every picture kind.
  const struct {
    const char* path;
    bool image;
    bool withAll;
  } cases[] = {
      {"a.JPG", true, true},
      {"a.jpg", true, true},
      {"B.Bmp", true, true},
      {".bmp", true, true},
      {"C:\\pics\\a.jpg", true, true},
      {"C:\\x.y\\a.bmp", true, true},
      {"a.jpeg", false, true},
      {"a.JPE", false, true},
      {"a.jfif", false, true},
      {"a.dib", false, true},
      {"a.Png", false, true},
      {"a.gif", false, true},
      {"a.tif", false, true},
      {"a.TIFF", false, true},
      {"a.jxr", false, true},
      {"a.wdp", false, true},
      {"a.ico", false, false},
      {"a.cur", false, false},
      {"a.dds", false, false},
      {"a.png.txt", false, false},
      {"a.pngx", false, false},
      {"a.", false, false},
      {"a", false, false},
      {"a.b", false, false},
      {"a.jp", false, false},
      {"C:\\x.jpg\\readme", false, false},
      {"a.jpg ", false, false},
      {"\"C:\\a.jpg\"", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsImageFile(c.path, false), c.image) << c.path;
    EXPECT_EQ(IsImageFile(c.path, true), c.withAll) << c.path;
  }
}

TEST(EndsWith, ComparesTheUpperCasedTailWithTheSuffixAsGiven) {
  const struct {
    const char* text;
    const char* suffix;
    bool ends;
  } cases[] = {
      {"C:\\pics\\.", ".", true},
      {"C:\\pics\\..", "..", true},
      {"C:\\pics\\..", ".", true},
      {"C:\\pics\\a.", "..", false},
      {"C:\\pics\\a", ".", false},
      {".", "..", false},
      {"", ".", false},
      {"x.bmp", "BMP", true},
      {"x.bmp", "bmp", false},
      {"x.BMP", "bmp", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EndsWith(c.text, c.suffix), c.ends) << c.text << " / " << c.suffix;
  }
}

TEST(CutAtNul, KeepsTheTextBeforeTheFirstNul) {
  using namespace std::string_view_literals;
  EXPECT_EQ(CutAtNul("a.jpg\0junk\0"sv), "a.jpg");
  EXPECT_EQ(CutAtNul("\0a"sv), "");
  EXPECT_EQ(CutAtNul("a.jpg"sv), "a.jpg");
}

TEST(ReachableName, TakesTheShortNameWhereTheCodePageLostCharacters) {
  const struct {
    const char* name;
    const char* shortName;
    std::optional<std::string_view> reachable;
  } cases[] = {
      {"a.jpg", "", "a.jpg"},
      {"long picture name.jpg", "LONGPI~1.JPG", "long picture name.jpg"},
      {"\x8a\x47.bmp", "", "\x8a\x47.bmp"},  // "絵.bmp" in code page 932 is whole
      {"??.jpg", "__~~~Z4B.JPG", "__~~~Z4B.JPG"},
      {"a?b", "AB~1", "AB~1"},  // a folder alike
      {"??.jpg", "", std::nullopt},
      {"??.jpg", "?~1.JPG", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReachableName(c.name, c.shortName), c.reachable) << c.name;
  }
}

TEST(SeedFromClock, JoinsTheClockFieldsAndAddsTheTickRemainder) {
  EXPECT_EQ(ClockNumber(5, 3, 9, 14), 53914);
  EXPECT_EQ(ClockNumber(59, 59, 23, 31), 59592331);
  EXPECT_EQ(ClockNumber(0, 0, 0, 1), 1);
  EXPECT_EQ(ClockNumber(10, 0, 5, 20), 100520);

  EXPECT_EQ(SeedFromClock(123, 0, 0, 0, 1), 124);
  EXPECT_EQ(SeedFromClock(12345678, 5, 3, 9, 14), 2345678 + 53914);
  EXPECT_EQ(SeedFromClock(2147483647u, 59, 59, 23, 31), 7483647 + 59592331);
  // Above 2^31-1 the tick count is negative; its remainder keeps the sign.
  EXPECT_EQ(SeedFromClock(2147483648u, 0, 0, 0, 1), -7483648 + 1);
  EXPECT_EQ(SeedFromClock(4294967295u, 0, 0, 0, 1), -1 + 1);
  EXPECT_EQ(SeedFromClock(4290000000u, 0, 0, 0, 1), -4967296 + 1);
}

TEST(Random, DrawsLieInUnitIntervalAndRepeatForASeed) {
  for (int32_t seed : {0, 1, -1, 59592331, INT32_MIN, INT32_MAX}) {
    Random a, b;
    a.Seed(seed);
    b.Seed(seed);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
      const double r = a.Next();
      ASSERT_GE(r, 0.0);
      ASSERT_LT(r, 1.0);
      ASSERT_EQ(r, b.Next());
      sum += r;
    }
    EXPECT_NEAR(sum / 10000, 0.5, 0.02) << seed;
  }
  Random c, d;
  c.Seed(1000);
  d.Seed(1001);
  EXPECT_NE(c.Next(), d.Next());
}

TEST(DrawIndex, IsFloorOfDrawTimesCountWithinRange) {
  EXPECT_EQ(DrawIndex(0.0, 1), 0);
  EXPECT_EQ(DrawIndex(0.999999, 1), 0);
  EXPECT_EQ(DrawIndex(0.5, 10), 5);
  EXPECT_EQ(DrawIndex(0.49999, 10), 4);
  const double largest = 1.0 - 1.0 / 9007199254740992.0;
  for (int32_t n : {1, 2, 3, 7, 1000, 32766}) EXPECT_EQ(DrawIndex(largest, n), n - 1) << n;
}

TEST(PickTempFiles, FollowsTheRotationTable) {
  const struct {
    bool f1, f2;
    const char* next;
    const char* previous;
  } cases[] = {
      {true, true, "F2", "F1"},
      {true, false, "F2", "F1"},
      {false, true, "F1", "F2"},
      {false, false, "F1", ""},
  };
  for (const auto& c : cases) {
    const TempFiles files = PickTempFiles("F1", "F2", c.f1, c.f2);
    EXPECT_EQ(files.Next, c.next) << c.f1 << c.f2;
    EXPECT_EQ(files.Previous, c.previous) << c.f1 << c.f2;
  }
}
