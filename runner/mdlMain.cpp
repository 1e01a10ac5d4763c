// Start-up of kivoshow: seed, settings, then the random change or one picture.
#include "mdlMain.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

#include "DarkMode.h"
#include "DecoderKinds.h"
#include "DesktopRules.h"
#include "Exclusions.h"
#include "FileSearch.h"
#include "FolderRules.h"
#include "History.h"
#include "KivoError.h"
#include "PicturesFolder.h"
#include "RunnerExit.h"
#include "RunnerRules.h"
#include "frmWallpaper.h"
#include "kivoshow-rc.h"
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

namespace {

// Applies again the newest change before the current one whose pictures are all
// still there, not excluded, and can be loaded, and drops the changes after it;
// false when there is none. The change keeps the pictures that today's settings
// showed.
bool GoBack(const WpConfig& config, HistoryRecord& history, const ExcludedSet& excluded,
            frmWallpaper& form) {
  auto& changes = history.Changes;
  const auto showable = [&](const std::wstring& path) {
    return PictureFileExists(path) && !excluded.Excludes(path);
  };
  for (auto change = changes.begin() + (changes.empty() ? 0 : 1); change != changes.end();
       ++change) {
    if (!std::all_of(change->Pictures.begin(), change->Pictures.end(), showable)) continue;
    try {
      change->Pictures = form.ApplyChange(config, change->Pictures);
    } catch (const KivoError& error) {
      if (!IsPictureFault(error)) throw;
      continue;  // passed over as a random change passes over a damaged picture
    }
    changes.erase(changes.begin(), change);
    return true;
  }
  return false;
}

// Puts path on the list at file and returns what the list then excludes; throws
// KivoError, with nothing written, when it cannot be.
ExcludedSet Exclude(const std::wstring& path, const std::wstring& file,
                    std::optional<ExclusionList> list) {
  // What cannot be read is not replaced by a list that lost its lines.
  if (!list) throw KivoError::WithWideSubject(IDS_EXCLUDEWRITE, file);
  if (ExcludedSet excluded = ExcludedPictures(*list); excluded.Excludes(path)) return excluded;
  switch (AddExclusion(*list, path)) {
    case AddResult::Full:
      throw KivoError(IDS_EXCLUDEFULL, std::to_string(kMaxExclusions));
    case AddResult::NotAFullPath:
      throw KivoError::WithWideSubject(IDS_EXCLUDEPATH, path);
    case AddResult::Added:
      break;
  }
  if (!WriteExclusionsFile(file, *list)) throw KivoError::WithWideSubject(IDS_EXCLUDEWRITE, file);
  return ExcludedPictures(*list);
}

}  // namespace

uint32_t Main() {
  SeedRandom();
  WpConfig config;
  LoadConfig(config);
  // Nothing set yet (a copy from the zip, or a first setting that was refused):
  // what the installer's first setting would have saved.
  if (!HasUserSection()) TakeFirstSetting(config, {});
  // With no folder set, the user's Pictures folder (none when that one cannot
  // be used): the walk leaves out a folder text that names none, never the
  // whole current drive.
  if (NamesNoFolder(config.Folder)) config.Folder = UsablePicturesFolder().Folder;
  // Read wide: the ANSI command line has look-alikes for what the code page lacks.
  const std::wstring argument(ArgumentText(GetCommandLineW()));
  // Read and written within the run's turn, so no run loses another's change.
  const std::wstring historyFile = HistoryFilePath();
  HistoryRecord history = ReadHistoryFile(historyFile);
  const std::wstring exclusionsFile = ExclusionsFilePath();
  const std::optional<ExclusionList> exclusions = ReadExclusionsFile(exclusionsFile);
  ExcludedSet excluded = ExcludedPictures(exclusions.value_or(ExclusionList{}));
  frmWallpaper form;
  uint32_t exitCode = kRunnerDone;
  std::vector<std::wstring> shown;
  bool changed = false;
  if (IsBackSwitch(argument)) {
    changed = GoBack(config, history, excluded, form);
    if (!changed) exitCode = kRunnerNothingToApply;
  } else if (IsExcludeSwitch(argument)) {
    if (history.Changes.empty()) {
      exitCode = kRunnerNothingToApply;
    } else {
      // Under Screens 2 the main monitor's picture, the one that the change names first.
      excluded = Exclude(history.Changes.front().Pictures.front(), exclusionsFile, exclusions);
      shown = form.ChangeRandom(config, history, WindowsIsDark(), excluded);
      // The new change takes the excluded one's place, so that Back never returns
      // to it; with no other picture left the desktop still shows it, and the
      // history says so.
      if (shown.empty()) {
        exitCode = kRunnerNothingToApply;
      } else {
        history.Changes.erase(history.Changes.begin());
      }
    }
  } else if (argument.empty()) {
    shown = form.ChangeRandom(config, history, WindowsIsDark(), excluded);
    if (shown.empty()) exitCode = kRunnerNothingToApply;
  } else if (const std::wstring path(PathOfArgument(argument));
             IsImageFile(path, KindsToTake(config))) {
    shown = form.ApplyWallpaper(config, path);
  }
  if (!shown.empty()) {
    AddChange(history, {HistoryTimeNow(), shown});
    changed = true;
  }
  // A history that cannot be written costs the change nothing: the next run
  // works from whatever file is there.
  if (changed) WriteHistoryFile(historyFile, history);
  form.Unload();
  return exitCode;
}
