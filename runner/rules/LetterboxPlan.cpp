// The letterboxed canvas, computed in double precision.
#include "LetterboxPlan.h"

#include <cmath>

namespace {

// The side that gives the canvas the screen's proportions, when it exceeds the
// picture's own; the product comes first so that exact ratios stay exact.
int32_t GrownSide(int32_t side, int32_t across, int32_t screenAlong, int32_t screenAcross) {
  const double wanted = static_cast<double>(across) * screenAlong / screenAcross;
  if (!(wanted > side)) return side;
  // Halfway quotients round away from zero.
  const double rounded = std::round(wanted);
  return rounded >= INT32_MAX ? INT32_MAX : static_cast<int32_t>(rounded);
}

}  // namespace

std::optional<LetterboxPlan> PlanStretchAspect(int32_t w, int32_t h, int32_t screenW,
                                               int32_t screenH) {
  if (w <= 0 || h <= 0) return std::nullopt;
  const int32_t cw = GrownSide(w, h, screenW, screenH);
  const int32_t ch = GrownSide(h, w, screenH, screenW);
  // An odd free space leaves the extra pixel to the right or bottom bar.
  return LetterboxPlan{cw, ch, (cw - w) / 2, (ch - h) / 2};
}
