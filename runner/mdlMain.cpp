// Start-up of kivoshow: seed, settings, then the random change or one picture.
#include "mdlMain.h"

#include <windows.h>

#include <optional>

#include "AnsiText.h"
#include "DecoderKinds.h"
#include "FileSearch.h"
#include "KivoError.h"
#include "RunnerRules.h"
#include "frmWallpaper.h"
#include "kivoshow-rc.h"
#include "mdlWpSub.h"

namespace {

// The path's short (8.3) form; false, with the system's error, when it has none.
bool GetShortPath(const std::wstring& path, std::wstring& shortPath) {
  const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (size == 0) return false;
  shortPath.assign(size, L'\0');
  const DWORD length = GetShortPathNameW(path.c_str(), shortPath.data(), size);
  shortPath.resize(length < size ? length : 0);
  return length != 0 && length < size;
}

// The picture path as the ANSI interfaces take it: the path itself when the code
// page holds it exactly, else its short path; the error box names any other.
std::string HeldPicturePath(const std::wstring& path) {
  const AnsiConversion longForm = AnsiFromWide(path);
  std::wstring shortPath;
  std::optional<uint32_t> error;
  if (!longForm.Exact && !GetShortPath(path, shortPath)) error = GetLastError();
  const AnsiConversion shortForm = AnsiFromWide(shortPath);
  switch (FormToOpen(longForm, shortForm)) {
    case HeldForm::Long:
      return longForm.Text;
    case HeldForm::Short:
      return shortForm.Text;
    case HeldForm::None:
      break;
  }
  // The box names the path as it was given, whatever the code page lacks.
  throw KivoError::WithWideSubject(IDS_NAMENOTHELD, path, error);
}

}  // namespace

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
  PictureKinds kinds;
  kinds.AllPictures = config.AllPictures == 1;
  // Only a run that takes every kind pays for reading the decoders' lists.
  kinds.Webp = kinds.AllPictures && DecoderClaims(L".webp");
  return kinds;
}

void Main() {
  SeedRandom();
  WpConfig config;
  LoadConfig(config);
  // Read wide: the ANSI command line has look-alikes for what the code page lacks.
  const std::wstring argument(ArgumentText(GetCommandLineW()));
  frmWallpaper form;
  if (argument.empty()) {
    form.ChangeRandom(config);
  } else if (IsImageFile(argument, KindsToTake(config))) {
    form.ApplyWallpaper(config, HeldPicturePath(argument));
  }
  form.Unload();
}
