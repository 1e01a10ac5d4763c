// Bitmap layout, headers and the clipping of canvas copies.
#include <gtest/gtest.h>

#include <cstring>

#include "BmpLayout.h"

TEST(PlanBmp, PadsRowsAndRejectsWhatTheFormatCannotHold) {
  const struct {
    int32_t w, h;
    uint32_t stride, image;
  } cases[] = {
      {1, 1, 4, 4}, {2, 3, 8, 24}, {3, 1, 12, 12}, {4, 2, 12, 24}, {6000, 4000, 18000, 72000000}};
  for (const auto& c : cases) {
    const auto layout = PlanBmp(c.w, c.h);
    ASSERT_TRUE(layout) << c.w << 'x' << c.h;
    EXPECT_EQ(layout->RowStride, c.stride);
    EXPECT_EQ(layout->ImageSize, c.image);
    EXPECT_EQ(layout->FileSize, c.image + 54);
  }
  EXPECT_FALSE(PlanBmp(0, 10));
  EXPECT_FALSE(PlanBmp(10, -1));
  EXPECT_FALSE(PlanBmp(40000, 40000));  // 4.8 GB of pixels
  EXPECT_TRUE(PlanBmp(12000, 9000));    // 324 MB
  EXPECT_FALSE(PlanBmp(INT32_MAX, INT32_MAX));
}

TEST(BmpHeaders, DescribeA24BitBottomUpBitmap) {
  const auto layout = *PlanBmp(3, 2);
  const auto h = BmpHeaders(3, 2, layout);
  auto u32 = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, &h[at], 4);
    return v;
  };
  auto u16 = [&](size_t at) { return static_cast<uint16_t>(h[at] | h[at + 1] << 8); };
  EXPECT_EQ(h[0], 'B');
  EXPECT_EQ(h[1], 'M');
  EXPECT_EQ(u32(2), 54u + 24u);
  EXPECT_EQ(u32(10), 54u);
  EXPECT_EQ(u32(14), 40u);
  EXPECT_EQ(u32(18), 3u);
  EXPECT_EQ(u32(22), 2u);
  EXPECT_EQ(u16(26), 1);
  EXPECT_EQ(u16(28), 24);
  EXPECT_EQ(u32(30), 0u);  // BI_RGB
  EXPECT_EQ(u32(34), 24u);
}

bool operator==(const PixelCopy& a, const PixelCopy& b) {
  return a.Source.X == b.Source.X && a.Source.Y == b.Source.Y && a.Source.Width == b.Source.Width &&
         a.Source.Height == b.Source.Height && a.DestX == b.DestX && a.DestY == b.DestY;
}

TEST(ClipCopy, KeepsSourceInPictureAndDestinationInCanvas) {
  // Picture 100 x 50 onto a canvas 80 x 40.
  const struct {
    PixelCopy in;
    std::optional<PixelCopy> out;
  } cases[] = {
      {{{0, 0, 100, 50}, 0, 0}, PixelCopy{{0, 0, 80, 40}, 0, 0}},
      {{{0, 0, 100, 50}, -10, -5}, PixelCopy{{10, 5, 80, 40}, 0, 0}},
      {{{0, 0, 100, 50}, 70, 30}, PixelCopy{{0, 0, 10, 10}, 70, 30}},
      {{{90, 40, 30, 30}, 0, 0}, PixelCopy{{90, 40, 10, 10}, 0, 0}},
      {{{-5, 0, 10, 10}, 0, 0}, PixelCopy{{0, 0, 5, 10}, 5, 0}},
      {{{0, 0, 10, 10}, 80, 0}, std::nullopt},
      {{{0, 0, 10, 10}, -10, 0}, std::nullopt},
      {{{100, 0, 10, 10}, 0, 0}, std::nullopt},
      {{{0, 0, 0, 10}, 0, 0}, std::nullopt},
      {{{0, 0, 10, 10}, INT32_MAX, INT32_MAX}, std::nullopt},
      {{{INT32_MIN, INT32_MIN, 10, 10}, 0, 0}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto out = ClipCopy(c.in, 100, 50, 80, 40);
    ASSERT_EQ(out.has_value(), c.out.has_value()) << c.in.DestX << ',' << c.in.DestY;
    if (out) {
      EXPECT_TRUE(*out == *c.out) << out->Source.X << ',' << out->Source.Y << ' '
                                  << out->Source.Width << 'x' << out->Source.Height << " at "
                                  << out->DestX << ',' << out->DestY;
    }
  }
}
