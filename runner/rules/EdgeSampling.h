// The edge colour estimate: which points on the border of a 32 x 32 grid over the
// picture are read, and their average colour.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct SamplePoint {
  int32_t X;
  int32_t Y;
  bool operator==(const SamplePoint&) const = default;
};

inline constexpr int32_t kEdgeGrid = 32;

// The border points of the grid that count for a display mode, row by row and
// within a row column by column. Grid point (k, j) lies at ((k * w) \ 32, (j * h) \ 32).
// Stretched (mode 2), or a picture of exactly the screen's size: the whole border.
// Fill (mode 5): the whole border of the grid over the part shown (FillShownPart).
// Otherwise the side columns where the picture is narrower than the screen and
// the top and bottom rows where it is shorter. A picture without pixels has none.
std::vector<SamplePoint> EdgeSamplePoints(int32_t mode, int32_t w, int32_t h, int32_t screenW,
                                          int32_t screenH);

// Each channel's sum over the readings, divided by their number, remainder dropped.
// A reading of 0 or less adds nothing but is counted; no readings give black (0).
int32_t AverageEdgeColor(std::span<const int32_t> readings);
