// A cell repeated from a screen's top-left corner, as the system tiles a
// wallpaper: the cell is composed once in memory by one forward pass over the
// picture, so a small tile costs no more than a large one.
#pragma once

#include <cstdint>
#include <vector>

#include "BitmapPass.h"

class TiledRows final : public RowSource {
 public:
  // The cell of cellW x cellH from the picture's copies (as a BitmapJob's),
  // repeated over width x height; the picture's colours at samples are noted.
  TiledRows(const RowSource& picture, int32_t cellW, int32_t cellH,
            const std::vector<PixelCopy>& cell, const std::vector<SamplePoint>& samples,
            int32_t width, int32_t height);

  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  Mirroring Mirrored() const override { return {}; }  // the cell is composed as shown
  int32_t PixelBytes() const override { return 3; }
  void ReadRows(const PixelRect& rect, uint32_t stride, uint8_t* dest) const override;

  // The colours at the samples, as red + green * 256 + blue * 65536.
  const std::vector<int32_t>& Readings() const { return readings_; }

 private:
  int32_t cellW_;
  int32_t cellH_;
  int32_t width_;
  int32_t height_;
  uint32_t stride_;            // of the cell's rows
  std::vector<uint8_t> cell_;  // the cell as a bottom-up BMP file
  std::vector<int32_t> readings_;
};
