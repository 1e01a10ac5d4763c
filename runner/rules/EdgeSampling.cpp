// Border samples of the edge colour estimate and their average.
#include "EdgeSampling.h"

#include "ScreenPlan.h"
#include "WpConfig.h"

std::vector<SamplePoint> EdgeSamplePoints(int32_t mode, int32_t w, int32_t h, int32_t screenW,
                                          int32_t screenH) {
  std::vector<SamplePoint> points;
  if (w <= 0 || h <= 0) return points;
  if (mode == wpFill) {
    // The whole border of the part shown, as a stretched picture's.
    const PixelRect part = FillShownPart(w, h, screenW, screenH);
    points = EdgeSamplePoints(wpStretch, part.Width, part.Height, screenW, screenH);
    for (SamplePoint& p : points) p = {p.X + part.X, p.Y + part.Y};
    return points;
  }
  const bool all = mode == wpStretch || (w == screenW && h == screenH);
  const bool sides = w < screenW;
  const bool ends = h < screenH;
  constexpr int32_t last = kEdgeGrid - 1;
  for (int32_t j = 0; j < kEdgeGrid; ++j) {
    for (int32_t k = 0; k < kEdgeGrid; ++k) {
      const bool side = k == 0 || k == last;
      const bool end = j == 0 || j == last;
      if (!side && !end) continue;
      if (all || (side && sides) || (end && ends)) {
        // 64-bit products: k * w may pass the 32-bit range for very wide pictures.
        points.push_back({static_cast<int32_t>(int64_t{k} * w / kEdgeGrid),
                          static_cast<int32_t>(int64_t{j} * h / kEdgeGrid)});
      }
    }
  }
  return points;
}

int32_t AverageEdgeColor(std::span<const int32_t> readings) {
  int64_t red = 0, green = 0, blue = 0;
  for (const int32_t c : readings) {
    // Without this, -1 would add 255 to each channel; readings 200 and -1 give red 100.
    if (c <= 0) continue;
    red += c & 255;
    green += (c / 256) & 255;
    blue += (c / 65536) & 255;
  }
  const auto count = static_cast<int64_t>(readings.size());
  if (count == 0) return 0;
  const auto channel = [count](int64_t sum) { return static_cast<int32_t>((sum / count) & 255); };
  return channel(red) + channel(green) * 256 + channel(blue) * 65536;
}
