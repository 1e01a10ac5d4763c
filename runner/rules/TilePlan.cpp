// The centred tile: the picture shifted cyclically where the screen is larger,
// cropped to its middle where it is at least as large as the screen.
#include "TilePlan.h"

namespace {

TileAxis PlanAxis(int32_t picture, int32_t screen) {
  // The difference is halved before the remainder is taken; W = w + 1 gives no shift.
  if (screen > picture) return {picture, 0, (screen - picture) / 2 % picture};
  return {screen, (picture - screen) / 2, 0};
}

}  // namespace

std::optional<TilePlan> PlanTileCenter(int32_t w, int32_t h, int32_t screenW, int32_t screenH) {
  if (w <= 0 || h <= 0) return std::nullopt;
  const TileAxis x = PlanAxis(w, screenW);
  const TileAxis y = PlanAxis(h, screenH);
  const int32_t cw = x.Size, cx = x.Crop, sx = x.Shift;
  const int32_t ch = y.Size, cy = y.Crop, sy = y.Shift;
  TilePlan plan{x, y, {}};
  // The wrapped part of the picture goes before the shift, the rest after it.
  if (sx > 0 && sy > 0) plan.Copies.push_back({{cx + cw - sx, cy + ch - sy, sx, sy}, 0, 0});
  if (sy > 0) plan.Copies.push_back({{cx, cy + ch - sy, cw - sx, sy}, sx, 0});
  if (sx > 0) plan.Copies.push_back({{cx + cw - sx, cy, sx, ch - sy}, 0, sy});
  plan.Copies.push_back({{cx, cy, cw - sx, ch - sy}, sx, sy});
  return plan;
}
