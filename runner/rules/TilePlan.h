// The centred tile: a canvas whose tiling from the desktop's top-left corner puts
// one whole copy of the picture where the centred picture would be.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "BmpLayout.h"

// One direction of the tile, shown for the horizontal one.
struct TileAxis {
  int32_t Size;   // cw: the picture's width where the screen is wider, else the screen's
  int32_t Crop;   // cx: the picture column at which the canvas's window starts
  int32_t Shift;  // sx: the canvas column at which picture column cx is drawn, 0 <= sx < cw
};

struct TilePlan {
  TileAxis X;
  TileAxis Y;
  // The copies that are drawn, in their drawing order; together they cover the
  // canvas exactly once and read only inside the picture.
  std::vector<PixelCopy> Copies;
};

// Nothing when the picture has no pixels: the canvas is then left as it is.
// Sizes are never negative.
std::optional<TilePlan> PlanTileCenter(int32_t w, int32_t h, int32_t screenW, int32_t screenH);
