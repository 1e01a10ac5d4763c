// A picture in memory for the tests of the row sources built on pictures.
#pragma once

#include <vector>

#include "BitmapPass.h"

namespace {

// A picture of colour(x, y) in memory that records what is asked of it.
class Source final : public RowSource {
 public:
  using Colour = int32_t (*)(int32_t, int32_t);
  Source(int32_t w, int32_t h, Colour colour, int32_t bytes = 4)
      : w_(w), h_(h), bytes_(bytes), colour_(colour) {}
  int32_t Width() const override { return w_; }
  int32_t Height() const override { return h_; }
  Mirroring Mirrored() const override { return {}; }
  int32_t PixelBytes() const override { return bytes_; }
  void ReadRows(const PixelRect& rect, uint32_t stride, uint8_t* dest) const override {
    requests.push_back(rect);
    for (int32_t y = 0; y < rect.Height; ++y) {
      for (int32_t x = 0; x < rect.Width; ++x) {
        const int32_t c = colour_(rect.X + x, rect.Y + y);
        uint8_t* p = dest + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * bytes_;
        p[0] = static_cast<uint8_t>(c >> 16), p[1] = static_cast<uint8_t>(c >> 8);
        p[2] = static_cast<uint8_t>(c);
      }
    }
  }
  mutable std::vector<PixelRect> requests;

 private:
  int32_t w_, h_, bytes_;
  Colour colour_;
};

}  // namespace
