// Start-up of kivoshow: seed, settings, then the random change or one picture.
#include "mdlMain.h"

#include <windows.h>

#include "DecoderKinds.h"
#include "FileSearch.h"
#include "RunnerExit.h"
#include "RunnerRules.h"
#include "frmWallpaper.h"
#include "mdlWpSub.h"

Random& Rnd() {
  static Random generator;
  return generator;
}

void SeedRandom() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  Rnd().Seed(SeedFromClock(GetTickCount(), now.wSecond, now.wMinute, now.wHour, now.wDay));
  Rnd().Next();
  Rnd().Next();
}

bool FileExists(const std::string& path) {
  if (path.find_first_not_of(' ') == std::string::npos) return false;
  return SearchMeetsEntry(path,
                          FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
}

PictureKinds KindsToTake(const WpConfig& config) {
  return PictureKindsFor(config.AllPictures, DecoderExtensionLists);
}

uint32_t Main() {
  SeedRandom();
  WpConfig config;
  LoadConfig(config);
  // Read wide: the ANSI command line has look-alikes for what the code page lacks.
  const std::wstring argument(ArgumentText(GetCommandLineW()));
  frmWallpaper form;
  uint32_t exitCode = kRunnerDone;
  if (argument.empty()) {
    if (!form.ChangeRandom(config)) exitCode = kRunnerNothingToApply;
  } else if (const std::wstring path(PathOfArgument(argument));
             IsImageFile(path, KindsToTake(config))) {
    form.ApplyWallpaper(config, path);
  }
  form.Unload();
  return exitCode;
}
