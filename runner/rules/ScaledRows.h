// A picture scaled to another size, read forward only. Shrinking, each output
// pixel is the average of the source area it covers (pixels cut by its edges
// count by the part they share), so detail is kept; enlarging, it blends the
// nearest source pixels linearly, so no pixel shows as a block.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "BitmapPass.h"

class ScaledRows final : public RowSource {
 public:
  // The source shown at width x height; watched are points of the source as
  // shown whose colours are noted as their rows pass by.
  ScaledRows(const RowSource& source, int32_t width, int32_t height,
             std::vector<SamplePoint> watched = {});
  // Only the part of the scaled picture, in its coordinates as read, can be
  // asked for: a picture scaled far beyond the screen (Fill on a narrow strip)
  // plans only the rows and columns that it shows.
  ScaledRows(const RowSource& source, int32_t width, int32_t height, const PixelRect& part,
             std::vector<SamplePoint> watched = {});

  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  Mirroring Mirrored() const override { return source_.Mirrored(); }
  int32_t PixelBytes() const override { return 3; }
  // Rows asked top down read the source once, top down, a band at a time; a row
  // above those still held starts the source again from its top.
  void ReadRows(const PixelRect& rect, uint32_t stride, uint8_t* dest) const override;

  // The colours at the watched points, in their order, as red + green * 256 +
  // blue * 65536; 0 for a point whose row was not read yet.
  const std::vector<int32_t>& Readings() const { return readings_; }

 private:
  // Along one direction, the source pixels that each output pixel covers and their
  // shares. Every output pixel has the same count of them, padded with zero shares,
  // so that the loops over them run the same way each time; zeros add nothing.
  struct Taps {
    int32_t Offset = 0;  // the first output pixel planned
    int32_t Count = 0;
    std::vector<int32_t> First;  // per output pixel; all Count pixels lie in the source
    std::vector<float> Weights;  // Count per output pixel, summing to 1
  };
  // The taps of output pixels [from, from + length) of size.
  static Taps PlanTaps(int32_t sourceSize, int32_t size, int32_t from, int32_t length);
  static Taps PlanBlend(int64_t sourceSize, int64_t size, int64_t from, int64_t end);
  void ReadSourceBand() const;
  float* HeldRow(int32_t sourceRow) const;
  // A held row's floats: a spare one after its pixels takes the last one's fourth lane.
  size_t RowFloats() const { return across_.First.size() * 3 + 1; }

  const RowSource& source_;
  int32_t width_;
  int32_t height_;
  std::vector<SamplePoint> watched_;  // as read
  Taps across_;
  Taps down_;
  int32_t bandRows_;  // source rows read at a time
  // Source rows scaled across, BGR floats, for source rows heldFirst_ to
  // nextSource_ - 1: a ring of heldRows_ rows, enough for one output row's rows
  // and a band, reused so that no row costs an allocation.
  int32_t heldRows_;
  mutable std::vector<float> held_;
  mutable int32_t heldFirst_ = 0;
  mutable int32_t nextSource_ = 0;
  mutable std::vector<uint8_t> band_;  // and a spare byte for the fourth lane
  mutable std::vector<int32_t> readings_;
  mutable std::vector<float> sums_;  // one output row being summed
  // The shares of one output row that are not padding, and their held rows.
  mutable std::vector<float> shares_;
  mutable std::vector<const float*> rows_;
};
