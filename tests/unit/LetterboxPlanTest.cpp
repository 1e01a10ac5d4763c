// The letterboxed canvas: the screen's proportions around the unscaled picture.
#include <gtest/gtest.h>

#include "LetterboxPlan.h"

TEST(PlanStretchAspect, GrowsOneSideToTheScreensProportions) {
  const struct {
    int32_t w, h, screenW, screenH;
    LetterboxPlan plan;
  } cases[] = {
      {800, 600, 1024, 768, {800, 600, 0, 0}},
      {1024, 768, 1024, 768, {1024, 768, 0, 0}},
      {1000, 500, 1024, 768, {1000, 750, 0, 125}},
      // 1333.33... rounds down; the odd free space leaves the extra column on the right.
      {500, 1000, 1024, 768, {1333, 1000, 416, 0}},
      {1280, 640, 1024, 768, {1280, 960, 0, 160}},
      // 768 exactly > 767: one row of bar at the bottom only.
      {1024, 767, 1024, 768, {1024, 768, 0, 0}},
      // 2.666... rounds up to 3.
      {1, 2, 1024, 768, {3, 2, 1, 0}},
      {12000, 1500, 1024, 768, {12000, 9000, 0, 3750}},
      {6000, 4000, 1024, 768, {6000, 4500, 0, 250}},
      {1, 1, 1920, 1080, {2, 1, 0, 0}},  // 1.777... rounds to 2
      // Exact proportions on an odd screen: no bars, whatever the rounding.
      {2046, 1534, 1023, 767, {2046, 1534, 0, 0}},
      {896, 525, 1024, 600, {896, 525, 0, 0}},  // a ratio with no exact binary form
      {1, 1, 1000, 400, {3, 1, 1, 0}},          // 2.5 exactly: halfway rounds up
  };
  for (const auto& c : cases) {
    const auto plan = PlanStretchAspect(c.w, c.h, c.screenW, c.screenH);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->Width, c.plan.Width) << c.w << 'x' << c.h;
    EXPECT_EQ(plan->Height, c.plan.Height) << c.w << 'x' << c.h;
    EXPECT_EQ(plan->X, c.plan.X) << c.w << 'x' << c.h;
    EXPECT_EQ(plan->Y, c.plan.Y) << c.w << 'x' << c.h;
  }
}

TEST(PlanStretchAspect, PictureWithoutPixelsLeavesTheCanvasAlone) {
  EXPECT_FALSE(PlanStretchAspect(0, 100, 1024, 768));
  EXPECT_FALSE(PlanStretchAspect(100, 0, 1024, 768));
}

TEST(PlanStretchAspect, SideBeyondThirtyTwoBitsIsHeldAtTheLimit) {
  const auto plan = PlanStretchAspect(1, INT32_MAX, 1024, 768);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->Width, INT32_MAX);
  EXPECT_EQ(plan->Height, INT32_MAX);
  EXPECT_EQ(plan->X, (INT32_MAX - 1) / 2);
}
