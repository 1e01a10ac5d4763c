// The integer of a registry text, decimal texts, section names and layouts.
#include <gtest/gtest.h>

#include "DesktopRules.h"
#include "WpConfig.h"

// A desktop value as a mode: the value when it parses, else 0, the system's default.
TEST(ParseRegInteger, AcceptsSignedDecimalWithBlanksAround) {
  // The whole text must be one signed 32-bit decimal number, with spaces or tabs only around it;
  // nullopt marks a text that is not. "2147483648" is one past the largest value and must be
  // refused, not wrapped to a negative number. "0x10" is refused whole, not read as the 0 before
  // the x.
  const struct {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"0", 0},
      {"1", 1},
      {" 1 ", 1},
      {"\t2\t", 2},
      {"6", 6},
      {"10", 10},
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
      {"tiled", std::nullopt},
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
    // A text that does not parse becomes 0, so "0" and "abc" look the same here; only
    // ParseRegInteger tells them apart.
    EXPECT_EQ(DesktopValueToInt(c.text), c.value.value_or(0)) << '"' << c.text << '"';
  }
}

// Only 6, 10 and 22 are translated. The other values listed pass through unchanged, so -6 must not
// be taken for 6.
TEST(DefaultModeFromDesktop, FillFillsAndTheOtherProportionalLayoutsKeepProportions) {
  const struct {
    int32_t desktop, mode;
  } cases[] = {
      {6, wpStretchAspect},
      {10, wpFill},
      {22, wpStretchAspect},
      {0, 0},
      {1, 1},
      {2, 2},
      {3, 3},
      {4, 4},
      {5, 5},
      {7, 7},
      {11, 11},
      {21, 21},
      {-6, -6},
      {-10, -10},
  };
  for (const auto& c : cases) EXPECT_EQ(DefaultModeFromDesktop(c.desktop), c.mode) << c.desktop;
}

TEST(DecimalText, HasNoBlanksOrLeadingZeros) {
  EXPECT_EQ(DecimalText(0), "0");
  EXPECT_EQ(DecimalText(3), "3");
  EXPECT_EQ(DecimalText(-1), "-1");
  // INT32_MIN has no positive counterpart in 32 bits: a conversion that negates first and then
  // takes the digits would overflow.
  EXPECT_EQ(DecimalText(INT32_MIN), "-2147483648");
  EXPECT_EQ(DecimalText(INT32_MAX), "2147483647");
}

TEST(SectionNameFrom, UsesNameBeforeFirstNulOrTitle) {
  using namespace std::string_literals;
  // The s suffix keeps the NULs in the string. A plain literal would end at the first one and look
  // like the case below that has no NUL at all.
  EXPECT_EQ(SectionNameFrom(true, "user1\0\0\0"s), "user1");
  EXPECT_EQ(SectionNameFrom(true, "a\0b\0"s), "a");
  EXPECT_EQ(SectionNameFrom(true, "\0\0\0"s), "Kivorama");    // empty name
  EXPECT_EQ(SectionNameFrom(false, "user1\0"s), "Kivorama");  // failed call
  EXPECT_EQ(SectionNameFrom(true, "abc"s), "Kivorama");       // no NUL at all
  // The second byte, 0x5C, is also the code of a backslash, yet the name must come back byte for
  // byte.
  EXPECT_EQ(SectionNameFrom(true, "\x95\x5c\x8e\x9a\0"s), "\x95\x5c\x8e\x9a");
}

TEST(LayoutForMode, MapsOnlyTiledAndStretched) {
  const struct {
    int32_t mode;
    std::string tile, style;
  } cases[] = {{0, "0", "0"}, {1, "1", "0"}, {2, "0", "2"}, {3, "0", "0"},
               {4, "0", "0"}, {7, "0", "0"}, {-1, "0", "0"}};
  // Both texts are set for each mode, so a mode that is neither 1 nor 2 gives "0" twice instead of
  // empty texts.
  for (const auto& c : cases) {
    const DesktopLayout layout = LayoutForMode(c.mode);
    EXPECT_EQ(layout.TileWallpaper, c.tile) << c.mode;
    EXPECT_EQ(layout.WallpaperStyle, c.style) << c.mode;
  }
}

TEST(RegTextFromBuffer, CutsTheTerminatingNul) {
  using namespace std::string_literals;
  // Eight characters and four NULs make 12 bytes. The length passed counts the terminating NUL, so
  // 9 yields eight characters and 1 yields none.
  const std::string buffer = "C:\\a.bmp\0\0\0\0"s;
  EXPECT_EQ(RegTextFromBuffer(buffer, 9), "C:\\a.bmp");
  EXPECT_EQ(RegTextFromBuffer(buffer, 1), "");
  EXPECT_EQ(RegTextFromBuffer(buffer, 0), "");
  EXPECT_EQ(RegTextFromBuffer(buffer, 99), "");  // longer than the buffer
}

TEST(SettingsWrites, NineKeysInOrderThenTheAdditionsWhenSet) {
  using T = std::optional<std::string>;
  const WpConfig record{"C:\\pics", 3, 1, 0, -1, 4, 2, 1, 0, 0, 0};
  const std::vector<std::pair<std::string, T>> nine = {
      {"Folder", "C:\\pics"}, {"Disp", "3"},    {"Rule", "1"},
      {"Small", "0"},         {"Middle", "-1"}, {"Big", "4"},
      {"Bigger", "2"},        {"DLSC", "1"},    {"AutoDesktopColor", "0"}};
  // nullopt stands for a key to remove. A negative number is still written, as -5 shows for
  // Interval.
  const struct {
    int32_t interval, allPictures, screens, shuffle;
    std::string darkFolder;
    T intervalText, allPicturesText, screensText, shuffleText, darkFolderText;
  } cases[] = {
      {0, 0, 0, 0, "", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {30, 1, 2, 1, "D:\\night", "30", "1", "2", "1", "D:\\night"},
      // only exactly 1 counts as set; only an empty folder text is none
      {-5, 2, 1, 2, " ", "-5", std::nullopt, "1", "2", " "},
      // kept as stored, like Interval
      {0, -1, -1, -7, "", std::nullopt, std::nullopt, "-1", "-7", std::nullopt},
  };
  for (const auto& c : cases) {
    WpConfig withAdditions = record;
    withAdditions.Interval = c.interval;
    withAdditions.AllPictures = c.allPictures;
    withAdditions.Screens = c.screens;
    withAdditions.Shuffle = c.shuffle;
    withAdditions.DarkFolder = c.darkFolder;
    std::vector<std::pair<std::string, T>> written;
    for (const SettingWrite& w : SettingsWrites(withAdditions)) written.emplace_back(w.Key, w.Text);
    // The five additions are expected in each case, those without a value as nullopt: a setting
    // that is off is handed on as a removal, not left out.
    auto expected = nine;
    expected.emplace_back("Interval", c.intervalText);
    expected.emplace_back("AllPictures", c.allPicturesText);
    expected.emplace_back("Screens", c.screensText);
    expected.emplace_back("Shuffle", c.shuffleText);
    expected.emplace_back("DarkFolder", c.darkFolderText);
    EXPECT_EQ(written, expected) << c.interval << " " << c.allPictures << " " << c.shuffle;
  }
}

TEST(ScreensChoice, OneTwoAndThreeAskForSeveralMonitors) {
  const struct {
    int32_t stored, choice;
    bool across;
  } cases[] = {{0, 0, false},  {1, 1, false},         {2, 2, false},   {3, 0, true},
               {-1, 0, false}, {INT32_MIN, 0, false}, {258, 0, false}, {259, 0, false}};
  // A stored 3 gives the choice 0, and only SpansAllScreens tells it from a real 0. 258 and 259
  // are 256 + 2 and 256 + 3, so a value cut down to one byte would wrongly pass for 2 or 3.
  for (const auto& c : cases) {
    EXPECT_EQ(ScreensChoice(c.stored), c.choice) << c.stored;
    EXPECT_EQ(SpansAllScreens(c.stored), c.across) << c.stored;
  }
}

TEST(WriteSettings, TriesEveryKeyAndReportsAFailedWrite) {
  const std::vector<SettingWrite> writes = {
      {"A", "1"}, {"B", "2"}, {"Gone", std::nullopt}, {"C", "3"}};
  // The writer fails once, at each place in turn.
  for (size_t failing = 0; failing < writes.size(); ++failing) {
    std::vector<std::string> tried;
    // The key is recorded before the comparison, so tried.size() - 1 is the index of the write at
    // hand. With failing at 1, "B" fails and the two writes after it must still be tried.
    const bool ok = WriteSettings(writes, [&](const SettingWrite& w) {
      tried.emplace_back(w.Key);
      return tried.size() - 1 != failing;
    });
    EXPECT_EQ(tried, (std::vector<std::string>{"A", "B", "Gone", "C"})) << failing;
    // Removing a key that was not there is no failure.
    EXPECT_EQ(ok, writes[failing].Text == std::nullopt) << failing;
  }
  EXPECT_TRUE(WriteSettings(writes, [](const SettingWrite&) { return true; }));
}
