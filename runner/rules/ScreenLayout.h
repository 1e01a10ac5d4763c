// Several monitors under one wallpaper: where each monitor's composition lies in
// the bitmap of the virtual screen, and the copies that compose one monitor.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BmpLayout.h"

// Monitors and the virtual screen are rectangles in virtual-screen pixels; the
// primary monitor starts at (0, 0), so others may lie at negative coordinates.

// How the system lays one bitmap over several monitors.
enum class Spread {
  // Windows 8 and later (span): the bitmap covers the virtual screen's bounding
  // rectangle, its (0, 0) at that rectangle's top-left corner.
  Span,
  // Windows 7 (tiled): the bitmap repeats from the primary's top-left corner, so
  // virtual point (x, y) shows bitmap pixel (x mod W, y mod H).
  Wrap,
};

struct ScreensPlan {
  int32_t Width;  // of the bitmap: the virtual screen's
  int32_t Height;
  // For each monitor, in the order given: the parts of its own composition
  // (Source, in the monitor's pixels) and where each lies in the bitmap. A
  // monitor split across the bitmap's edges by the wrap has up to four parts.
  std::vector<std::vector<PixelCopy>> Pieces;
};

// The smallest rectangle that holds every monitor; empty for no monitor.
PixelRect BoundingRect(const std::vector<PixelRect>& monitors);

// virtualScreen holds every monitor: it is their BoundingRect.
ScreensPlan PlanScreens(const std::vector<PixelRect>& monitors, const PixelRect& virtualScreen,
                        Spread spread);

// One composition of the virtual screen's size over every monitor: the parts
// lie where PlanScreens puts them, but each is cut from the monitor's own
// rectangle of that composition (Source in the virtual screen's pixels, from its
// top-left corner), so that every monitor shows its part of one picture.
ScreensPlan PlanBoxScreens(const std::vector<PixelRect>& monitors, const PixelRect& virtualScreen,
                           Spread spread);

// The remainder of a by m (m > 0) that is never negative.
int32_t FloorMod(int32_t a, int32_t m);

// The copy of a w x h picture centred on a W x H screen, at ((W - w) / 2,
// (H - h) / 2) rounded toward zero and cropped where larger, so that the crop
// starts at ((w - W) \ 2, (h - H) \ 2); nothing when no pixel shows.
std::optional<PixelCopy> CentredCopy(int32_t w, int32_t h, int32_t screenW, int32_t screenH);

// What a tiled mode repeats from a screen's top-left corner: the tile (1) is the
// picture, the centred tile (3) its canvas of PlanTileCenter; either cut to the
// screen's size, since no more of it is seen.
struct TileCell {
  int32_t Width;
  int32_t Height;
  std::vector<PixelCopy> Copies;  // of the picture, into the cell
};
std::optional<TileCell> CellOf(int32_t mode, int32_t w, int32_t h, int32_t screenW,
                               int32_t screenH);

// The monitors that one pass over a picture composes, by their indexes: those of
// one size that show one picture (pictures[i] on monitors[i]), since their
// compositions are the same. A picture's passes come together, the pictures in
// the order they first appear, so each is loaded once and the primary's first.
std::vector<std::vector<size_t>> PassesOverPictures(const std::vector<PixelRect>& monitors,
                                                    const std::vector<std::wstring>& pictures);

// The list entries that the monitors after the primary show, the primary's being
// first: each drawn with equal chance among the entries no monitor shows yet;
// once every entry is shown, all are drawn from again. draw gives values in [0, 1).
std::vector<int32_t> DrawOtherPictures(int32_t listSize, int32_t first, int32_t others,
                                       const std::function<double()>& draw);

// Keep proportions on a W x H screen: the letterbox canvas of PlanStretchAspect
// scaled to the screen, as the rectangle that the scaled picture fills (at
// least one pixel each way); nothing for a picture without pixels.
std::optional<PixelRect> FitRect(int32_t w, int32_t h, int32_t screenW, int32_t screenH);
