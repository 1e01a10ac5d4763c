// The wallpaper over several monitors: one bitmap of the virtual screen, each
// monitor's rectangle composed for its own size, one monitor's pass at a time.
#include <windows.h>

#include <algorithm>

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

frmWallpaper::ScreensResult frmWallpaper::RenderScreens(
    const WpConfig& config, const ScreenSet& screens, const std::vector<std::wstring>& picturePaths,
    const std::string& bitmapPath) {
  const ScreensPlan plan = PlanScreens(screens.Monitors, screens.Virtual, screens.Spreading);
  int32_t edgeColor = 0;
  // Each pass reads one picture once, top down; the next picture is loaded only
  // when the previous one is done with, so one decoder is held at a time.
  WriteBitmapParts(
      bitmapPath, plan.Width, plan.Height, [&](ByteStore& file, const BmpLayout& layout) {
        for (size_t i = 0; i < screens.Monitors.size(); ++i) {
          if (i > 0 && picturePaths[i] != picturePaths[i - 1]) LoadPicture(picturePaths[i]);
          const PixelRect& screen = screens.Monitors[i];
          PlacedSink placed(file, plan, layout, screen.Width, screen.Height, plan.Pieces[i]);
          const int32_t color = WriteScreen(config, screen, placed);
          placed.Flush();
          if (i == 0) edgeColor = color;  // the primary's picture sets the desktop colour
        }
        WriteUncovered(plan, layout, file);
      });
  // The wrap tiles the bitmap from the primary's corner: the layout of mode 1.
  return {screens.Spreading == Spread::Span ? SpanLayout() : LayoutForMode(wpTile), edgeColor};
}

std::vector<std::wstring> frmWallpaper::PicturesForScreens(const WpConfig& config,
                                                           const std::wstring& first, size_t count,
                                                           const std::vector<int32_t>& passedOver) {
  std::vector<std::wstring> paths(count, first);
  const bool each = ScreensChoice(config.Screens) == 2;
  if (!kept_.empty()) {
    for (size_t i = 1; each && i < count && i < kept_.size(); ++i) paths[i] = kept_[i];
    return paths;
  }
  // A picture named on the command line leaves the list empty: it goes everywhere.
  const auto at = std::find(lstFiles.begin(), lstFiles.end(), first);
  if (!each || at == lstFiles.end() || count < 2) return paths;
  if (round_) {
    // The round passes over the entries passed over.
    for (size_t i = 1; i < count; ++i) {
      if (const std::optional<int32_t> drawn = DrawFromRound()) {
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
  const std::vector<int32_t> others =
      DrawOtherPictures(static_cast<int32_t>(usable.size()), firstUsable,
                        static_cast<int32_t>(count - 1), [] { return Rnd().Next(); });
  for (size_t i = 0; i < others.size(); ++i) {
    paths[i + 1] = lstFiles[static_cast<size_t>(usable[static_cast<size_t>(others[i])])];
  }
  return paths;
}
