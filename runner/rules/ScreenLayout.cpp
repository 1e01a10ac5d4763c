// Several monitors under one wallpaper: the bitmap's parts and each monitor's copies.
#include "ScreenLayout.h"

#include <algorithm>
#include <cmath>

#include "LetterboxPlan.h"
#include "RunnerRules.h"
#include "TilePlan.h"
#include "WpConfig.h"

namespace {

// One direction of a part: from Source on in the monitor, Size long, at Dest in the bitmap.
struct Run {
  int32_t Source;
  int32_t Dest;
  int32_t Size;
};

// A monitor's extent [start, start + size) in one direction, mapped into a
// bitmap of length: one run, or two where the wrap carries it over the edge.
std::vector<Run> Runs(int32_t start, int32_t size, int32_t length, Spread spread) {
  if (spread == Spread::Span) return {{0, start, size}};
  // The start may be negative under the wrap. A 1080-high monitor at y = -200 in a bitmap 1280
  // high gets at = 1080 and a first run of min(1080, 200) = 200 pixels; its other 880 rows go to
  // the bitmap's top as {200, 0, 880}.
  const int32_t at = FloorMod(start, length);
  const int32_t first = std::min(size, length - at);
  std::vector<Run> runs{{0, at, first}};
  // One further run is enough: a monitor is no longer than the bitmap, so what is left ends at or
  // before at, where the first run began.
  if (first < size) runs.push_back({first, 0, size - first});
  return runs;
}

}  // namespace

int32_t FloorMod(int32_t a, int32_t m) {
  // C++ division truncates, so % keeps the sign of a: -200 % 1280 is -200, and adding m gives
  // 1080.
  const int32_t r = a % m;
  return r < 0 ? r + m : r;
}

PixelRect BoundingRect(const std::vector<PixelRect>& monitors) {
  if (monitors.empty()) return {0, 0, 0, 0};
  // Edges are kept in 64 bits because X + Width may pass the 32-bit range before the minimum is
  // subtracted.
  int64_t left = monitors.front().X, top = monitors.front().Y;
  int64_t right = left, bottom = top;
  for (const PixelRect& m : monitors) {
    left = std::min<int64_t>(left, m.X);
    top = std::min<int64_t>(top, m.Y);
    right = std::max<int64_t>(right, int64_t{m.X} + m.Width);
    bottom = std::max<int64_t>(bottom, int64_t{m.Y} + m.Height);
  }
  return {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
          static_cast<int32_t>(bottom - top)};
}

ScreensPlan PlanScreens(const std::vector<PixelRect>& monitors, const PixelRect& virtualScreen,
                        Spread spread) {
  ScreensPlan plan{virtualScreen.Width, virtualScreen.Height, {}};
  for (const PixelRect& monitor : monitors) {
    // An entry is added even for a monitor without pixels, so that Pieces[i] stays with
    // monitors[i]; PlanBoxScreens indexes both alike.
    std::vector<PixelCopy>& pieces = plan.Pieces.emplace_back();
    // Past this test the bitmap has a positive size too, since the virtual screen holds the
    // monitor; FloorMod would otherwise divide by zero.
    if (monitor.Width <= 0 || monitor.Height <= 0) continue;
    // Span places by the virtual screen's corner, the wrap by the primary's (0, 0).
    const int32_t x = spread == Spread::Span ? monitor.X - virtualScreen.X : monitor.X;
    const int32_t y = spread == Spread::Span ? monitor.Y - virtualScreen.Y : monitor.Y;
    // Each run across is paired with each run down, so a monitor cut both ways yields 2 x 2
    // pieces.
    for (const Run& across : Runs(x, monitor.Width, plan.Width, spread)) {
      for (const Run& down : Runs(y, monitor.Height, plan.Height, spread)) {
        pieces.push_back(
            {{across.Source, down.Source, across.Size, down.Size}, across.Dest, down.Dest});
      }
    }
  }
  return plan;
}

ScreensPlan PlanBoxScreens(const std::vector<PixelRect>& monitors, const PixelRect& virtualScreen,
                           Spread spread) {
  ScreensPlan plan = PlanScreens(monitors, virtualScreen, spread);
  for (size_t i = 0; i < monitors.size(); ++i) {
    for (PixelCopy& piece : plan.Pieces[i]) {
      // Only Source moves; Dest stays where the spread put it. With the virtual screen starting at
      // X = -1280, the primary's Source.X grows by 1280, while under the wrap its Dest remains 0.
      piece.Source.X += monitors[i].X - virtualScreen.X;
      piece.Source.Y += monitors[i].Y - virtualScreen.Y;
    }
  }
  return plan;
}

std::optional<PixelCopy> CentredCopy(int32_t w, int32_t h, int32_t screenW, int32_t screenH) {
  // Halved toward zero: a picture larger by an odd amount starts at (w - W) \ 2,
  // as the one screen's crop and the centred tile's do.
  const PixelCopy centred{{0, 0, w, h}, (screenW - w) / 2, (screenH - h) / 2};
  // A picture 2001 wide on a 1920 screen lies at -81 / 2 = -40, so its crop starts at column 40;
  // rounding down would make that 41.
  return ClipCopy(centred, w, h, screenW, screenH);
}

std::optional<TileCell> CellOf(int32_t mode, int32_t w, int32_t h, int32_t screenW,
                               int32_t screenH) {
  if (w <= 0 || h <= 0 || screenW <= 0 || screenH <= 0) return std::nullopt;
  if (mode == wpTileCenter) {
    auto plan = PlanTileCenter(w, h, screenW, screenH);
    if (!plan) return std::nullopt;
    return TileCell{plan->X.Size, plan->Y.Size, std::move(plan->Copies)};
  }
  // Every mode but the centred tile comes here. A 3000 x 500 picture on a 1920 x 1080 screen gives
  // a 1920 x 500 cell, which then repeats only downwards.
  const int32_t cw = std::min(w, screenW), ch = std::min(h, screenH);
  return TileCell{cw, ch, {{{0, 0, cw, ch}, 0, 0}}};
}

std::vector<std::vector<size_t>> PassesOverPictures(const std::vector<PixelRect>& monitors,
                                                    const std::vector<std::wstring>& pictures) {
  // The index of the first monitor with the same picture serves as the picture's rank in the sort
  // below.
  const auto firstShowing = [&](size_t monitor) {
    return std::find(pictures.begin(), pictures.end(), pictures[monitor]) - pictures.begin();
  };
  std::vector<std::vector<size_t>> passes;
  for (size_t i = 0; i < monitors.size(); ++i) {
    // Comparing with the front is enough, since a monitor joins a pass only when its size and
    // picture equal the front's.
    const auto same = std::find_if(passes.begin(), passes.end(), [&](const auto& pass) {
      const size_t f = pass.front();
      return pictures[f] == pictures[i] && monitors[f].Width == monitors[i].Width &&
             monitors[f].Height == monitors[i].Height;
    });
    if (same != passes.end()) {
      same->push_back(i);
    } else {
      passes.push_back({i});
    }
  }
  // Pictures A, B, A on monitors of which the third has another size make passes {0}, {1}, {2}
  // with ranks 0, 1, 0, sorted to {0}, {2}, {1}. Stability keeps one picture's passes in monitor
  // order.
  std::stable_sort(passes.begin(), passes.end(), [&](const auto& a, const auto& b) {
    return firstShowing(a.front()) < firstShowing(b.front());
  });
  return passes;
}

std::vector<int32_t> DrawOtherPictures(int32_t listSize, int32_t first, int32_t others,
                                       const std::function<double()>& draw) {
  std::vector<int32_t> drawn;
  if (listSize <= 0) return drawn;
  std::vector<int32_t> pool;
  const auto refill = [&](int32_t except) {
    for (int32_t i = 0; i < listSize; ++i) {
      if (i != except) pool.push_back(i);
    }
  };
  refill(first);
  for (int32_t k = 0; k < others; ++k) {
    // -1 matches no index, so the primary's entry returns as well. With three entries, first = 0
    // and three others, two draws empty {1, 2} and the third is from {0, 1, 2}. A list of one
    // entry refills at once.
    if (pool.empty()) refill(-1);
    drawn.push_back(TakeDrawn(pool, draw()));
  }
  return drawn;
}

std::optional<PixelRect> FitRect(int32_t w, int32_t h, int32_t screenW, int32_t screenH) {
  const auto plan = PlanStretchAspect(w, h, screenW, screenH);
  if (!plan || screenW <= 0 || screenH <= 0) return std::nullopt;
  // One side of the canvas to the screen's: the canvas's pixel a becomes a * screen / canvas.
  const auto scale = [](int64_t a, int32_t screen, int32_t canvas) {
    return static_cast<int32_t>(std::llround(static_cast<double>(a) * screen / canvas));
  };
  // Both edges are scaled and the size is their difference. On a 1600 x 900 canvas for a 1920 x
  // 1080 screen, 600 rows from Y = 150 become top 180 and bottom 900, so 720 rows.
  const int32_t left = scale(plan->X, screenW, plan->Width);
  const int32_t top = scale(plan->Y, screenH, plan->Height);
  const int32_t right = std::max(left + 1, scale(int64_t{plan->X} + w, screenW, plan->Width));
  const int32_t bottom = std::max(top + 1, scale(int64_t{plan->Y} + h, screenH, plan->Height));
  return PixelRect{left, top, std::min(right, screenW) - left, std::min(bottom, screenH) - top};
}
