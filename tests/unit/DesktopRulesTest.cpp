// The integer of a registry text, decimal texts, section names and layouts.
#include <gtest/gtest.h>

#include "DesktopRules.h"
#include "WpConfig.h"

TEST(ParseRegInteger, AcceptsSignedDecimalWithBlanksAround) {
  const struct {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"0", 0},
      {"1", 1},
      {" 1 ", 1},
      {"\t2\t", 2},
      {"6", 6},
      {"-1", -1},
      {"+7", 7},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"1a", std::nullopt},
      {"1 2", std::nullopt},
      {"0x10", std::nullopt},
      {"1.5", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"- 1", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseRegInteger(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(DesktopValueToInt, MissingOrMalformedCountsAsZero) {
  EXPECT_EQ(DesktopValueToInt(""), 0);
  EXPECT_EQ(DesktopValueToInt("tiled"), 0);
  EXPECT_EQ(DesktopValueToInt(" 1 "), 1);
  EXPECT_EQ(DesktopValueToInt("10"), 10);
}

TEST(DecimalText, HasNoBlanksOrLeadingZeros) {
  EXPECT_EQ(DecimalText(0), "0");
  EXPECT_EQ(DecimalText(3), "3");
  EXPECT_EQ(DecimalText(-1), "-1");
  EXPECT_EQ(DecimalText(INT32_MIN), "-2147483648");
  EXPECT_EQ(DecimalText(INT32_MAX), "2147483647");
}

TEST(SectionNameFrom, UsesNameBeforeFirstNulOrTitle) {
  using namespace std::string_literals;
  EXPECT_EQ(SectionNameFrom(true, "user1\0\0\0"s), "user1");
  EXPECT_EQ(SectionNameFrom(true, "a\0b\0"s), "a");
  EXPECT_EQ(SectionNameFrom(true, "\0\0\0"s), "Kivorama");    // empty name
  EXPECT_EQ(SectionNameFrom(false, "user1\0"s), "Kivorama");  // failed call
  EXPECT_EQ(SectionNameFrom(true, "abc"s), "Kivorama");       // no NUL at all
  EXPECT_EQ(SectionNameFrom(true, "\x95\x5c\x8e\x9a\0"s), "\x95\x5c\x8e\x9a");
}

TEST(LayoutForMode, MapsOnlyTiledAndStretched) {
  const struct {
    int32_t mode;
    std::string tile, style;
  } cases[] = {{0, "0", "0"}, {1, "1", "0"}, {2, "0", "2"}, {3, "0", "0"},
               {4, "0", "0"}, {7, "0", "0"}, {-1, "0", "0"}};
  for (const auto& c : cases) {
    const DesktopLayout layout = LayoutForMode(c.mode);
    EXPECT_EQ(layout.TileWallpaper, c.tile) << c.mode;
    EXPECT_EQ(layout.WallpaperStyle, c.style) << c.mode;
  }
}

TEST(RegTextFromBuffer, CutsTheTerminatingNul) {
  using namespace std::string_literals;
  const std::string buffer = "C:\\a.bmp\0\0\0\0"s;
  EXPECT_EQ(RegTextFromBuffer(buffer, 9), "C:\\a.bmp");
  EXPECT_EQ(RegTextFromBuffer(buffer, 1), "");
  EXPECT_EQ(RegTextFromBuffer(buffer, 0), "");
  EXPECT_EQ(RegTextFromBuffer(buffer, 99), "");  // longer than the buffer
}
