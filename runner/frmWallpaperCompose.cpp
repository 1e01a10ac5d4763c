// The compositions of frmWallpaper: they gather the picture's and the screen's
// sizes, and carry the pure plans out on the canvas picBuff.
#include <windows.h>

#include <span>
#include <vector>

#include "EdgeSampling.h"
#include "LetterboxPlan.h"
#include "ScaledRows.h"
#include "TilePlan.h"
#include "frmWallpaper.h"
#include "mdlWpSub.h"

namespace {

struct ScreenSize {
  int32_t Width;
  int32_t Height;
};

ScreenSize PrimaryScreen() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace

SizeClass frmWallpaper::ClassifySize() const {
  const ScreenSize screen = PrimaryScreen();
  return SizeClassOf(picture_.Width(), picture_.Height(), screen.Width, screen.Height);
}

void frmWallpaper::ComposeTileCenter() {
  const ScreenSize screen = PrimaryScreen();
  const auto plan =
      PlanTileCenter(picture_.Width(), picture_.Height(), screen.Width, screen.Height);
  if (!plan) return;
  picBuff.SetWidth(plan->X.Size);
  picBuff.SetHeight(plan->Y.Size);
  picBuff.Clear();
  for (const PixelCopy& copy : plan->Copies) {
    picBuff.Draw(picture_, copy.Source, copy.DestX, copy.DestY);
  }
}

void frmWallpaper::ComposeStretchAspect(int32_t autoColor) {
  const ScreenSize screen = PrimaryScreen();
  const auto plan =
      PlanStretchAspect(picture_.Width(), picture_.Height(), screen.Width, screen.Height);
  if (!plan) return;
  // EdgeColor(2), set before the clear so that the clear paints the bars in it;
  // its samples are read while the canvas is written.
  if (autoColor == 1) picBuff.SetBackColorToEdges(EdgePoints(wpStretch));
  picBuff.SetWidth(plan->Width);
  picBuff.SetHeight(plan->Height);
  picBuff.Clear();
  picBuff.Draw(picture_, plan->X, plan->Y);
}

std::optional<ScreenPlan> frmWallpaper::PlanForPrimary(int32_t mode) const {
  const ScreenSize screen = PrimaryScreen();
  return PlanForScreen(mode, picture_.Width(), picture_.Height(), screen.Width, screen.Height);
}

std::vector<int32_t> frmWallpaper::WritePlanned(const ScreenPlan& plan,
                                                const BitmapJob::BackFill& back,
                                                const std::vector<SamplePoint>& samples,
                                                const BmpLayout& layout, ByteSink& file) const {
  BitmapJob job{plan.Width, plan.Height, {plan.Shown}, back, samples};
  if (plan.ScaledWidth == picture_.Width() && plan.ScaledHeight == picture_.Height()) {
    return WriteBitmap(job, layout, picture_, file);
  }
  // The scaled rows note the picture's colours at the back's points and the
  // samples as the pass reads them: the back's average is known only after it.
  const auto* backPoints = std::get_if<std::vector<SamplePoint>>(&back);
  std::vector<SamplePoint> watched = backPoints ? *backPoints : std::vector<SamplePoint>{};
  const size_t backCount = watched.size();
  watched.insert(watched.end(), samples.begin(), samples.end());
  // Only the part shown is scaled, in the rows and columns as read.
  const Mirroring mirrored = picture_.Mirrored();
  const PixelRect& shown = plan.Shown.Source;
  const PixelRect part{mirrored.Columns ? plan.ScaledWidth - shown.X - shown.Width : shown.X,
                       mirrored.Rows ? plan.ScaledHeight - shown.Y - shown.Height : shown.Y,
                       shown.Width, shown.Height};
  const ScaledRows scaled(picture_, plan.ScaledWidth, plan.ScaledHeight, part, watched);
  if (backPoints) {
    job.Back = [&scaled, backCount] {
      return AverageEdgeColor(std::span(scaled.Readings().data(), backCount));
    };
  }
  job.Samples.clear();
  // Scaled rows are made as they are asked for, so a small band costs no more
  // decoder calls; it keeps the buffers small beside the scaler's own.
  WriteBitmap(job, layout, scaled, file, kBandBytes / 8);
  const std::vector<int32_t>& readings = scaled.Readings();
  return {readings.begin() + static_cast<std::ptrdiff_t>(backCount), readings.end()};
}

std::vector<SamplePoint> frmWallpaper::EdgePoints(int32_t mode) const {
  const ScreenSize screen = PrimaryScreen();
  return EdgeSamplePoints(mode, picture_.Width(), picture_.Height(), screen.Width, screen.Height);
}

int32_t frmWallpaper::EdgeColor(int32_t mode) const {
  const std::vector<SamplePoint> points = EdgePoints(mode);
  // The pass that wrote the wallpaper read the recorded mode's samples already.
  if (points == edgePoints_) return AverageEdgeColor(edgeColors_);
  std::vector<int32_t> readings;
  readings.reserve(points.size());
  for (const SamplePoint& p : points) readings.push_back(picture_.ColorAt(p.X, p.Y));
  return AverageEdgeColor(readings);
}

int32_t frmWallpaper::ApplyDesktopColor(int32_t mode) const {
  return SetDesktopColor(COLOR_DESKTOP, EdgeColor(mode));  // element 1, the background only
}
