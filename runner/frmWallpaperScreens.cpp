// The wallpaper over several monitors: one bitmap of the virtual screen, each
// monitor's rectangle composed for its own size, in one pass over a picture for
// all the monitors of one size that show it.
#include <windows.h>

#include <algorithm>
#include <numeric>

#include "BmpWriter.h"
#include "EdgeSampling.h"
#include "ScreenBitmap.h"
#include "TiledRows.h"
#include "frmWallpaper.h"
#include "mdlMain.h"

int32_t frmWallpaper::WriteScreen(const WpConfig& config, const PixelRect& screen,
                                  ByteSink& placed) {
  const bool autoColor = config.AutoDesktopColor == 1;
  const int32_t w = picture_.Width(), h = picture_.Height();
  const int32_t mode = ModeToShow(config, SizeClassOf(w, h, screen.Width, screen.Height));
  // The edge samples of the mode recorded for one screen: its surroundings'
  // colour, and the desktop colour when this is the primary monitor.
  const std::vector<SamplePoint> points =
      autoColor ? EdgeSamplePoints(SampledMode(mode), w, h, screen.Width, screen.Height)
                : std::vector<SamplePoint>{};
  const int32_t desktop = static_cast<int32_t>(GetSysColor(COLOR_DESKTOP));
  const BmpLayout own = PlanBmpOrFail(screen.Width, screen.Height);
  if (const auto scaled = ScaledToScreen(mode, w, h, screen.Width, screen.Height)) {
    // Windows stretches no part of a spanned or tiled bitmap: the scaling is done
    // here. With the option the bars take the edge colour of the mode recorded.
    const BitmapJob::BackFill back = autoColor ? BitmapJob::BackFill(points) : desktop;
    return AverageEdgeColor(WritePlanned(*scaled, back, points, own, placed));
  }
  if (mode == wpTile || mode == wpTileCenter) {
    // Tiled from the rectangle's corner: the cell repeats, and no surroundings show.
    const TileCell cell = CellOf(mode, w, h, screen.Width, screen.Height).value();
    if (cell.Width == screen.Width && cell.Height == screen.Height) {
      // A cell of the screen's size does not repeat: its copies are written
      // straight through, as the centred picture's are, with no cell in memory.
      const BitmapJob job{screen.Width, screen.Height, cell.Copies, 0, points};
      return AverageEdgeColor(WriteBitmap(job, own, picture_, placed));
    }
    const TiledRows tiled(picture_, cell.Width, cell.Height, cell.Copies, points, screen.Width,
                          screen.Height);
    WriteBitmap(
        {screen.Width, screen.Height, {{{0, 0, screen.Width, screen.Height}, 0, 0}}, desktop, {}},
        own, tiled, placed);
    return AverageEdgeColor(tiled.Readings());
  }
  BitmapJob job{screen.Width, screen.Height, {}, desktop, points};
  if (const auto centred = CentredCopy(w, h, screen.Width, screen.Height)) {
    job.Copies.push_back(*centred);
  }
  if (autoColor) job.Back = points;
  return AverageEdgeColor(WriteBitmap(job, own, picture_, placed));
}

// Each pass reads the picture once, top down, for all its monitors: Windows'
// decoder reads forward only, and a second reading starts it again from the top.
int32_t frmWallpaper::WritePass(const WpConfig& config, const PixelRect& screen,
                                const ScreensPlan& plan, const std::vector<size_t>& pass,
                                ByteStore& file, const BmpLayout& layout) {
  std::vector<PixelCopy> pieces;
  for (const size_t i : pass) {
    pieces.insert(pieces.end(), plan.Pieces[i].begin(), plan.Pieces[i].end());
  }
  PlacedSink placed(file, plan, layout, screen.Width, screen.Height, pieces);
  const int32_t color = WriteScreen(config, screen, placed);
  placed.Flush();
  return color;
}

frmWallpaper::ScreensResult frmWallpaper::RenderScreens(
    const WpConfig& config, const ScreenSet& screens, const std::vector<std::wstring>& picturePaths,
    const std::string& bitmapPath) {
  // Across all screens the virtual screen is composed as one screen, in one
  // pass of which each monitor takes its own part.
  const bool across = SpansAllScreens(config.Screens);
  const ScreensPlan plan =
      across ? PlanBoxScreens(screens.Monitors, screens.Virtual, screens.Spreading)
             : PlanScreens(screens.Monitors, screens.Virtual, screens.Spreading);
  std::vector<std::vector<size_t>> passes;
  if (across) {
    std::vector<size_t>& all = passes.emplace_back(screens.Monitors.size());
    std::iota(all.begin(), all.end(), size_t{0});
  } else {
    passes = PassesOverPictures(screens.Monitors, picturePaths);
  }
  // Every picture is opened before the file is made, so that one that cannot be
  // leaves every file as it was; each stays open until its passes are done. The
  // passes take the pictures in turn, the loaded one first.
  const auto picture = [&](size_t k) -> const std::wstring& {
    return picturePaths[passes[k].front()];
  };
  const auto takesNext = [&](size_t k) { return k > 0 && picture(k) != picture(k - 1); };
  std::vector<Picture> others;
  for (size_t k = 0; k < passes.size(); ++k) {
    if (takesNext(k)) others.emplace_back().Load(picture(k), openDecoder_);
  }
  int32_t edgeColor = 0;
  WriteBitmapParts(
      bitmapPath, plan.Width, plan.Height, [&](ByteStore& file, const BmpLayout& layout) {
        auto next = others.begin();
        for (size_t k = 0; k < passes.size(); ++k) {
          if (takesNext(k)) {
            Unload();
            picture_ = std::move(*next++);
          }
          const PixelRect& screen = across ? screens.Virtual : screens.Monitors[passes[k].front()];
          const int32_t color = WritePass(config, screen, plan, passes[k], file, layout);
          if (passes[k].front() == 0) edgeColor = color;  // the primary's sets the desktop's
        }
        WriteUncovered(plan, layout, file);
      });
  // The wrap tiles the bitmap from the primary's corner: the layout of mode 1.
  return {screens.Spreading == Spread::Span ? SpanLayout() : LayoutForMode(wpTile), edgeColor};
}

std::vector<std::wstring> frmWallpaper::PicturesForScreens(const WpConfig& config,
                                                           const std::wstring& first, size_t count,
                                                           const std::vector<int32_t>& passedOver,
                                                           ShuffleRound* round,
                                                           const ChangeShapes& shapes) {
  std::vector<std::wstring> paths(count, first);
  // A picture named on the command line leaves the list empty: it goes everywhere.
  const auto at = std::find(lstFiles.begin(), lstFiles.end(), first);
  if (ScreensChoice(config.Screens) != 2 || at == lstFiles.end() || count < 2) return paths;
  if (round) {
    // The round passes over the entries passed over.
    for (size_t i = 1; i < count; ++i) {
      if (const std::optional<int32_t> drawn = DrawFromRound(*round, shapes.For(i, passedOver))) {
        paths[i] = lstFiles[static_cast<size_t>(*drawn)];
      }
    }
    return paths;
  }
  // The draw runs over the entries that can still be shown, in the list's order,
  // so that with none passed over it is the draw over the whole list.
  const auto firstEntry = static_cast<size_t>(at - lstFiles.begin());
  std::vector<bool> shown(lstFiles.size(), true);
  for (const int32_t entry : passedOver) shown[static_cast<size_t>(entry)] = false;
  std::vector<int32_t> usable;
  int32_t firstUsable = 0;
  for (size_t i = 0; i < lstFiles.size(); ++i) {
    if (i == firstEntry) firstUsable = static_cast<int32_t>(usable.size());
    if (i == firstEntry || shown[i]) usable.push_back(static_cast<int32_t>(i));
  }
  if (!shapes.Monitors.empty()) {
    std::vector<Fits> fits;
    for (size_t i = 1; i < count; ++i) fits.push_back(shapes.For(i, passedOver));
    const std::vector<int32_t> others = DrawOthersFitting(usable, static_cast<int32_t>(firstEntry),
                                                          fits, [] { return Rnd().Next(); });
    for (size_t i = 0; i < others.size(); ++i)
      paths[i + 1] = lstFiles[static_cast<size_t>(others[i])];
    return paths;
  }
  const std::vector<int32_t> others =
      DrawOtherPictures(static_cast<int32_t>(usable.size()), firstUsable,
                        static_cast<int32_t>(count - 1), [] { return Rnd().Next(); });
  for (size_t i = 0; i < others.size(); ++i) {
    paths[i + 1] = lstFiles[static_cast<size_t>(usable[static_cast<size_t>(others[i])])];
  }
  return paths;
}
