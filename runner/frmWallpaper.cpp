// Makes one picture file the desktop wallpaper, in a fixed order of steps.
#include "frmWallpaper.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "BmpWriter.h"
#include "KivoError.h"
#include "RunnerRules.h"
#include "SystemFolders.h"
#include "kivoshow-rc.h"
#include "mdlMain.h"
#include "mdlWpSub.h"

std::vector<std::wstring> frmWallpaper::ApplyWallpaper(const WpConfig& config,
                                                       const std::wstring& path) {
  return Apply(config, path,
               [&](size_t count) { return PicturesForScreens(config, path, count, {}, nullptr); });
}

std::vector<std::wstring> frmWallpaper::ApplyChange(const WpConfig& config,
                                                    const std::vector<std::wstring>& pictures) {
  const std::wstring& first = pictures.at(0);
  return Apply(config, first, [&](size_t count) {
    std::vector<std::wstring> paths(count, first);
    if (ScreensChoice(config.Screens) == 2) {
      std::copy_n(pictures.begin(), std::min(count, pictures.size()), paths.begin());
    }
    return paths;
  });
}

std::vector<std::wstring> frmWallpaper::Apply(const WpConfig& config, const std::wstring& path,
                                              const ScreenPictures& pictures) {
  // Loading first means a picture that fails to load leaves every file and value untouched.
  LoadPicture(path);
  std::string next, previous;
  ChooseTempFiles(next, previous);
  // Several monitors are composed for only when asked and present; else the primary alone.
  const std::optional<ScreenSet> screens =
      ScreensChoice(config.Screens) != 0 || SpansAllScreens(config.Screens)
          ? std::optional(ReadScreens())
          : std::nullopt;
  const bool spread = screens && screens->Monitors.size() > 1;
  int32_t shown = 0, mode = 0;
  int32_t screensColor = 0;
  std::vector<std::wstring> paths{path};
  if (spread) {
    paths = pictures(screens->Monitors.size());
    const ScreensResult result = RenderScreens(config, *screens, paths, next);
    SetDesktopLayout(next, result.Layout);  // its status is not examined
    screensColor = result.EdgeColor;
  } else {
    shown = ModeToShow(config, ClassifySize());
    mode = RenderWallpaper(config, shown, next);
    SetDesktopWallpaper(next, mode);  // its status is not examined
  }
  // Gives the system time to take in the new values before it is asked to reload.
  Sleep(200);
  // Only broadcast: the registry values were written above. The result is not examined.
  SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, next.data(), SPIF_SENDWININICHANGE);
  // With the recorded mode, 1 or 2 for a composed tile or letterbox, and Fill's
  // own samples; the picture is still loaded.
  if (config.AutoDesktopColor == 1) {
    if (spread) {
      SetDesktopColor(COLOR_DESKTOP, screensColor);
    } else {
      ApplyDesktopColor(SampledMode(shown));
    }
  }
  if (config.DLSC == 1) NotifyDLSC();
  picBuff.Clear();
  Unload();
  if (FileExists(previous) && !DeleteFileA(previous.c_str())) {
    throw KivoError(IDS_DELETEFAILED, previous, GetLastError());
  }
  if (std::all_of(paths.begin(), paths.end(), [&](const std::wstring& p) { return p == path; })) {
    paths.resize(1);
  }
  return paths;
}

void frmWallpaper::LoadPicture(const std::wstring& path) {
  Unload();
  picture_.Load(path, openDecoder_);
}

void frmWallpaper::Unload() noexcept {
  picture_.Release();
  edgePoints_.clear();
  edgeColors_.clear();
}

void frmWallpaper::ChooseTempFiles(std::string& next, std::string& previous) const {
  // Without a folder (or with one too long for a path) the bare names are
  // resolved against the current folder.
  const std::string folder = TempFolder();
  const std::string f1 = folder + "_TEMPKV1.BMP";
  const std::string f2 = folder + "_TEMPKV2.BMP";
  const bool f1Exists = FileExists(f1);
  const TempFiles files = PickTempFiles(f1, f2, f1Exists, !f1Exists && FileExists(f2));
  next = files.Next;
  previous = files.Previous;
}

int32_t frmWallpaper::RenderWallpaper(const WpConfig& config, int32_t mode,
                                      const std::string& path) {
  const int32_t recorded = RecordedMode(mode);
  // The desktop colour after the reload samples the edges as the recorded mode
  // does; reading them during the one pass spares the decoder a second visit.
  edgePoints_ =
      config.AutoDesktopColor == 1 ? EdgePoints(SampledMode(mode)) : std::vector<SamplePoint>{};
  if (const std::optional<ScreenPlan> plan = PlanForPrimary(mode)) {
    // The bars of keep proportions take the colour the letterbox's would.
    BitmapJob::BackFill back = static_cast<int32_t>(GetSysColor(COLOR_DESKTOP));
    if (mode == wpStretchAspect && config.AutoDesktopColor == 1) back = EdgePoints(wpStretch);
    WriteBitmapParts(path, plan->Width, plan->Height,
                     [&](ByteStore& file, const BmpLayout& layout) {
                       edgeColors_ = WritePlanned(*plan, back, edgePoints_, layout, file);
                     });
    return recorded;
  }
  switch (mode) {
    case wpTileCenter:
      ComposeTileCenter();
      edgeColors_ = picBuff.WriteBmp(path, picture_, edgePoints_);
      break;
    case wpStretchAspect:
      ComposeStretchAspect(config.AutoDesktopColor);
      edgeColors_ = picBuff.WriteBmp(path, picture_, edgePoints_);
      break;
    default: {
      const int32_t w = picture_.Width(), h = picture_.Height();
      const BitmapJob asLoaded{w, h, {{{0, 0, w, h}, 0, 0}}, 0, edgePoints_};
      edgeColors_ = WriteBitmapFile(path, asLoaded, picture_);
    }
  }
  return recorded;
}
