// The edge colour estimate: the sampled border points per case and their average.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EdgeSampling.h"

namespace {

bool OnSideColumn(const SamplePoint& p, int32_t w) {
  // The last of the 32 grid columns lies at 31/32 of the width, not on the last pixel: for 640 it
  // is 620. The product is 32-bit, which holds for the widths up to 2000 used here.
  return p.X == 0 || p.X == 31 * w / 32;
}
bool OnEndRow(const SamplePoint& p, int32_t h) {
  return p.Y == 0 || p.Y == 31 * h / 32;
}

}  // namespace

TEST(EdgeSamplePoints, BorderPartsByModeAndSize) {
  // In modes other than 2 the sampled part depends on where the picture falls short of the screen:
  // too narrow gives the side columns, too low the end rows, both give the whole border. An exact
  // fit also samples everything, but one extra row, as in 1024 x 769, samples nothing. Mode 2
  // takes the whole border at any size.
  enum Part { kAll, kSides, kEnds, kNone };
  const struct {
    int32_t mode, w, h;
    Part part;
  } cases[] = {
      // On 1024 x 768.
      {2, 640, 480, kAll},   {2, 2000, 1000, kAll}, {2, 1024, 768, kAll},   {2, 640, 1000, kAll},
      {0, 1024, 768, kAll},  {1, 1024, 768, kAll},  {0, 640, 480, kAll},    {1, 640, 480, kAll},
      {7, 640, 480, kAll},   {0, 640, 768, kSides}, {0, 640, 1000, kSides}, {1, 1023, 2000, kSides},
      {0, 1024, 480, kEnds}, {1, 2000, 767, kEnds}, {0, 2000, 1000, kNone}, {1, 2000, 1000, kNone},
      {0, 1024, 769, kNone}, {3, 1025, 768, kNone},
  };
  for (const auto& c : cases) {
    const auto points = EdgeSamplePoints(c.mode, c.w, c.h, 1024, 768);
    // The border of a 32 x 32 grid has 4 * 32 - 4 = 124 points, as each corner counts once. Two
    // full columns or two full rows have 64.
    const size_t want = c.part == kAll ? 124 : c.part == kNone ? 0 : 64;
    ASSERT_EQ(points.size(), want) << c.mode << ' ' << c.w << 'x' << c.h;
    for (const SamplePoint& p : points) {
      ASSERT_TRUE(p.X >= 0 && p.X < c.w && p.Y >= 0 && p.Y < c.h);
      const bool side = OnSideColumn(p, c.w), end = OnEndRow(p, c.h);
      EXPECT_TRUE(c.part == kSides  ? side
                  : c.part == kEnds ? end
                                    : side || end)
          << c.w << 'x' << c.h << " at " << p.X << ',' << p.Y;
    }
  }
}

TEST(EdgeSamplePoints, GridAtThirtySecondsRowByRow) {
  const auto points = EdgeSamplePoints(2, 1000, 640, 1024, 768);
  ASSERT_EQ(points.size(), 124u);
  // The top row first, column by column: 0, 31, 62, ... up to 31 * 1000 \ 32 = 968.
  for (int32_t k = 0; k < 32; ++k) {
    EXPECT_EQ(points[static_cast<size_t>(k)].X, k * 1000 / 32);
    EXPECT_EQ(points[static_cast<size_t>(k)].Y, 0);
  }
  EXPECT_EQ(points[31].X, 968);
  // Then each inner row's two ends, then the bottom row at 31 * 640 \ 32 = 620.
  EXPECT_EQ(points[32].X, 0);
  EXPECT_EQ(points[32].Y, 20);
  EXPECT_EQ(points[33].X, 968);
  EXPECT_EQ(points[33].Y, 20);
  // The top row takes 32 points and the 30 inner rows two each, so the bottom row starts at 32 +
  // 60 = 92 and ends at 123.
  EXPECT_EQ(points[92].Y, 620);
  EXPECT_EQ(points[123].X, 968);
  EXPECT_EQ(points[123].Y, 620);
}

TEST(EdgeSamplePoints, NarrowPictureRepeatsColumnsAndHugeOneStaysInside) {
  const auto narrow = EdgeSamplePoints(2, 5, 3, 1024, 768);
  ASSERT_EQ(narrow.size(), 124u);
  // Grid columns 0 to 6 of the top row all fall on pixel column 0, and each counts.
  EXPECT_EQ(std::count_if(narrow.begin(), narrow.begin() + 32,
                          [](const SamplePoint& p) { return p.X == 0; }),
            7);
  const auto wide = EdgeSamplePoints(2, INT32_MAX, 1, 1024, 768);
  ASSERT_EQ(wide.size(), 124u);
  // The product needs 64 bits: 31 * INT32_MAX is far beyond 32. With a height of 1, all grid rows
  // fall on row 0.
  EXPECT_EQ(wide[31].X, static_cast<int32_t>(31ll * INT32_MAX / 32));
  EXPECT_TRUE(EdgeSamplePoints(2, 0, 10, 1024, 768).empty());
}

TEST(AverageEdgeColor, ChannelsAveragedOverEveryReading) {
  // Red sits in the lowest byte, so 255 is pure red and blue is the highest of the three bytes.
  const int32_t red = 255, white = 0xFFFFFF, black = 0;
  const auto many = [](std::vector<int32_t> a, int32_t colour, int n) {
    a.insert(a.end(), static_cast<size_t>(n), colour);
    return a;
  };
  // Each channel is averaged alone and rounded down: 62 white and 62 black readings give 62 * 255
  // / 124 = 127.5, so 127. A negative reading adds nothing but still counts in the divisor; taken
  // by its bits, -1 would be white and raise red to 255. No readings give 0 and no division by
  // zero.
  const struct {
    std::vector<int32_t> readings;
    int32_t colour;
  } cases[] = {
      {many({}, red, 124), 255},
      {many({}, black, 124), 0},
      {many(many({}, white, 62), black, 62), 127 + 127 * 256 + 127 * 65536},
      {many(many({}, red, 62), black, 62), 127},
      // A negative reading counts like black.
      {many(many({}, red, 62), -1, 62), 127},
      {{0x102030, 0x302010}, 0x202020},
      {{1, 2}, 1},  // the remainder is dropped
      {{}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AverageEdgeColor(c.readings), c.colour) << c.readings.size();
  }
}
