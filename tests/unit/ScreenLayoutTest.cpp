// Several monitors under one bitmap: the parts, each monitor's copies, the
// pictures drawn for them, and the file written part by part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "MemoryPicture.h"
#include "ScreenBitmap.h"
#include "ScreenLayout.h"
#include "TilePlan.h"
#include "TiledRows.h"
#include "WpConfig.h"

namespace {

int32_t Mod(int64_t a, int64_t m) {
  return static_cast<int32_t>(((a % m) + m) % m);
}

// Where each pixel of the bitmap comes from: monitor index and the pixel in it, or -1.
struct Origin {
  int32_t Monitor = -1, X = 0, Y = 0;
  bool operator==(const Origin&) const = default;
};

std::vector<Origin> OriginsOf(const ScreensPlan& plan) {
  std::vector<Origin> origins(static_cast<size_t>(plan.Width) * plan.Height);
  for (size_t m = 0; m < plan.Pieces.size(); ++m) {
    for (const PixelCopy& p : plan.Pieces[m]) {
      for (int32_t y = 0; y < p.Source.Height; ++y) {
        for (int32_t x = 0; x < p.Source.Width; ++x) {
          const int32_t bx = p.DestX + x, by = p.DestY + y;
          EXPECT_TRUE(bx >= 0 && by >= 0 && bx < plan.Width && by < plan.Height);
          Origin& o = origins[static_cast<size_t>(by) * plan.Width + bx];
          EXPECT_EQ(o.Monitor, -1) << "two parts at " << bx << "," << by;
          o = {static_cast<int32_t>(m), p.Source.X + x, p.Source.Y + y};
        }
      }
    }
  }
  return origins;
}

struct Layout {
  const char* name;
  std::vector<PixelRect> monitors;  // the primary first, at (0, 0)
};

const Layout kLayouts[] = {
    {"right", {{0, 0, 1024, 768}, {1024, 0, 640, 480}}},
    {"left", {{0, 0, 1024, 768}, {-640, 0, 640, 480}}},
    {"above past the left edge", {{0, 0, 1024, 768}, {-200, -480, 640, 480}}},
    {"three, left and below", {{0, 0, 50, 40}, {-30, 10, 30, 20}, {20, 40, 60, 25}}},
    {"one", {{0, 0, 20, 10}}},
    // Above past the left edge, and left reaching past the top: the wrap splits
    // one across the bitmap's left and right edges, the other across its top and bottom.
    {"small, split by the wrap", {{0, 0, 40, 30}, {-8, -20, 24, 18}, {-20, -2, 20, 12}}},
};

PixelRect Bounds(const std::vector<PixelRect>& monitors) {
  int32_t l = 0, t = 0, r = 0, b = 0;
  for (const PixelRect& m : monitors) {
    l = std::min(l, m.X), t = std::min(t, m.Y);
    r = std::max(r, m.X + m.Width), b = std::max(b, m.Y + m.Height);
  }
  return {l, t, r - l, b - t};
}

// Every monitor pixel lands exactly where the system shows it: at its offset
// from the virtual screen's corner (span), or at its coordinates modulo the
// bitmap's size (wrap); nothing else is covered. It comes from the monitor's own
// composition at that pixel, or, across all screens, from the one composition
// of the virtual screen at the monitor's place in it.
TEST(PlanScreens, EachMonitorPixelWhereTheSystemShowsIt) {
  for (const Layout& layout : kLayouts) {
    for (const auto& [spread, across] :
         {std::pair{Spread::Span, false}, std::pair{Spread::Wrap, false},
          std::pair{Spread::Span, true}, std::pair{Spread::Wrap, true}}) {
      SCOPED_TRACE(layout.name);
      SCOPED_TRACE(spread == Spread::Span ? "span" : "wrap");
      SCOPED_TRACE(across ? "across all screens" : "each screen");
      const PixelRect v = Bounds(layout.monitors);
      const ScreensPlan plan = across ? PlanBoxScreens(layout.monitors, v, spread)
                                      : PlanScreens(layout.monitors, v, spread);
      ASSERT_EQ(plan.Width, v.Width);
      ASSERT_EQ(plan.Height, v.Height);
      ASSERT_EQ(plan.Pieces.size(), layout.monitors.size());
      std::vector<Origin> expected(static_cast<size_t>(v.Width) * v.Height);
      for (size_t m = 0; m < layout.monitors.size(); ++m) {
        const PixelRect& r = layout.monitors[m];
        for (int32_t y = 0; y < r.Height; ++y) {
          for (int32_t x = 0; x < r.Width; ++x) {
            const int32_t bx = spread == Spread::Span ? r.X + x - v.X : Mod(r.X + x, v.Width);
            const int32_t by = spread == Spread::Span ? r.Y + y - v.Y : Mod(r.Y + y, v.Height);
            const int32_t sx = across ? r.X + x - v.X : x, sy = across ? r.Y + y - v.Y : y;
            expected[static_cast<size_t>(by) * v.Width + bx] = {static_cast<int32_t>(m), sx, sy};
          }
        }
      }
      EXPECT_TRUE(OriginsOf(plan) == expected);
    }
  }
  // The screen above and past the left edge splits across the wrapped bitmap's edge.
  const ScreensPlan split =
      PlanScreens(kLayouts[2].monitors, Bounds(kLayouts[2].monitors), Spread::Wrap);
  EXPECT_EQ(split.Pieces[1],
            (std::vector<PixelCopy>{{{0, 0, 200, 480}, 1024, 768}, {{200, 0, 440, 480}, 0, 768}}));
  const ScreensPlan small =
      PlanScreens(kLayouts[5].monitors, Bounds(kLayouts[5].monitors), Spread::Wrap);
  EXPECT_EQ(small.Pieces[1],
            (std::vector<PixelCopy>{{{0, 0, 8, 18}, 52, 30}, {{8, 0, 16, 18}, 0, 30}}));
  EXPECT_EQ(small.Pieces[2],
            (std::vector<PixelCopy>{{{0, 0, 20, 2}, 40, 48}, {{0, 2, 20, 10}, 40, 0}}));
}

TEST(BoundingRect, HoldsEveryMonitorAndNoMore) {
  const struct {
    std::vector<PixelRect> monitors;
    PixelRect bounds;
  } cases[] = {
      {{}, {0, 0, 0, 0}},
      {{{0, 0, 1024, 768}}, {0, 0, 1024, 768}},
      {{{0, 0, 1024, 768}, {1024, 0, 640, 480}}, {0, 0, 1664, 768}},
      {{{0, 0, 1024, 768}, {-640, 0, 640, 480}}, {-640, 0, 1664, 768}},
      {{{0, 0, 1024, 768}, {-300, -480, 640, 480}}, {-300, -480, 1324, 1248}},
      {{{100, 100, 10, 10}, {0, 0, 5, 5}}, {0, 0, 110, 110}},
  };
  for (const auto& c : cases) EXPECT_EQ(BoundingRect(c.monitors), c.bounds);
}

TEST(FloorMod, NeverNegative) {
  const struct {
    int32_t a, m, r;
  } cases[] = {{7, 5, 2}, {-1, 5, 4}, {-5, 5, 0}, {-640, 1664, 1024}, {0, 3, 0}, {INT32_MIN, 7, 5}};
  for (const auto& c : cases) EXPECT_EQ(FloorMod(c.a, c.m), c.r) << c.a << " mod " << c.m;
}

// Each pixel's colour names its place: x + 4096 * y.
int32_t Place(int32_t x, int32_t y) {
  return x + 4096 * y;
}

// What a W x H screen shows of a w x h picture in a mode, composed as the
// runner composes it for one monitor: the picture point of each screen pixel,
// or (-1, -1) where none shows.
std::vector<SamplePoint> Shown(int32_t mode, int32_t w, int32_t h, int32_t W, int32_t H) {
  const Source picture(w, h, Place);
  std::vector<SamplePoint> shown(static_cast<size_t>(W) * H, SamplePoint{-1, -1});
  if (mode == 1 || mode == 3) {
    const std::optional<TileCell> cell = CellOf(mode, w, h, W, H);
    EXPECT_TRUE(cell);
    const TiledRows tiled(picture, cell->Width, cell->Height, cell->Copies, {}, W, H);
    std::vector<uint8_t> rows(static_cast<size_t>(W) * H * 3);
    tiled.ReadRows({0, 0, W, H}, static_cast<uint32_t>(W) * 3, rows.data());
    for (size_t i = 0; i < shown.size(); ++i) {
      const int32_t c = rows[i * 3 + 2] + rows[i * 3 + 1] * 256 + rows[i * 3] * 65536;
      shown[i] = {c % 4096, c / 4096};
    }
    return shown;
  }
  const std::optional<PixelCopy> c = CentredCopy(w, h, W, H);
  if (!c) return shown;
  for (int32_t y = 0; y < c->Source.Height; ++y) {
    for (int32_t x = 0; x < c->Source.Width; ++x) {
      shown[static_cast<size_t>(c->DestY + y) * W + c->DestX + x] = {c->Source.X + x,
                                                                     c->Source.Y + y};
    }
  }
  return shown;
}

// Centred rounds toward zero, so a picture larger by an odd amount keeps its odd
// column or row out on the right or bottom, as the centred tile does; tiled
// starts at the corner; the centred tile repeats the centred picture, and crops
// as its own canvas does; every other mode is centred.
TEST(ScreenComposition, EachModeShowsThePictureWhereTheSystemWould) {
  const struct {
    int32_t w, h, W, H;
  } sizes[] = {{400, 300, 1024, 768}, {400, 300, 640, 480}, {7, 5, 4, 2},
               {3, 3, 10, 10},        {10, 4, 10, 4},       {1, 1, 3, 2}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " on " + std::to_string(s.W) +
                 "x" + std::to_string(s.H));
    const int32_t left = static_cast<int32_t>(std::trunc((s.W - s.w) / 2.0));
    const int32_t top = static_cast<int32_t>(std::trunc((s.H - s.h) / 2.0));
    for (const int32_t mode : {0, 1, 3, 7, -1}) {
      SCOPED_TRACE(mode);
      const std::vector<SamplePoint> shown = Shown(mode, s.w, s.h, s.W, s.H);
      for (int32_t y = 0; y < s.H; ++y) {
        for (int32_t x = 0; x < s.W; ++x) {
          SamplePoint want{x - left, y - top};
          if (mode == 1) want = {x % s.w, y % s.h};
          if (mode == 3) {
            // Cropped, the tile keeps the odd column or row on the right or bottom.
            want = {s.W > s.w ? Mod(x - left, s.w) : x + (s.w - s.W) / 2,
                    s.H > s.h ? Mod(y - top, s.h) : y + (s.h - s.H) / 2};
          }
          const bool inside = want.X >= 0 && want.Y >= 0 && want.X < s.w && want.Y < s.h;
          const SamplePoint none{-1, -1};
          ASSERT_EQ(shown[static_cast<size_t>(y) * s.W + x], inside ? want : none) << x << "," << y;
        }
      }
    }
  }
}

// A one-pixel tile on a large screen is one cell, read once, whatever the screen's size.
TEST(TiledRows, ReadsThePictureOnceAndRepeatsTheCell) {
  const Source picture(2, 1, Place);
  const TiledRows tiled(picture, 2, 1, {{{0, 0, 2, 1}, 0, 0}}, {{1, 0}}, 4000, 3000);
  std::vector<uint8_t> row(4000 * 3);
  tiled.ReadRows({0, 2999, 4000, 1}, 4000 * 3, row.data());
  EXPECT_EQ(row[3 * 3999 + 2], 1) << "odd columns show the picture's second pixel";
  EXPECT_EQ(row[3 * 3998 + 2], 0);
  EXPECT_EQ(picture.requests.size(), 1u);
  EXPECT_EQ(tiled.Readings(), (std::vector<int32_t>{1}));
}

// The draws: no entry twice while enough remain, every entry but the first's
// reachable with about equal chance, and repeats only once all are shown.
TEST(DrawOtherPictures, DistinctWhileEnoughThenRepeating) {
  uint32_t state = 12345;
  const auto draw = [&] {
    state = state * 1103515245u + 12345u;
    return (state >> 8) / 16777216.0;
  };
  std::map<int32_t, int> counts;
  for (int round = 0; round < 3000; ++round) {
    const std::vector<int32_t> others = DrawOtherPictures(4, 2, 2, draw);
    ASSERT_EQ(others.size(), 2u);
    EXPECT_NE(others[0], others[1]);
    for (const int32_t i : others) {
      EXPECT_NE(i, 2);
      ++counts[i];
    }
  }
  for (const int32_t i : {0, 1, 3}) EXPECT_NEAR(counts[i], 2000, 200) << i;
  // Two entries, four monitors: the other entry first, then both again.
  const std::vector<int32_t> few = DrawOtherPictures(2, 0, 3, draw);
  EXPECT_EQ(few[0], 1);
  EXPECT_EQ(std::set<int32_t>(few.begin() + 1, few.end()), (std::set<int32_t>{0, 1}));
  EXPECT_EQ(DrawOtherPictures(1, 0, 2, draw), (std::vector<int32_t>{0, 0}));
  EXPECT_TRUE(DrawOtherPictures(0, 0, 2, draw).empty());
}

class MemoryFile final : public ByteStore {
 public:
  explicit MemoryFile(uint32_t size) : bytes(size), writes(size) {}
  void WriteAt(uint32_t offset, const uint8_t* data, uint32_t size) override {
    ASSERT_LE(uint64_t{offset} + size, bytes.size());
    for (uint32_t i = 0; i < size; ++i) {
      bytes[offset + i] = data[i];
      ++writes[offset + i];
    }
  }
  void ReadAt(uint32_t offset, uint8_t* data, uint32_t size) override {
    ASSERT_LE(uint64_t{offset} + size, bytes.size());
    std::copy(bytes.begin() + offset, bytes.begin() + offset + size, data);
  }
  std::vector<uint8_t> bytes;
  std::vector<int> writes;
};

// A monitor's own bitmap file whose pixels tell their place: (tag, x, y); its
// headers and padding hold bytes that must be dropped.
std::vector<uint8_t> MonitorFile(const PixelRect& r, uint8_t tag) {
  const BmpLayout own = *PlanBmp(r.Width, r.Height);
  std::vector<uint8_t> bytes(own.FileSize, 0xAA);
  for (int32_t y = 0; y < r.Height; ++y) {
    for (int32_t x = 0; x < r.Width; ++x) {
      uint8_t* p = bytes.data() + kBmpHeadersSize +
                   static_cast<size_t>(r.Height - 1 - y) * own.RowStride + x * 3;
      p[0] = tag, p[1] = static_cast<uint8_t>(x), p[2] = static_cast<uint8_t>(y);
    }
  }
  return bytes;
}

// Hands the file to the sink in odd-sized pieces that cut rows and pixels.
void Feed(PlacedSink& sink, const std::vector<uint8_t>& bytes) {
  for (uint32_t at = 0; at < bytes.size(); at += 7) {
    sink.WriteAt(at, bytes.data() + at,
                 std::min<uint32_t>(7, static_cast<uint32_t>(bytes.size()) - at));
  }
  sink.Flush();
}

// Every byte of the plan's file written; each monitor's pixels at its parts,
// as (tags[monitor], x, y); black where none lies; the padding zero.
void ExpectPlaced(const MemoryFile& file, const ScreensPlan& plan, const BmpLayout& layout,
                  const std::vector<uint8_t>& tags) {
  EXPECT_EQ(std::count(file.writes.begin(), file.writes.end(), 0), 0);
  const std::vector<Origin> origins = OriginsOf(plan);
  for (int32_t y = 0; y < plan.Height; ++y) {
    const size_t row =
        kBmpHeadersSize + static_cast<size_t>(plan.Height - 1 - y) * layout.RowStride;
    for (int32_t x = 0; x < plan.Width; ++x) {
      const Origin& o = origins[static_cast<size_t>(y) * plan.Width + x];
      const uint8_t* p = file.bytes.data() + row + x * 3;
      const std::vector<uint8_t> got(p, p + 3);
      const std::vector<uint8_t> want =
          o.Monitor < 0
              ? std::vector<uint8_t>{0, 0, 0}
              : std::vector<uint8_t>{tags[static_cast<size_t>(o.Monitor)],
                                     static_cast<uint8_t>(o.X), static_cast<uint8_t>(o.Y)};
      ASSERT_EQ(got, want) << x << "," << y;
    }
    for (size_t b = row + plan.Width * 3u; b < row + layout.RowStride; ++b) {
      EXPECT_EQ(file.bytes[b], 0) << "padding of row " << y;
    }
  }
}

// Each monitor's own bitmap file lands at its parts, whether the band held is
// one row, a few or the whole file; the rest is black; every byte of the plan's
// file, headers and padding included, is written.
TEST(PlacedSink, MonitorFilesLandAtTheirPartsAndTheRestIsBlack) {
  for (const Layout& layout : kLayouts) {
    if (layout.monitors[0].Width > 100) continue;  // small layouts only
    for (const auto& [spread, bandRows] :
         {std::pair{Spread::Span, 1}, std::pair{Spread::Wrap, 3}, std::pair{Spread::Wrap, 1000}}) {
      SCOPED_TRACE(layout.name);
      SCOPED_TRACE(bandRows);
      const ScreensPlan plan = PlanScreens(layout.monitors, Bounds(layout.monitors), spread);
      const BmpLayout planLayout = *PlanBmp(plan.Width, plan.Height);
      MemoryFile file(planLayout.FileSize);
      std::vector<uint8_t> tags;
      for (size_t m = 0; m < layout.monitors.size(); ++m) {
        const PixelRect& r = layout.monitors[m];
        tags.push_back(static_cast<uint8_t>(m + 1));
        PlacedSink sink(file, plan, planLayout, r.Width, r.Height, plan.Pieces[m],
                        static_cast<uint32_t>(bandRows) * planLayout.RowStride);
        Feed(sink, MonitorFile(r, tags.back()));
      }
      WriteUncovered(plan, planLayout, file);
      ExpectPlaced(file, plan, planLayout, tags);
    }
  }
}

// Monitors of one size share one file through one sink holding all their
// parts, whether they lie side by side (in the same rows of the plan's file)
// or one above the other (in rows far apart), with bands of any size.
TEST(PlacedSink, OneFileLandsOnEveryMonitorOfItsSize) {
  // Three 6 x 4 monitors, left, right and below, and a 3 x 2 one composed apart;
  // under the wrap the one on the left is split across the bitmap's edge.
  const std::vector<PixelRect> monitors{{0, 0, 6, 4}, {6, 0, 6, 4}, {-2, 4, 6, 4}, {6, 4, 3, 2}};
  for (const auto& [spread, bandRows] :
       {std::pair{Spread::Span, 1}, std::pair{Spread::Wrap, 1}, std::pair{Spread::Span, 3},
        std::pair{Spread::Wrap, 100}}) {
    SCOPED_TRACE(bandRows);
    const ScreensPlan plan = PlanScreens(monitors, Bounds(monitors), spread);
    const BmpLayout planLayout = *PlanBmp(plan.Width, plan.Height);
    const uint32_t bandBytes = static_cast<uint32_t>(bandRows) * planLayout.RowStride;
    MemoryFile file(planLayout.FileSize);
    std::vector<PixelCopy> shared;
    for (size_t m = 0; m < 3; ++m) {
      shared.insert(shared.end(), plan.Pieces[m].begin(), plan.Pieces[m].end());
    }
    PlacedSink sink(file, plan, planLayout, 6, 4, shared, bandBytes);
    Feed(sink, MonitorFile(monitors[0], 1));
    PlacedSink small(file, plan, planLayout, 3, 2, plan.Pieces[3], bandBytes);
    Feed(small, MonitorFile(monitors[3], 2));
    WriteUncovered(plan, planLayout, file);
    ExpectPlaced(file, plan, planLayout, {1, 1, 1, 2});
  }
}

// The monitors that share a pass: one size and one picture; a picture's passes
// together, in the order its monitors first show it.
TEST(PassesOverPictures, OneSizeAndOnePictureShareAPass) {
  const PixelRect big{0, 0, 8, 6}, other{8, 0, 8, 6}, small{16, 0, 4, 3}, low{0, 6, 8, 6};
  const PixelRect wide{8, 0, 12, 6}, tall{8, 0, 8, 9};
  const struct {
    const char* name;
    std::vector<PixelRect> monitors;
    std::vector<std::wstring> pictures;
    std::vector<std::vector<size_t>> passes;
  } cases[] = {
      {"one", {big}, {L"a"}, {{0}}},
      {"equal, one picture", {big, other}, {L"a", L"a"}, {{0, 1}}},
      {"equal, two pictures", {big, other}, {L"a", L"b"}, {{0}, {1}}},
      {"two sizes, one picture", {big, small}, {L"a", L"a"}, {{0}, {1}}},
      {"as high, wider", {big, wide}, {L"a", L"a"}, {{0}, {1}}},
      {"as wide, higher", {big, tall}, {L"a", L"a"}, {{0}, {1}}},
      {"a picture met again after another",
       {big, other, small, low},
       {L"a", L"b", L"a", L"a"},
       {{0, 3}, {2}, {1}}},
      {"the second picture shown twice",
       {big, other, low, small},
       {L"a", L"b", L"c", L"b"},
       {{0}, {1}, {3}, {2}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PassesOverPictures(c.monitors, c.pictures), c.passes) << c.name;
  }
}

}  // namespace
