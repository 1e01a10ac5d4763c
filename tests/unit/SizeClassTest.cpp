// The size class of a picture against the screen, and the mode field it selects.
#include <gtest/gtest.h>

#include "SizeClass.h"

// Classes are tried from the smallest up, and one side at or under its threshold is enough: 2000 x
// 256 on 1024 x 768 is szSmall because 256 <= 768 / 3, however wide the picture. szBigger is left
// only when both sides exceed the screen, as with 1025 x 769.
TEST(SizeClassOf, FirstRuleThatHoldsWithEitherSideEnough) {
  const struct {
    int32_t w, h, screenW, screenH;
    SizeClass k;
  } cases[] = {
      // 1024 x 768: thresholds 341/256, 512/384, 1024/768, equality included.
      {341, 600, 1024, 768, szSmall},
      {342, 600, 1024, 768, szMiddle},
      {1024, 200, 1024, 768, szSmall},
      {2000, 256, 1024, 768, szSmall},
      {2000, 257, 1024, 768, szMiddle},
      {1, 1, 1024, 768, szSmall},
      {512, 1000, 1024, 768, szMiddle},
      {1000, 384, 1024, 768, szMiddle},
      {513, 385, 1024, 768, szBig},
      {1024, 768, 1024, 768, szBig},
      {1025, 768, 1024, 768, szBig},
      {2000, 700, 1024, 768, szBig},
      {700, 2000, 1024, 768, szBig},
      {1025, 769, 1024, 768, szBigger},
      {6000, 4000, 1024, 768, szBigger},
      // 1023 x 767: the remainder is dropped, 341/255 and 511/383.
      {341, 700, 1023, 767, szSmall},
      {700, 255, 1023, 767, szSmall},
      {700, 256, 1023, 767, szMiddle},
      {511, 700, 1023, 767, szMiddle},
      {512, 700, 1023, 767, szBig},
      {700, 383, 1023, 767, szMiddle},
      {700, 384, 1023, 767, szBig},
      {1023, 767, 1023, 767, szBig},
      {1024, 768, 1023, 767, szBigger},
  };
  for (const auto& c : cases) {
    // A failed row does not stop the loop, so the streamed sizes tell which rows broke.
    EXPECT_EQ(SizeClassOf(c.w, c.h, c.screenW, c.screenH), c.k)
        << c.w << 'x' << c.h << " on " << c.screenW << 'x' << c.screenH;
  }
}

TEST(ModeForSizeClass, TakesEachClassFieldAsItStands) {
  WpConfig config;
  // Differs from the four class fields, so a fallback to Disp would show up as 9.
  config.Disp = 9;
  config.Small = 3;
  config.Middle = 7;
  // A negative mode must come back unchanged, neither clamped nor replaced by Disp.
  config.Big = -1;
  config.Bigger = 4;
  EXPECT_EQ(ModeForSizeClass(config, szSmall), 3);
  EXPECT_EQ(ModeForSizeClass(config, szMiddle), 7);
  EXPECT_EQ(ModeForSizeClass(config, szBig), -1);
  EXPECT_EQ(ModeForSizeClass(config, szBigger), 4);
}

// Rule is compared with 1, not tested for non-zero: 2 and -1 give Disp's 9, just as 0 does.
TEST(ModeToShow, IsTheClassFieldOnlyWhenTheRuleIsExactlyOne) {
  WpConfig config;
  config.Disp = 9;
  config.Middle = 7;
  const struct {
    int32_t rule;
    int32_t mode;
  } cases[] = {{1, 7}, {0, 9}, {2, 9}, {-1, 9}};
  for (const auto& c : cases) {
    // Only Rule changes between rows; Disp and Middle keep 9 and 7.
    config.Rule = c.rule;
    EXPECT_EQ(ModeToShow(config, szMiddle), c.mode) << "Rule " << c.rule;
  }
}
