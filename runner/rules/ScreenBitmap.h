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
// reaches its right edge. The pieces may be those of several monitors of the
// same size, which then show the same file. A monitor's part of a row is only a
// piece of the file's row, so whole bands of the file's rows are read, changed
// and written back: a call to the file per row would cost more than the
// pixels. A band is held for each piece at most, so that monitors one above
// the other do not take turns at one band.
class PlacedSink final : public ByteSink {
 public:
  PlacedSink(ByteStore& file, const ScreensPlan& plan, const BmpLayout& layout, int32_t width,
             int32_t height, const std::vector<PixelCopy>& pieces,
             uint32_t bandBytes = kPlacedBandBytes);
  void WriteAt(uint32_t offset, const uint8_t* data, uint32_t size) override;
  // Writes the bands held; call once the monitor's file is written.
  void Flush();

 private:
  void WriteRowPart(int32_t y, uint32_t firstByte, const uint8_t* data, uint32_t size);
  // The bytes of the plan's file row (bottom-up index) row in its band, loading the band.
  uint8_t* RowInBand(int32_t row);

  // File rows [First, First + bandRows_) as read, and changed since.
  struct Band {
    int32_t First;
    std::vector<uint8_t> Bytes;
    uint64_t LastUse;
  };
  void WriteBack(const Band& band);

  ByteStore& file_;
  const ScreensPlan& plan_;
  const BmpLayout& layout_;
  int32_t height_;
  uint32_t stride_;  // of the monitor's own file
  const std::vector<PixelCopy>& pieces_;
  int32_t bandRows_;  // file rows per band; bands start at its multiples
  std::vector<Band> bands_;
  uint64_t uses_ = 0;
};

// Writes the plan's headers, and black with the rows' padding wherever no
// monitor's part lies: those parts of the bitmap are never seen.
void WriteUncovered(const ScreensPlan& plan, const BmpLayout& layout, ByteSink& file);
