// The scaled picture: area averages, one forward pass over the source.
#include "ScaledRows.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kMaxBandRows = 64;

}  // namespace

ScaledRows::ScaledRows(const RowSource& source, int32_t width, int32_t height,
                       std::vector<SamplePoint> watched)
    : source_(source),
      width_(width),
      height_(height),
      across_(PlanTaps(source.Width(), width)),
      down_(PlanTaps(source.Height(), height)),
      readings_(watched.size()) {
  for (const SamplePoint& p : watched) {
    watched_.push_back(PointAsRead(p, source.Mirrored(), source.Width(), source.Height()));
  }
}

// Output pixel i covers [i * s / n, (i + 1) * s / n) of the source; in units of
// 1 / n of a source pixel that is [i * s, (i + 1) * s), and source pixel j is [j * n, (j + 1) * n).
std::vector<ScaledRows::Taps> ScaledRows::PlanTaps(int32_t sourceSize, int32_t size) {
  std::vector<Taps> taps(static_cast<size_t>(std::max(size, 0)));
  const int64_t s = sourceSize, n = size;
  for (int64_t i = 0; i < n; ++i) {
    const int64_t from = i * s, to = (i + 1) * s;
    Taps& t = taps[static_cast<size_t>(i)];
    t.First = static_cast<int32_t>(from / n);
    for (int64_t j = t.First; j * n < to; ++j) {
      const int64_t share = std::min(to, (j + 1) * n) - std::max(from, j * n);
      t.Weights.push_back(static_cast<float>(static_cast<double>(share) / static_cast<double>(s)));
    }
  }
  return taps;
}

void ScaledRows::ReadSourceBand() const {
  const int32_t sw = source_.Width(), bytes = source_.PixelBytes();
  const uint32_t stride = static_cast<uint32_t>(sw) * static_cast<uint32_t>(bytes);
  const int32_t rows =
      std::min({kMaxBandRows, std::max(1, static_cast<int32_t>(kBandBytes / stride)),
                source_.Height() - nextSource_});
  band_.resize(static_cast<size_t>(rows) * stride);
  source_.ReadRows({0, nextSource_, sw, rows}, stride, band_.data());
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t y = nextSource_ + r;
    const uint8_t* row = band_.data() + static_cast<size_t>(r) * stride;
    for (size_t i = 0; i < watched_.size(); ++i) {
      if (watched_[i].Y != y) continue;
      const uint8_t* p = row + static_cast<size_t>(watched_[i].X) * static_cast<size_t>(bytes);
      readings_[i] = p[2] + p[1] * 256 + p[0] * 65536;
    }
    std::vector<float>& scaled = held_.emplace_back(static_cast<size_t>(width_) * 3);
    float* out = scaled.data();
    for (const Taps& t : across_) {
      float b = 0, g = 0, red = 0;
      const uint8_t* p = row + static_cast<size_t>(t.First) * static_cast<size_t>(bytes);
      for (const float weight : t.Weights) {
        b += weight * p[0];
        g += weight * p[1];
        red += weight * p[2];
        p += bytes;
      }
      out[0] = b, out[1] = g, out[2] = red;
      out += 3;
    }
  }
  nextSource_ += rows;
}

void ScaledRows::DropAbove(int32_t row) const {
  while (heldFirst_ < row && !held_.empty()) {
    held_.pop_front();
    ++heldFirst_;
  }
}

void ScaledRows::ReadRows(const PixelRect& rect, uint32_t stride, uint8_t* dest) const {
  for (int32_t y = rect.Y; y < rect.Y + rect.Height; ++y) {
    const Taps& t = down_[static_cast<size_t>(y)];
    if (t.First < heldFirst_) {  // above the rows held: the source starts again
      held_.clear();
      heldFirst_ = 0;
      nextSource_ = 0;
    }
    // Held are the scaled source rows [heldFirst_, nextSource_); those above this
    // output row's first are needed by no later row.
    const int32_t last = t.First + static_cast<int32_t>(t.Weights.size()) - 1;
    DropAbove(t.First);
    while (nextSource_ <= last) {
      ReadSourceBand();
      DropAbove(t.First);
    }
    // Row by row of the held ones, so that each sum runs along contiguous floats.
    const size_t first = static_cast<size_t>(rect.X) * 3,
                 count = static_cast<size_t>(rect.Width) * 3;
    sums_.assign(count, 0.0f);
    for (size_t k = 0; k < t.Weights.size(); ++k) {
      const float weight = t.Weights[k];
      const float* from = held_[k].data() + first;
      for (size_t i = 0; i < count; ++i) sums_[i] += weight * from[i];
    }
    uint8_t* out = dest + static_cast<size_t>(y - rect.Y) * stride;
    for (size_t i = 0; i < count; ++i) {
      out[i] = static_cast<uint8_t>(std::clamp(sums_[i] + 0.5f, 0.0f, 255.0f));
    }
  }
}
