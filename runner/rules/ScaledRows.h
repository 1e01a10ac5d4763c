// A picture scaled to another size, read forward only: each output pixel is the
// average of the source area it covers (pixels cut by its edges count by the
// part they share), so shrinking keeps detail and enlarging blends only at edges.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "BitmapPass.h"

class ScaledRows final : public RowSource {
 public:
  // The source shown at width x height; watched are points of the source as
  // shown whose colours are noted as their rows pass by.
  ScaledRows(const RowSource& source, int32_t width, int32_t height,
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
  // The source pixels that one output pixel covers along one direction, and their shares.
  struct Taps {
    int32_t First;
    std::vector<float> Weights;  // summing to 1
  };
  static std::vector<Taps> PlanTaps(int32_t sourceSize, int32_t size);
  void ReadSourceBand() const;
  void DropAbove(int32_t row) const;

  const RowSource& source_;
  int32_t width_;
  int32_t height_;
  std::vector<SamplePoint> watched_;  // as read
  std::vector<Taps> across_;
  std::vector<Taps> down_;
  // Source rows scaled across, BGR floats, for source rows heldFirst_ on.
  mutable std::deque<std::vector<float>> held_;
  mutable int32_t heldFirst_ = 0;
  mutable int32_t nextSource_ = 0;
  mutable std::vector<uint8_t> band_;
  mutable std::vector<int32_t> readings_;
  mutable std::vector<float> sums_;  // one output row being summed
};
