// Monitors of both shapes: a portrait monitor draws the portrait pictures, a
// landscape one the others, each with equal chance among its own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ScreenLayout.h"

enum class Shape : uint8_t {
  Landscape,  // at least as wide as tall
  Portrait,   // taller than wide
};

Shape ShapeOf(int64_t width, int64_t height);

// The shape of each monitor, when they are not all of one shape; none when they
// are, and nothing is matched.
std::vector<Shape> ShapesToMatch(const std::vector<PixelRect>& monitors);

// Which entries of a list a monitor may draw: Fits[i] for entry i. Empty when
// every entry may be drawn.
using Fits = std::vector<bool>;

// The entries whose picture is of shape, less those passed over; empty (every
// entry) when there is none such, so that the monitor draws from all.
// shapes: each entry's, none where it is not known.
Fits FitsOfShape(const std::vector<std::optional<Shape>>& shapes, Shape shape,
                 const std::vector<int32_t>& passedOver);

// The shapes of one change: of the monitors, when they are matched, and of each
// entry of the list, where it is known.
struct ChangeShapes {
  std::vector<Shape> Monitors;  // the primary's first; none when nothing is matched
  std::vector<std::optional<Shape>> Entries;
  // What monitor may draw, less the entries passed over: FitsOfShape, or every
  // entry when nothing is matched or the monitor was not counted.
  Fits For(size_t monitor, const std::vector<int32_t>& passedOver) const;
};

// Takes out of left (not empty) an entry drawn by r with equal chance among
// those that fit, or among all of left when none does, and returns it.
int32_t TakeFitting(std::vector<int32_t>& left, const Fits& fits, double r);

// For each of the other monitors, an entry of usable (not empty) that fits it,
// with equal chance among those that fit and that neither first nor another
// monitor took; a repeat among those that fit only when every one was taken; one
// that does not fit only when none does. draw gives values in [0, 1).
std::vector<int32_t> DrawOthersFitting(const std::vector<int32_t>& usable, int32_t first,
                                       const std::vector<Fits>& others,
                                       const std::function<double()>& draw);
