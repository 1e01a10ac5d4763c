// The bitmap of one screen: the crops, the scaled sizes and Fill's part shown.
#include "ScreenPlan.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ScreenLayout.h"
#include "WpConfig.h"

namespace {

// Fill's scaled size: the side that the screen binds is the screen's, the other
// scaled alike and rounded, never short of the screen. The products are 64-bit.
struct FillSize {
  int32_t Width;
  int32_t Height;
};
FillSize FillSizeOf(int32_t w, int32_t h, int32_t screenW, int32_t screenH) {
  const auto scaled = [](int64_t side, int32_t screenAlong, int32_t along, int32_t screenSide) {
    const double exact = static_cast<double>(side) * screenAlong / along;
    return static_cast<int32_t>(std::clamp<double>(std::round(exact), screenSide, INT32_MAX));
  };
  // W / w >= H / h: the width binds and the height overflows, or the proportions match.
  if (int64_t{screenW} * h >= int64_t{screenH} * w) {
    return {screenW, scaled(h, screenW, w, screenH)};
  }
  return {scaled(w, screenH, h, screenW), screenH};
}

// One direction of an unscaled crop: the screen's length from start, or all of it.
struct Cut {
  int32_t Start;
  int32_t Size;
};
Cut CutOf(int32_t side, int32_t screen, bool centred) {
  if (side <= screen) return {0, side};
  return {centred ? (side - screen) / 2 : 0, screen};
}

}  // namespace

std::optional<ScreenPlan> ScaledToScreen(int32_t mode, int32_t w, int32_t h, int32_t screenW,
                                         int32_t screenH) {
  if (w <= 0 || h <= 0 || screenW <= 0 || screenH <= 0) return std::nullopt;
  switch (mode) {
    case wpStretch:
      return ScreenPlan{screenW, screenH, screenW, screenH, {{0, 0, screenW, screenH}, 0, 0}};
    case wpStretchAspect: {
      const PixelRect fit = FitRect(w, h, screenW, screenH).value();
      return ScreenPlan{
          screenW, screenH, fit.Width, fit.Height, {{0, 0, fit.Width, fit.Height}, fit.X, fit.Y}};
    }
    case wpFill: {
      const FillSize size = FillSizeOf(w, h, screenW, screenH);
      const PixelRect shown{(size.Width - screenW) / 2, (size.Height - screenH) / 2, screenW,
                            screenH};
      return ScreenPlan{screenW, screenH, size.Width, size.Height, {shown, 0, 0}};
    }
    default:
      return std::nullopt;
  }
}

std::optional<ScreenPlan> PlanForScreen(int32_t mode, int32_t w, int32_t h, int32_t screenW,
                                        int32_t screenH) {
  if (w <= 0 || h <= 0 || screenW <= 0 || screenH <= 0) return std::nullopt;
  const bool larger = w > screenW || h > screenH;
  switch (mode) {
    case wpTileCenter:
      return std::nullopt;
    // The letterbox is larger than the screen exactly where the picture is: it
    // has the screen's proportions and just holds the picture.
    case wpStretch:
    case wpStretchAspect:
      return larger ? ScaledToScreen(mode, w, h, screenW, screenH) : std::nullopt;
    case wpFill:
      return ScaledToScreen(mode, w, h, screenW, screenH);
    default: {
      // Centre and tile, and any value the lists do not carry, which is shown
      // centred: whatever the picture, no bitmap is larger than the screen.
      if (!larger) return std::nullopt;
      const bool centred = mode != wpTile;
      const Cut x = CutOf(w, screenW, centred), y = CutOf(h, screenH, centred);
      return ScreenPlan{x.Size, y.Size, w, h, {{x.Start, y.Start, x.Size, y.Size}, 0, 0}};
    }
  }
}

PixelRect FillShownPart(int32_t w, int32_t h, int32_t screenW, int32_t screenH) {
  const std::optional<ScreenPlan> plan = ScaledToScreen(wpFill, w, h, screenW, screenH);
  if (!plan) return {0, 0, 0, 0};
  // Scaled pixels [from, from + length) of size cover these of the picture's side.
  const auto part = [](int32_t side, int32_t size, int32_t from, int32_t length) {
    const int64_t first = int64_t{from} * side / size;
    const int64_t end = (int64_t{from + length} * side + size - 1) / size;
    return std::pair{static_cast<int32_t>(first), static_cast<int32_t>(end - first)};
  };
  const auto [x, width] = part(w, plan->ScaledWidth, plan->Shown.Source.X, screenW);
  const auto [y, height] = part(h, plan->ScaledHeight, plan->Shown.Source.Y, screenH);
  return {x, y, width, height};
}
