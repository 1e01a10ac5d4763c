// Bitmap layout, headers and the clipping of canvas copies.
#include <gtest/gtest.h>

#include <array>

#include "BmpLayout.h"
#include "PixelPrint.h"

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
  // 3 x 2 pixels: rows of 9 bytes padded to 12, 24 bytes of pixels after 54 of headers.
  const std::array<uint8_t, kBmpHeadersSize> expected{
      'B',  'M',  78, 0, 0, 0,  // file size
      0,    0,    0,  0,        // reserved
      54,   0,    0,  0,        // offset of the pixels
      40,   0,    0,  0,        // BITMAPINFOHEADER
      3,    0,    0,  0,        // width
      2,    0,    0,  0,        // height, positive: bottom-up
      1,    0,                  // planes
      24,   0,                  // bits per pixel
      0,    0,    0,  0,        // BI_RGB
      24,   0,    0,  0,        // size of the pixels
      0x13, 0x0B, 0,  0,        // 2835 pixels per metre (72 dpi) across
      0x13, 0x0B, 0,  0,        // and down
      0,    0,    0,  0,        // no colour table
      0,    0,    0,  0,
  };
  EXPECT_EQ(BmpHeaders(3, 2, *PlanBmp(3, 2)), expected);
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
    EXPECT_EQ(ClipCopy(c.in, 100, 50, 80, 40), c.out) << c.in;
  }
}
