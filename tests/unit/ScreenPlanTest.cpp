// The bitmap of one screen: where a picture's own bitmap is cut or scaled to the
// screen, Fill's cover and crop, the part it shows and the edge points there.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "EdgeSampling.h"
#include "MemoryPicture.h"
#include "RunnerRules.h"
#include "ScaledRows.h"
#include "ScreenPlan.h"
#include "WpConfig.h"

namespace {

std::string SizeText(int32_t w, int32_t h) {
  return std::to_string(w) + "x" + std::to_string(h);
}

// On 1024 x 768: smaller, equal, wider only (by 7), taller only (by 3), larger
// both ways by odd amounts. Centre keeps the middle, rounded down on the left or
// top; tile keeps the corner; stretch and keep proportions are scaled to the
// screen, the latter inside the letterbox's bars; Fill always covers it.
TEST(PlanForScreen, ALargerBitmapIsCutOrScaledToTheScreen) {
  const std::optional<ScreenPlan> none;
  const struct {
    int32_t mode, w, h;
    std::optional<ScreenPlan> plan;
  } cases[] = {
      {0, 640, 480, none},
      {0, 1024, 768, none},
      {0, 1031, 500, ScreenPlan{1024, 500, 1031, 500, {{3, 0, 1024, 500}, 0, 0}}},
      {0, 800, 771, ScreenPlan{800, 768, 800, 771, {{0, 1, 800, 768}, 0, 0}}},
      {0, 1281, 1027, ScreenPlan{1024, 768, 1281, 1027, {{128, 129, 1024, 768}, 0, 0}}},
      {1, 640, 480, none},
      {1, 1024, 768, none},
      {1, 1031, 500, ScreenPlan{1024, 500, 1031, 500, {{0, 0, 1024, 500}, 0, 0}}},
      {1, 800, 771, ScreenPlan{800, 768, 800, 771, {{0, 0, 800, 768}, 0, 0}}},
      {1, 1281, 1027, ScreenPlan{1024, 768, 1281, 1027, {{0, 0, 1024, 768}, 0, 0}}},
      {2, 640, 480, none},
      {2, 1024, 768, none},
      {2, 1031, 500, ScreenPlan{1024, 768, 1024, 768, {{0, 0, 1024, 768}, 0, 0}}},
      {2, 800, 771, ScreenPlan{1024, 768, 1024, 768, {{0, 0, 1024, 768}, 0, 0}}},
      {2, 1281, 1027, ScreenPlan{1024, 768, 1024, 768, {{0, 0, 1024, 768}, 0, 0}}},
      // The letterbox decides: 1024 x 767 has a 1024 x 768 canvas, which fits;
      // 1000 x 770 has a 1027 x 770 one, which does not.
      {4, 640, 480, none},
      {4, 1024, 767, none},
      {4, 1000, 770, ScreenPlan{1024, 768, 997, 768, {{0, 0, 997, 768}, 13, 0}}},
      // Canvas 1031 x 773, picture at (0, 136): rows 135.1 to 631.9 on the screen.
      {4, 1031, 500, ScreenPlan{1024, 768, 1024, 497, {{0, 0, 1024, 497}, 0, 135}}},
      // Canvas 1028 x 771, picture at (114, 0): columns 113.6 to 910.4.
      {4, 800, 771, ScreenPlan{1024, 768, 796, 768, {{0, 0, 796, 768}, 114, 0}}},
      // Canvas 1369 x 1027, picture at (44, 0): columns 32.9 to 991.1.
      {4, 1281, 1027, ScreenPlan{1024, 768, 958, 768, {{0, 0, 958, 768}, 33, 0}}},
      // Fill: 640 x 480 has the screen's proportions; 1031 x 500 grows to
      // 1583.6 x 768, 800 x 771 to 1024 x 986.9.
      {5, 640, 480, ScreenPlan{1024, 768, 1024, 768, {{0, 0, 1024, 768}, 0, 0}}},
      {5, 1031, 500, ScreenPlan{1024, 768, 1584, 768, {{280, 0, 1024, 768}, 0, 0}}},
      {5, 800, 771, ScreenPlan{1024, 768, 1024, 987, {{0, 109, 1024, 768}, 0, 0}}},
      {5, 100, 50, ScreenPlan{1024, 768, 1536, 768, {{256, 0, 1024, 768}, 0, 0}}},
      // The centred tile is never larger than the screen.
      {3, 1281, 1027, none},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlanForScreen(c.mode, c.w, c.h, 1024, 768), c.plan)
        << "mode " << c.mode << ", " << SizeText(c.w, c.h);
  }
  EXPECT_EQ(PlanForScreen(5, 0, 10, 1024, 768), none);
}

// A value the lists do not carry (Windows' own layouts 6, 10 and 22 saved by an
// earlier version, or a hand edit) is planned as the centre is, at every size.
TEST(PlanForScreen, AModeTheListsDoNotCarryIsCentred) {
  const int32_t sizes[][2] = {{640, 480}, {1024, 768}, {1031, 500}, {800, 771}, {1281, 1027}};
  for (const int32_t mode : {6, 7, 10, 22, -1, 99, INT32_MIN, INT32_MAX}) {
    for (const auto& [w, h] : sizes) {
      EXPECT_EQ(PlanForScreen(mode, w, h, 1024, 768), PlanForScreen(wpCenter, w, h, 1024, 768))
          << "mode " << mode << ", " << SizeText(w, h);
    }
  }
}

// Over many sizes: Fill's picture covers the screen with one side exactly the
// screen's, keeps its proportions to the rounding of the other side, and shows
// its middle; the part shown holds every picture pixel that reaches the screen
// and no more, and the edge points lie on that part's border.
TEST(PlanForScreen, FillCoversTheScreenAndShowsTheMiddle) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int32_t> side(1, 5000), screen(1, 4000);
  for (int i = 0; i < 3000; ++i) {
    const int32_t w = side(random), h = side(random), W = screen(random), H = screen(random);
    SCOPED_TRACE(SizeText(w, h) + " on " + SizeText(W, H));
    const std::optional<ScreenPlan> plan = PlanForScreen(wpFill, w, h, W, H);
    ASSERT_TRUE(plan);
    const int32_t sw = plan->ScaledWidth, sh = plan->ScaledHeight;
    ASSERT_TRUE((sw == W && sh >= H) || (sh == H && sw >= W));
    // The side scaled alike is within half a pixel of the exact scale.
    const double exact = sw == W ? static_cast<double>(h) * W / w : static_cast<double>(w) * H / h;
    ASSERT_LE(std::abs((sw == W ? sh : sw) - exact), 0.5 + 1e-9);
    ASSERT_EQ(plan->Width, W);
    ASSERT_EQ(plan->Height, H);
    const PixelCopy& shown = plan->Shown;
    ASSERT_EQ(shown, (PixelCopy{{(sw - W) / 2, (sh - H) / 2, W, H}, 0, 0}));
    const PixelRect part = FillShownPart(w, h, W, H);
    // Picture column x covers scaled columns [x * sw / w, (x + 1) * sw / w).
    const auto reaches = [](int64_t x, int32_t side, int32_t scaled, int32_t from, int32_t length) {
      return (x + 1) * scaled > int64_t{from} * side && x * scaled < int64_t{from + length} * side;
    };
    ASSERT_TRUE(reaches(part.X, w, sw, shown.Source.X, W));
    ASSERT_TRUE(reaches(part.X + part.Width - 1, w, sw, shown.Source.X, W));
    ASSERT_FALSE(part.X > 0 && reaches(part.X - 1, w, sw, shown.Source.X, W));
    ASSERT_FALSE(part.X + part.Width < w && reaches(part.X + part.Width, w, sw, shown.Source.X, W));
    ASSERT_TRUE(reaches(part.Y, h, sh, shown.Source.Y, H));
    ASSERT_TRUE(reaches(part.Y + part.Height - 1, h, sh, shown.Source.Y, H));
    ASSERT_FALSE(part.Y > 0 && reaches(part.Y - 1, h, sh, shown.Source.Y, H));
    ASSERT_FALSE(part.Y + part.Height < h &&
                 reaches(part.Y + part.Height, h, sh, shown.Source.Y, H));
    const std::vector<SamplePoint> points = EdgeSamplePoints(wpFill, w, h, W, H);
    ASSERT_EQ(points.size(), 124u);
    EXPECT_EQ(points.front(), (SamplePoint{part.X, part.Y}));
    for (const SamplePoint& p : points) {
      ASSERT_TRUE(p.X >= part.X && p.X < part.X + part.Width && p.Y >= part.Y &&
                  p.Y < part.Y + part.Height);
    }
  }
}

TEST(RecordedMode, FillAndKeepProportionsAreRecordedAsStretchAndFillSamplesItsOwn) {
  const struct {
    int32_t mode, recorded, sampled;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 1, 1}, {4, 2, 2}, {5, 2, 5}, {6, 6, 6}};
  for (const auto& c : cases) {
    EXPECT_EQ(RecordedMode(c.mode), c.recorded) << c.mode;
    EXPECT_EQ(SampledMode(c.mode), c.sampled) << c.mode;
  }
}

// Grey levels 0, 80, 160 and 240 across.
int32_t Ramp(int32_t x, int32_t) {
  return x * 80 * 0x010101;
}

// Enlarged, a ramp stays a ramp: output pixel i's centre lies at
// (i + 1/2) * 4 / n - 1/2 source pixels, and its grey is 80 times that, held at
// the outer pixels' own. Blocks of one grey (an area copy) fail it.
TEST(ScaledRows, EnlargingBlendsLinearlyWithoutBlocks) {
  const Source ramp(4, 2, Ramp, 3);
  for (const int32_t n : {5, 8, 16, 37}) {
    const ScaledRows scaled(ramp, n, 3);
    std::vector<uint8_t> row(static_cast<size_t>(n) * 3 * 3);
    scaled.ReadRows({0, 0, n, 3}, static_cast<uint32_t>(n) * 3, row.data());
    for (int32_t i = 0; i < n; ++i) {
      const double centre = (i + 0.5) * 4.0 / n - 0.5;
      const double grey = 80.0 * std::clamp(centre, 0.0, 3.0);
      for (int32_t y = 0; y < 3; ++y) {
        const size_t at = (static_cast<size_t>(y) * n + i) * 3;
        ASSERT_NEAR(row[at], grey, 0.51) << n << " wide, pixel " << i << " of row " << y;
      }
    }
  }
}

// Grey levels 0 to 250 by 10 in a diagonal pattern, different in every pixel's
// neighbourhood.
int32_t Diagonals(int32_t x, int32_t y) {
  return ((x * 7 + y * 3) % 26) * 10 * 0x010101;
}

// A part of a scaled picture is the same pixels as that part of the whole
// scaled picture, shrinking, enlarging and both at once; and a part of a
// picture scaled far past any bitmap can be read, since only it is planned.
TEST(ScaledRows, APartIsThatPartOfTheWholeScaledPicture) {
  const Source source(37, 23, Diagonals, 3);
  const struct {
    int32_t width, height;
    PixelRect part;
  } cases[] = {
      {20, 11, {3, 2, 12, 7}},      // shrunk
      {150, 90, {61, 17, 40, 30}},  // enlarged
      {90, 10, {0, 5, 90, 5}},      // enlarged across, shrunk down
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const ScaledRows whole(source, c.width, c.height);
    const ScaledRows part(source, c.width, c.height, c.part);
    const auto rows = [&c](const ScaledRows& scaled) {
      std::vector<uint8_t> bytes(static_cast<size_t>(c.part.Width) * c.part.Height * 3);
      scaled.ReadRows(c.part, static_cast<uint32_t>(c.part.Width) * 3, bytes.data());
      return bytes;
    };
    EXPECT_EQ(rows(part), rows(whole));
  }
  const ScaledRows strip(source, 1 << 30, 1 << 30, {1 << 29, 1 << 29, 4, 2});
  std::vector<uint8_t> bytes(4 * 2 * 3);
  strip.ReadRows({1 << 29, 1 << 29, 4, 2}, 12, bytes.data());
  EXPECT_EQ(bytes[0], Diagonals(18, 11) & 255);  // the middle of the picture
}

}  // namespace
