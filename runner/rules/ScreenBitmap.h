// The bitmap of several monitors written part by part: each monitor's own
// composition, written as if it were a bitmap of its own, lands at its parts.
#pragma once

#include <cstdint>
#include <vector>

#include "BitmapPass.h"
#include "ScreenLayout.h"

// Bytes of the plan's file that a PlacedSink holds at a time.
inline constexpr uint32_t kPlacedBandBytes = 4 * kBandBytes;

// A sink that takes the bytes of a width x height bitmap file (headers, then
// bottom-up rows padded to four) and writes its pixels that pieces name into
// the bitmap of a ScreensPlan, at its parts' places; headers and padding of the
// monitor's own file are dropped, and the plan's padding follows any part that
// reaches its right edge. A monitor's part of a row is only a piece of the
// file's row, so whole bands of the file's rows are read, changed and written
// back: a call to the file per row would cost more than the pixels.
class PlacedSink final : public ByteSink {
 public:
  PlacedSink(ByteStore& file, const ScreensPlan& plan, const BmpLayout& layout, int32_t width,
             int32_t height, const std::vector<PixelCopy>& pieces,
             uint32_t bandBytes = kPlacedBandBytes);
  void WriteAt(uint32_t offset, const uint8_t* data, uint32_t size) override;
  // Writes the band held; call once the monitor's file is written.
  void Flush();

 private:
  void WriteRowPart(int32_t y, uint32_t firstByte, const uint8_t* data, uint32_t size);
  // The held band's bytes of the plan's file row (bottom-up index) row, loading its band.
  uint8_t* RowInBand(int32_t row);

  ByteStore& file_;
  const ScreensPlan& plan_;
  const BmpLayout& layout_;
  int32_t height_;
  uint32_t stride_;  // of the monitor's own file
  const std::vector<PixelCopy>& pieces_;
  int32_t bandRows_;        // file rows per band
  int32_t bandFirst_ = -1;  // the held band's first file row, or -1
  std::vector<uint8_t> band_;
};

// Writes the plan's headers, and black with the rows' padding wherever no
// monitor's part lies: those parts of the bitmap are never seen.
void WriteUncovered(const ScreensPlan& plan, const BmpLayout& layout, ByteSink& file);
