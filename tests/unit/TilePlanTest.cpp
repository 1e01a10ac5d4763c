// The centred tile: per-direction shift and crop, the copies in drawing order,
// and exact single coverage over many sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "PixelPrint.h"
#include "TilePlan.h"

namespace {

std::string Label(int32_t w, int32_t h, int32_t screenW, int32_t screenH) {
  std::ostringstream text;
  text << w << 'x' << h << " on " << screenW << 'x' << screenH;
  return text.str();
}

}  // namespace

TEST(PlanTileCenter, ShiftsWhereTheScreenIsLargerAndCropsElsewhere) {
  struct Sizes {
    int32_t w, h, screenW, screenH;
  };
  const struct {
    Sizes size;
    TileAxis x, y;
    std::vector<PixelCopy> copies;
  } cases[] = {
      {{100, 100, 1024, 768},
       {100, 0, 62},
       {100, 0, 34},
       {{{38, 66, 62, 34}, 0, 0},
        {{0, 66, 38, 34}, 62, 0},
        {{38, 0, 62, 66}, 0, 34},
        {{0, 0, 38, 66}, 62, 34}}},
      {{300, 200, 1024, 768},
       {300, 0, 62},
       {200, 0, 84},
       {{{238, 116, 62, 84}, 0, 0},
        {{0, 116, 238, 84}, 62, 0},
        {{238, 0, 62, 116}, 0, 84},
        {{0, 0, 238, 116}, 62, 84}}},
      {{1280, 1024, 1024, 768}, {1024, 128, 0}, {768, 128, 0}, {{{128, 128, 1024, 768}, 0, 0}}},
      // Cropped by half of an odd difference: one column more goes on the right.
      {{1025, 500, 1024, 768},
       {1024, 0, 0},
       {500, 0, 134},
       {{{0, 366, 1024, 134}, 0, 0}, {{0, 0, 1024, 366}, 0, 134}}},
      {{1027, 771, 1024, 768}, {1024, 1, 0}, {768, 1, 0}, {{{1, 1, 1024, 768}, 0, 0}}},
      {{1024, 768, 1024, 768}, {1024, 0, 0}, {768, 0, 0}, {{{0, 0, 1024, 768}, 0, 0}}},
      // One pixel smaller than the screen: shifted by 1 \ 2 = 0, never cropped.
      {{1023, 767, 1024, 768}, {1023, 0, 0}, {767, 0, 0}, {{{0, 0, 1023, 767}, 0, 0}}},
      // Half the difference a whole multiple of the picture: no shift.
      {{200, 100, 1000, 768},
       {200, 0, 0},
       {100, 0, 34},
       {{{0, 66, 200, 34}, 0, 0}, {{0, 0, 200, 66}, 0, 34}}},
      {{300, 200, 1024, 200},
       {300, 0, 62},
       {200, 0, 0},
       {{{238, 0, 62, 200}, 0, 0}, {{0, 0, 238, 200}, 62, 0}}},
      {{1, 1, 1024, 768}, {1, 0, 0}, {1, 0, 0}, {{{0, 0, 1, 1}, 0, 0}}},
  };
  for (const auto& c : cases) {
    const Sizes& z = c.size;
    const auto plan = PlanTileCenter(z.w, z.h, z.screenW, z.screenH);
    ASSERT_TRUE(plan);
    const std::string at = Label(z.w, z.h, z.screenW, z.screenH);
    EXPECT_EQ(plan->X.Size, c.x.Size) << at;
    EXPECT_EQ(plan->X.Crop, c.x.Crop) << at;
    EXPECT_EQ(plan->X.Shift, c.x.Shift) << at;
    EXPECT_EQ(plan->Y.Size, c.y.Size) << at;
    EXPECT_EQ(plan->Y.Crop, c.y.Crop) << at;
    EXPECT_EQ(plan->Y.Shift, c.y.Shift) << at;
    EXPECT_EQ(plan->Copies, c.copies) << at;
  }
}

TEST(PlanTileCenter, PictureWithoutPixelsLeavesTheCanvasAlone) {
  EXPECT_FALSE(PlanTileCenter(0, 100, 1024, 768));
  EXPECT_FALSE(PlanTileCenter(100, 0, 1024, 768));
}

// Canvas point (x, y) must show picture point (cx + (x - sx) mod cw, cy + (y - sy) mod ch)
// from exactly one copy, every copy reading inside the picture; and tiled from the
// desktop's corner the result must put the picture where a centred one would be.
TEST(PlanTileCenter, CopiesCoverTheCanvasOnceAndReadInsideThePicture) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int32_t> pictureSide(1, 90);
  std::uniform_int_distribution<int32_t> screenSide(1, 400);
  for (int trial = 0; trial < 3000; ++trial) {
    const int32_t w = pictureSide(random), h = pictureSide(random);
    const int32_t screenW = screenSide(random), screenH = screenSide(random);
    const std::string at = Label(w, h, screenW, screenH);
    const auto plan = PlanTileCenter(w, h, screenW, screenH);
    ASSERT_TRUE(plan) << at;
    const TileAxis x = plan->X, y = plan->Y;
    ASSERT_EQ(x.Size, std::min(w, screenW)) << at;
    ASSERT_EQ(y.Size, std::min(h, screenH)) << at;
    ASSERT_TRUE(x.Shift >= 0 && x.Shift < x.Size && y.Shift >= 0 && y.Shift < y.Size) << at;

    std::vector<int> hits(static_cast<size_t>(x.Size) * y.Size);
    // The picture column shown in each canvas column, and the row in each canvas row.
    std::vector<int32_t> shownX(static_cast<size_t>(x.Size)), shownY(static_cast<size_t>(y.Size));
    for (const PixelCopy& c : plan->Copies) {
      const PixelRect& s = c.Source;
      ASSERT_TRUE(s.Width > 0 && s.Height > 0 && s.X >= 0 && s.Y >= 0 && s.X + s.Width <= w &&
                  s.Y + s.Height <= h)
          << at << ": " << ::testing::PrintToString(plan->Copies);
      ASSERT_TRUE(c.DestX >= 0 && c.DestY >= 0 && c.DestX + s.Width <= x.Size &&
                  c.DestY + s.Height <= y.Size)
          << at << ": " << ::testing::PrintToString(plan->Copies);
      for (int32_t dy = 0; dy < s.Height; ++dy) {
        for (int32_t dx = 0; dx < s.Width; ++dx) {
          const int32_t px = c.DestX + dx, py = c.DestY + dy;
          ++hits[static_cast<size_t>(py) * x.Size + px];
          const int32_t wantX = x.Crop + ((px - x.Shift) % x.Size + x.Size) % x.Size;
          const int32_t wantY = y.Crop + ((py - y.Shift) % y.Size + y.Size) % y.Size;
          ASSERT_EQ(s.X + dx, wantX) << at << " at " << px << ',' << py;
          ASSERT_EQ(s.Y + dy, wantY) << at << " at " << px << ',' << py;
          shownX[static_cast<size_t>(px)] = s.X + dx;
          shownY[static_cast<size_t>(py)] = s.Y + dy;
        }
      }
    }
    ASSERT_TRUE(std::all_of(hits.begin(), hits.end(), [](int n) { return n == 1; })) << at;

    // Shifted: the canvas column that tiling puts at the centred picture's left edge
    // shows the picture's column 0. Cropped: the screen shows the picture's middle.
    const int32_t centredX = (screenW - w) / 2, centredY = (screenH - h) / 2;
    const size_t leftEdge = screenW > w ? static_cast<size_t>(centredX % x.Size) : 0;
    const size_t topEdge = screenH > h ? static_cast<size_t>(centredY % y.Size) : 0;
    EXPECT_EQ(shownX[leftEdge], screenW > w ? 0 : -centredX) << at;
    EXPECT_EQ(shownY[topEdge], screenH > h ? 0 : -centredY) << at;
  }
}
