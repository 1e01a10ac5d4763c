// The shapes of monitors and pictures, and the draws that match them.
#include "ShapeMatch.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "RunnerRules.h"

namespace {

bool Fit(const Fits& fits, int32_t entry) {
  return fits.empty() || fits[static_cast<size_t>(entry)];
}

}  // namespace

Shape ShapeOf(int64_t width, int64_t height) {
  return height > width ? Shape::Portrait : Shape::Landscape;
}

std::vector<Shape> ShapesToMatch(const std::vector<PixelRect>& monitors) {
  std::vector<Shape> shapes;
  for (const PixelRect& m : monitors) shapes.push_back(ShapeOf(m.Width, m.Height));
  // A neighbouring pair that differs exists exactly when the shapes are mixed; one monitor or none
  // has no pair, and the result is empty.
  if (std::adjacent_find(shapes.begin(), shapes.end(), std::not_equal_to<>()) == shapes.end()) {
    shapes.clear();
  }
  return shapes;
}

Fits FitsOfShape(const std::vector<std::optional<Shape>>& shapes, Shape shape,
                 const std::vector<int32_t>& passedOver) {
  Fits fits(shapes.size());
  // An entry of unknown shape equals neither shape, so it never counts as fitting.
  for (size_t i = 0; i < shapes.size(); ++i) fits[i] = shapes[i] == shape;
  for (const int32_t entry : passedOver) fits[static_cast<size_t>(entry)] = false;
  // An empty result allows every entry, the passed over ones included, so a caller must keep those
  // out of the draw by itself.
  if (std::find(fits.begin(), fits.end(), true) == fits.end()) fits.clear();
  return fits;
}

Fits ChangeShapes::For(size_t monitor, const std::vector<int32_t>& passedOver) const {
  // Also taken when nothing is matched, as Monitors is then empty.
  if (monitor >= Monitors.size()) return {};
  return FitsOfShape(Entries, Monitors[monitor], passedOver);
}

int32_t TakeFitting(std::vector<int32_t>& left, const Fits& fits, double r) {
  std::vector<int32_t> fitting;
  for (const int32_t entry : left) {
    if (Fit(fits, entry)) fitting.push_back(entry);
  }
  // left must hold an entry here, since the draw falls back to the whole of it.
  if (fitting.empty()) return TakeDrawn(left, r);
  const int32_t drawn =
      fitting[static_cast<size_t>(DrawIndex(r, static_cast<int32_t>(fitting.size())))];
  // drawn was copied from left, so the search always finds it; the order of the rest is kept.
  left.erase(std::find(left.begin(), left.end(), drawn));
  return drawn;
}

std::vector<int32_t> DrawOthersFitting(const std::vector<int32_t>& usable, int32_t first,
                                       const std::vector<Fits>& others,
                                       const std::function<double()>& draw) {
  // The primary's entry counts as taken from the start.
  std::vector<int32_t> taken{first}, drawn;
  const auto free = [&](int32_t entry) {
    return std::find(taken.begin(), taken.end(), entry) == taken.end();
  };
  for (const Fits& fits : others) {
    // In the order of preference; the first that holds any entry is drawn from.
    const std::function<bool(int32_t)> levels[] = {
        [&](int32_t e) { return Fit(fits, e) && free(e); },
        [&](int32_t e) { return Fit(fits, e); },
        [&](int32_t e) { return free(e); },
        [](int32_t) { return true; },
    };
    std::vector<int32_t> candidates;
    // The last level allows everything, so candidates ends up filled as long as usable is. With
    // usable {0, 1, 2}, first 0 and two monitors that fit only 0 and 1, the first gets 1; the
    // second finds neither free and repeats 0 or 1 rather than take 2.
    for (const auto& allowed : levels) {
      std::copy_if(usable.begin(), usable.end(), std::back_inserter(candidates), allowed);
      if (!candidates.empty()) break;
    }
    const int32_t pick =
        candidates[static_cast<size_t>(DrawIndex(draw(), static_cast<int32_t>(candidates.size())))];
    // free reads this list, so the next monitor's draw sees the pick.
    taken.push_back(pick);
    drawn.push_back(pick);
  }
  return drawn;
}
