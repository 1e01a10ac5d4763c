// The scaled picture: area averages, one forward pass over the source.
#include <gtest/gtest.h>

#include <vector>

#include "MemoryPicture.h"
#include "ScaledRows.h"
#include "ScreenLayout.h"

namespace {

// Reads all of scaled in bands of rows, top down, as the bitmap pass does.
std::vector<int32_t> ReadAll(const ScaledRows& scaled, int32_t bandRows) {
  const int32_t w = scaled.Width(), h = scaled.Height();
  std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * 3);
  for (int32_t top = 0; top < h; top += bandRows) {
    scaled.ReadRows({0, top, w, std::min(bandRows, h - top)}, static_cast<uint32_t>(w) * 3,
                    bytes.data() + static_cast<size_t>(top) * w * 3);
  }
  std::vector<int32_t> colours;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    colours.push_back(bytes[i + 2] + bytes[i + 1] * 256 + bytes[i] * 65536);
  }
  return colours;
}

int32_t Solid(int32_t, int32_t) {
  return 0x3366CC;
}
// Four quadrants of a 4 x 4 picture: red, green; blue, white.
int32_t Quadrants(int32_t x, int32_t y) {
  return y < 2 ? (x < 2 ? 0x0000FF : 0x00FF00) : (x < 2 ? 0xFF0000 : 0xFFFFFF);
}
// Grey levels 0 and 200 in alternate columns.
int32_t Stripes(int32_t x, int32_t) {
  return x % 2 == 0 ? 0 : 0xC8C8C8;
}

TEST(ScaledRows, ReadsTheSourceOnceTopDownWhateverTheSizes) {
  const struct {
    int32_t w, h, width, height, band;
  } cases[] = {{4, 4, 4, 4, 1},
               {300, 200, 64, 48, 5},
               {7, 3, 640, 480, 17},
               {1, 1, 3, 2, 1},
               {1000, 2000, 30, 30, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " to " +
                 std::to_string(c.width) + "x" + std::to_string(c.height));
    const Source source(c.w, c.h, Solid);
    const ScaledRows scaled(source, c.width, c.height);
    for (const int32_t colour : ReadAll(scaled, c.band)) ASSERT_EQ(colour, 0x3366CC);
    int32_t next = 0;
    for (const PixelRect& r : source.requests) {
      EXPECT_EQ(r.Y, next) << "a row read twice or passed over";
      next = r.Y + r.Height;
    }
    EXPECT_EQ(next, c.h);
  }
}

// Halving averages each 2 x 2 block exactly; thirds of stripes mix their shares.
TEST(ScaledRows, EachPixelIsTheAverageOfTheAreaItCovers) {
  const Source quadrants(4, 4, Quadrants);
  EXPECT_EQ(ReadAll(ScaledRows(quadrants, 2, 2), 1),
            (std::vector<int32_t>{0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF}));
  EXPECT_EQ(ReadAll(ScaledRows(quadrants, 1, 1), 1),
            (std::vector<int32_t>{0x808080}));  // 127.5 rounded
  // Six stripes to four columns: each output column covers 1.5 source columns.
  const Source stripes(6, 1, Stripes, 3);
  const std::vector<int32_t> mixed = ReadAll(ScaledRows(stripes, 4, 1), 1);
  // [0, 1.5) holds 0.5 of a 200 column, [1.5, 3) too; [3, 4.5) and [4.5, 6) hold 1.
  const int32_t third = 0x434343, twoThirds = 0x858585;  // 66.7 and 133.3, rounded
  EXPECT_EQ(mixed, (std::vector<int32_t>{third, third, twoThirds, twoThirds}));
  // Enlarged, each source pixel fills its share and the seams blend.
  EXPECT_EQ(ReadAll(ScaledRows(quadrants, 8, 8), 3)[0], 0x0000FF);
  EXPECT_EQ(ReadAll(ScaledRows(quadrants, 8, 8), 3)[63], 0xFFFFFF);
}

// Grey level y on row y.
int32_t Rows(int32_t, int32_t y) {
  return y * 0x010101;
}

// Taller than the rows held at once, so that the held rows are reused many times:
// each output row still averages its own five source rows, 5i + 2.
TEST(ScaledRows, AveragesItsOwnRowsAllTheWayDown) {
  for (const int32_t bytes : {3, 4}) {
    const Source source(300, 200, Rows, bytes);
    const std::vector<int32_t> colours = ReadAll(ScaledRows(source, 150, 40), 7);
    for (int32_t i = 0; i < 40; ++i) {
      ASSERT_EQ(colours[static_cast<size_t>(i) * 150 + 149], (5 * i + 2) * 0x010101)
          << bytes << " bytes, row " << i;
    }
  }
}

// Watched points are read as their rows pass; asking above the held rows starts again.
TEST(ScaledRows, NotesWatchedPointsAndRestartsForARowAbove) {
  const Source source(4, 4, Quadrants);
  const ScaledRows scaled(source, 2, 2, {{0, 0}, {3, 3}, {3, 0}});
  ReadAll(scaled, 2);
  EXPECT_EQ(scaled.Readings(), (std::vector<int32_t>{0x0000FF, 0xFFFFFF, 0x00FF00}));
  std::vector<uint8_t> row(6);
  scaled.ReadRows({0, 0, 2, 1}, 6, row.data());
  EXPECT_EQ(row, (std::vector<uint8_t>{0, 0, 255, 0, 255, 0}));
  EXPECT_EQ(source.requests.back().Y, 0);
}

TEST(FitRect, TheLetterboxScaledToTheScreen) {
  const struct {
    int32_t w, h, W, H;
    PixelRect fill;
  } cases[] = {
      {400, 300, 640, 480, {0, 0, 640, 480}},       // the screen's proportions
      {1000, 500, 1024, 768, {0, 128, 1024, 512}},  // bars above and below
      {500, 1000, 1024, 768, {320, 0, 384, 768}},   // bars left and right
      {6000, 4000, 3840, 2160, {300, 0, 3240, 2160}},
      {1, 1000, 640, 480, {320, 0, 1, 480}},  // never narrower than a pixel
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitRect(c.w, c.h, c.W, c.H), c.fill) << c.w << "x" << c.h << " on " << c.W;
  }
  EXPECT_EQ(FitRect(0, 10, 640, 480), std::nullopt);
}

}  // namespace
