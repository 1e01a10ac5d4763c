// The bitmap of several monitors written part by part: each monitor's own
// composition, written as if it were a bitmap of its own, lands at its parts.
#pragma once

#include <cstdint>
#include <vector>

#include "BitmapPass.h"
#include "ScreenLayout.h"

// A sink that takes the bytes of a width x height bitmap file (headers, then
// bottom-up rows padded to four) and writes its pixels that pieces name into
// the bitmap of a ScreensPlan, at its parts' places; headers and padding of the
// monitor's own file are dropped, and the plan's padding follows any part that
// reaches its right edge.
class PlacedSink final : public ByteSink {
 public:
  PlacedSink(ByteSink& file, const ScreensPlan& plan, const BmpLayout& layout, int32_t width,
             int32_t height, const std::vector<PixelCopy>& pieces);
  void WriteAt(uint32_t offset, const uint8_t* data, uint32_t size) override;

 private:
  void WriteRowPart(int32_t y, uint32_t firstByte, const uint8_t* data, uint32_t size);

  ByteSink& file_;
  const ScreensPlan& plan_;
  const BmpLayout& layout_;
  int32_t width_;
  int32_t height_;
  uint32_t stride_;  // of the monitor's own file
  const std::vector<PixelCopy>& pieces_;
};

// Writes the plan's headers, and black with the rows' padding wherever no
// monitor's part lies: those parts of the bitmap are never seen.
void WriteUncovered(const ScreensPlan& plan, const BmpLayout& layout, ByteSink& file);
