// The bitmap of one screen where the runner fits the picture to it: Windows
// shows no more of a wallpaper than the screen, so nothing larger is written.
#pragma once

#include <cstdint>
#include <optional>

#include "BmpLayout.h"

struct ScreenPlan {
  int32_t Width;  // of the bitmap
  int32_t Height;
  // The picture's size as drawn: its own where it is only cropped.
  int32_t ScaledWidth;
  int32_t ScaledHeight;
  // The part of the picture at that size that the bitmap shows, and where;
  // what it leaves takes the back colour (the bars of keep proportions).
  PixelCopy Shown;
  bool operator==(const ScreenPlan&) const = default;
};

// Modes 2, 4 and 5 composed at exactly W x H: stretched, fitted with the
// letterbox's proportions (FitRect), or filled; nothing for any other mode or a
// picture without pixels.
std::optional<ScreenPlan> ScaledToScreen(int32_t mode, int32_t w, int32_t h, int32_t screenW,
                                         int32_t screenH);

// The bitmap that one screen is given in place of the display mode's own (the
// picture as loaded, the centred tile or the letterbox) where that is larger than
// the screen: for the centre the middle W columns and H rows (from (w - W) \ 2 and
// (h - H) \ 2), for the tile the first ones, unscaled; stretch and keep
// proportions scaled to the screen; a value the lists do not carry is shown
// as the centre is. Fill is always composed here. Nothing where the mode's own
// bitmap fits the screen, and for the centred tile: those are written as they stand.
std::optional<ScreenPlan> PlanForScreen(int32_t mode, int32_t w, int32_t h, int32_t screenW,
                                        int32_t screenH);

// The part of a w x h picture that Fill shows on the screen, in the picture's own
// pixels: every row and column of which some part is shown.
PixelRect FillShownPart(int32_t w, int32_t h, int32_t screenW, int32_t screenH);
