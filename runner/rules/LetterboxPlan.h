// The letterboxed canvas: the screen's proportions around the unscaled picture,
// so that the system's stretch keeps the picture's proportions.
#pragma once

#include <cstdint>
#include <optional>

struct LetterboxPlan {
  int32_t Width;   // cw
  int32_t Height;  // ch
  int32_t X;       // ox: where the picture's top-left corner goes
  int32_t Y;       // oy
};

// Nothing when the picture has no pixels: the canvas is then left as it is.
// A side beyond the 32-bit range is held at INT32_MAX, which no bitmap can hold,
// so writing such a canvas is refused rather than wrapped.
std::optional<LetterboxPlan> PlanStretchAspect(int32_t w, int32_t h, int32_t screenW,
                                               int32_t screenH);
