// The scaled picture: area averages, one forward pass over the source.
#include "ScaledRows.h"

#include <algorithm>

namespace {

constexpr int32_t kMaxBandRows = 64;

// Rounded to the nearest byte. The sums of shares of bytes are never below zero,
// and the one comparison left beside the conversion keeps the loops vectorized
// and cheap.
uint8_t ToByte(float value) {
  const float rounded = value + 0.5f;
  return static_cast<uint8_t>(rounded < 255.0f ? rounded : 255.0f);
}

// One source row, its pixels step bytes apart, scaled across into BGR floats:
// taps shares an output pixel. Four lanes are summed and stored so that a pixel
// is one vector sum; the fourth is the next pixel's or the pixel's dropped byte
// (the band's spare byte after its last), and lands where the next output
// pixel, or the row's spare float, goes. The bytes are widened as they are
// read: each is read by about one share, so no row of floats is kept for them.
template <size_t kTaps>
void ScaleAcross(const uint8_t* row, size_t step, size_t taps, const std::vector<int32_t>& first,
                 const float* weights, float* out) {
  if (kTaps != 0) taps = kTaps;  // a known count unrolls
  for (const int32_t x : first) {
    const uint8_t* p = row + static_cast<size_t>(x) * step;
    float acc[4] = {};
    for (size_t k = 0; k < taps; ++k) {
      for (size_t c = 0; c < 4; ++c) acc[c] += weights[k] * p[c];
      p += step;
    }
    for (size_t c = 0; c < 4; ++c) out[c] = acc[c];
    out += 3;
    weights += taps;
  }
}

void ScaleAcross(const uint8_t* row, int32_t bytes, int32_t count,
                 const std::vector<int32_t>& first, const float* weights, float* out) {
  const size_t step = static_cast<size_t>(bytes), taps = static_cast<size_t>(count);
  switch (taps) {  // shrinking by less than 2, and enlarging
    case 2:
      return ScaleAcross<2>(row, step, taps, first, weights, out);
    case 3:
      return ScaleAcross<3>(row, step, taps, first, weights, out);
    default:
      return ScaleAcross<0>(row, step, taps, first, weights, out);
  }
}

}  // namespace

ScaledRows::ScaledRows(const RowSource& source, int32_t width, int32_t height,
                       std::vector<SamplePoint> watched)
    : ScaledRows(source, width, height, {0, 0, width, height}, std::move(watched)) {}

ScaledRows::ScaledRows(const RowSource& source, int32_t width, int32_t height,
                       const PixelRect& part, std::vector<SamplePoint> watched)
    : source_(source),
      width_(width),
      height_(height),
      across_(PlanTaps(source.Width(), width, part.X, part.Width)),
      down_(PlanTaps(source.Height(), height, part.Y, part.Height)),
      readings_(watched.size()) {
  for (const SamplePoint& p : watched) {
    watched_.push_back(PointAsRead(p, source.Mirrored(), source.Width(), source.Height()));
  }
  const uint32_t stride =
      static_cast<uint32_t>(source.Width()) * static_cast<uint32_t>(source.PixelBytes());
  bandRows_ = std::clamp(static_cast<int32_t>(kBandBytes / std::max(stride, 1u)), 1, kMaxBandRows);
  // A band is read only while fewer than Count rows are held (ReadRows).
  heldRows_ = std::min(down_.Count + bandRows_, std::max(source.Height(), 1));
  shares_.resize(static_cast<size_t>(down_.Count));
  rows_.resize(static_cast<size_t>(down_.Count));
  held_.resize(static_cast<size_t>(heldRows_) * RowFloats());
}

// Shrinking, output pixel i covers [i * s / n, (i + 1) * s / n) of the source; in
// units of 1 / n of a source pixel that is [i * s, (i + 1) * s), and source pixel j
// is [j * n, (j + 1) * n). Enlarging, an area would repeat each source pixel as a
// block: output pixel i blends the two source pixels around its centre instead.
ScaledRows::Taps ScaledRows::PlanTaps(int32_t sourceSize, int32_t size, int32_t from,
                                      int32_t length) {
  Taps taps;
  const int64_t s = sourceSize, n = std::max(size, 0), end = int64_t{from} + std::max(length, 0);
  taps.Offset = from;
  if (s <= 0) {
    taps.First.assign(static_cast<size_t>(end - from), 0);
    return taps;
  }
  if (n > s) return PlanBlend(s, n, from, end);
  int64_t count = 0;
  for (int64_t i = from; i < end; ++i) {
    count = std::max(count, ((i + 1) * s + n - 1) / n - i * s / n);
  }
  taps.Count = static_cast<int32_t>(count);
  taps.First.resize(static_cast<size_t>(end - from));
  taps.Weights.resize(static_cast<size_t>((end - from) * count));
  for (int64_t i = from; i < end; ++i) {
    const int64_t lower = i * s, upper = (i + 1) * s;
    // A span that would pass the source's end starts earlier, with zero shares first.
    const int64_t first = std::min(lower / n, s - count);
    taps.First[static_cast<size_t>(i - from)] = static_cast<int32_t>(first);
    float* weights = taps.Weights.data() + (i - from) * count;
    for (int64_t j = lower / n; j * n < upper; ++j) {
      const int64_t share = std::min(upper, (j + 1) * n) - std::max(lower, j * n);
      weights[j - first] = static_cast<float>(static_cast<double>(share) / static_cast<double>(s));
    }
  }
  return taps;
}

// Output pixel i's centre lies at c = (i + 1/2) * s / n - 1/2 in source pixels
// (whose centres are whole); in units of 1 / (2n) that is (2i + 1) * s - n. It
// takes 1 - f of pixel floor(c) and f of the next; beyond the outer centres the
// outer pixel alone.
ScaledRows::Taps ScaledRows::PlanBlend(int64_t s, int64_t n, int64_t from, int64_t end) {
  Taps taps;
  taps.Offset = static_cast<int32_t>(from);
  taps.Count = s > 1 ? 2 : 1;
  taps.First.resize(static_cast<size_t>(end - from));
  taps.Weights.resize(static_cast<size_t>((end - from) * taps.Count));
  for (int64_t i = from; i < end; ++i) {
    const size_t at = static_cast<size_t>(i - from);
    float* weights = taps.Weights.data() + at * static_cast<size_t>(taps.Count);
    const int64_t centre = (2 * i + 1) * s - n;
    if (s == 1 || centre <= 0) {
      weights[0] = 1.0f;
      continue;  // First is 0
    }
    const int64_t left = centre / (2 * n);
    if (left >= s - 1) {
      taps.First[at] = static_cast<int32_t>(s - 2);
      weights[1] = 1.0f;
      continue;
    }
    const float f =
        static_cast<float>(static_cast<double>(centre - left * 2 * n) / static_cast<double>(2 * n));
    taps.First[at] = static_cast<int32_t>(left);
    weights[0] = 1.0f - f;
    weights[1] = f;
  }
  return taps;
}

float* ScaledRows::HeldRow(int32_t sourceRow) const {
  return held_.data() + static_cast<size_t>(sourceRow % heldRows_) * RowFloats();
}

void ScaledRows::ReadSourceBand() const {
  const int32_t sw = source_.Width(), bytes = source_.PixelBytes();
  const uint32_t stride = static_cast<uint32_t>(sw) * static_cast<uint32_t>(bytes);
  const int32_t rows = std::min(bandRows_, source_.Height() - nextSource_);
  band_.resize(static_cast<size_t>(rows) * stride + 1);
  source_.ReadRows({0, nextSource_, sw, rows}, stride, band_.data());
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t y = nextSource_ + r;
    const uint8_t* row = band_.data() + static_cast<size_t>(r) * stride;
    for (size_t i = 0; i < watched_.size(); ++i) {
      if (watched_[i].Y != y) continue;
      const uint8_t* p = row + static_cast<size_t>(watched_[i].X) * static_cast<size_t>(bytes);
      readings_[i] = p[2] + p[1] * 256 + p[0] * 65536;
    }
    ScaleAcross(row, bytes, across_.Count, across_.First, across_.Weights.data(), HeldRow(y));
  }
  nextSource_ += rows;
}

void ScaledRows::ReadRows(const PixelRect& rect, uint32_t stride, uint8_t* dest) const {
  // The held rows and the taps start at the part's first column and row.
  const size_t first = static_cast<size_t>(rect.X - across_.Offset) * 3;
  const size_t count = static_cast<size_t>(rect.Width) * 3;
  sums_.resize(count);
  for (int32_t y = rect.Y; y < rect.Y + rect.Height; ++y) {
    const auto planned = static_cast<size_t>(y - down_.Offset);
    const int32_t top = down_.First[planned];
    if (top < heldFirst_) {  // above the rows held: the source starts again
      heldFirst_ = 0;
      nextSource_ = 0;
    }
    // Held are the scaled source rows [heldFirst_, nextSource_); those above this
    // output row's first are needed by no later row.
    heldFirst_ = std::max(heldFirst_, std::min(top, nextSource_));
    while (nextSource_ < top + down_.Count) {
      ReadSourceBand();
      heldFirst_ = std::max(heldFirst_, std::min(top, nextSource_));
    }
    // Row by row of the held ones, so that each sum runs along contiguous floats.
    // The first shares are written rather than added to zero and the last is added
    // while rounding, in the same order, so the sums are the same.
    const float* weights = down_.Weights.data() + planned * static_cast<size_t>(down_.Count);
    size_t n = 0;
    for (int32_t k = 0; k < down_.Count; ++k) {
      if (weights[k] == 0.0f) continue;  // padding
      shares_[n] = weights[k];
      rows_[n++] = HeldRow(top + k) + first;
    }
    // Each loop names its rows and shares locally: the bytes written could alias
    // anything, and would make the compiler reload them.
    uint8_t* out = dest + static_cast<size_t>(y - rect.Y) * stride;
    if (n == 0) {
      std::fill(out, out + count, uint8_t{0});
      continue;
    }
    const float w0 = shares_[0], w1 = n > 1 ? shares_[1] : 0.0f;
    const float *r0 = rows_[0], *r1 = rows_[n > 1 ? 1 : 0];
    float* sums = sums_.data();
    if (n == 1) {
      for (size_t i = 0; i < count; ++i) out[i] = ToByte(w0 * r0[i]);
    } else if (n == 2) {
      for (size_t i = 0; i < count; ++i) out[i] = ToByte(w0 * r0[i] + w1 * r1[i]);
    } else {
      for (size_t i = 0; i < count; ++i) sums[i] = w0 * r0[i] + w1 * r1[i];
      for (size_t k = 2; k + 1 < n; ++k) {
        const float w = shares_[k];
        const float* r = rows_[k];
        for (size_t i = 0; i < count; ++i) sums[i] += w * r[i];
      }
      const float w = shares_[n - 1];
      const float* r = rows_[n - 1];
      for (size_t i = 0; i < count; ++i) out[i] = ToByte(sums[i] + w * r[i]);
    }
  }
}
