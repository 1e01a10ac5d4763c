// The random change: walks the picture folder tree into lstFiles and applies one entry.
#include <windows.h>

#include <algorithm>
#include <numeric>
#include <optional>

#include "AnsiText.h"
#include "DarkRules.h"
#include "ExclusionFormat.h"
#include "History.h"
#include "KivoError.h"
#include "PictureShapes.h"
#include "RunnerRules.h"
#include "Sizes.h"
#include "WinHandles.h"
#include "frmWallpaper.h"
#include "kivoshow-rc.h"
#include "mdlMain.h"

namespace {

// Windows opens no longer path for a program that does not declare itself aware
// of long paths; the limit counts UTF-16 units, whatever the code page.
constexpr size_t kMaxPathUnits = 260;

// Which folder a path names: its volume and its file index on that volume.
struct FolderId {
  DWORD Volume = 0;
  DWORD IndexHigh = 0;
  DWORD IndexLow = 0;
  bool operator==(const FolderId&) const = default;
};

// The folder whose entries the pattern folder + "\*" lists. Through "\." a
// drive's bare "C:" and the empty text name the roots that the search walks, not
// a current folder; without FILE_FLAG_OPEN_REPARSE_POINT a link is followed to
// the folder it names.
std::optional<FolderId> IdentifyFolder(const std::wstring& folder) {
  const UniqueFile handle = AdoptFile(CreateFileW(
      (folder + L"\\.").c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!handle || !GetFileInformationByHandle(handle.get(), &info)) return std::nullopt;
  return FolderId{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

// The folders of the walk from its top down to the level being searched. They
// are identified only when a link to a folder is met, so that a plain tree
// costs no more than its searches.
class WalkPath {
 public:
  void Enter(const std::wstring& folder) { levels_.push_back({folder, std::nullopt, false}); }
  void Leave() { levels_.pop_back(); }

  // True when the link resolves to a folder on the path: entering it would loop.
  bool LeadsBack(const std::wstring& link) {
    const std::optional<FolderId> target = IdentifyFolder(link);
    if (!target) return false;
    for (Level& level : levels_) {
      if (!level.Identified) {
        level.Id = IdentifyFolder(level.Folder);
        level.Identified = true;
      }
      if (level.Id == target) return true;
    }
    return false;
  }

 private:
  struct Level {
    std::wstring Folder;
    std::optional<FolderId> Id;
    bool Identified;
  };
  std::vector<Level> levels_;
};

// The file as the search met it: what the kept sizes are checked against.
FileStamp StampOf(const WIN32_FIND_DATAW& entry) {
  const auto join = [](DWORD high, DWORD low) { return uint64_t{high} << 32 | low; };
  return {join(entry.nFileSizeHigh, entry.nFileSizeLow),
          join(entry.ftLastWriteTime.dwHighDateTime, entry.ftLastWriteTime.dwLowDateTime)};
}

int32_t ScanLevel(std::vector<std::wstring>& list, const std::wstring& folder,
                  const PictureKinds& kinds, WalkPath& walk, std::vector<FileStamp>* stamps) {
  if (folder.size() >= kMaxPathUnits) return -1;
  WIN32_FIND_DATAW entry{};
  // The basic level leaves the short name out, which the walk never reads: the
  // system need not find one for every entry. The large fetch takes a folder's
  // entries from the file system in fewer, larger requests.
  const UniqueFind find =
      AdoptFind(FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &entry,
                                 FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
  if (!find) return -1;
  walk.Enter(folder);
  std::wstring path;
  do {
    const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // The limit is tested at every entry that is not a folder, whatever else it is.
    if (!isFolder && list.size() >= kMaxListFiles) break;
    // The long name alone, never the short one: a short name can end in ".JPG" when
    // the long does not, and data drives may have no short names at all.
    const std::wstring_view name = CutAtNul(entry.cFileName);
    switch (RoleOfEntry(name, entry.dwFileAttributes)) {
      case EntryRole::PassOver:
        break;
      case EntryRole::Walk:
        path.assign(folder).append(1, L'\\').append(name);
        if (EndsWith(path, L".") || EndsWith(path, L"..")) break;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && walk.LeadsBack(path)) break;
        ScanLevel(list, path, kinds, walk,
                  stamps);  // a subfolder that cannot be searched is passed over
        break;
      case EntryRole::Candidate:
        if (IsImageFile(name, kinds) && folder.size() + 1 + name.size() < kMaxPathUnits) {
          list.push_back(std::wstring(folder).append(1, L'\\').append(name));
          if (stamps) stamps->push_back(StampOf(entry));
        }
        break;
    }
  } while (FindNextFileW(find.get(), &entry));
  walk.Leave();
  return 0;
}

// The folder without one trailing backslash. In UTF-16 the last unit is the last
// character's, so the trailing byte 0x5C of a double-byte ANSI character is no
// backslash here.
std::wstring DropTrailingBackslash(std::wstring folder) {
  if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  return folder;
}

// The folder that the walk of a folder setting searches, in UTF-16.
std::wstring FolderToWalk(const std::string& folder) {
  return DropTrailingBackslash(WideFromAnsi(folder));
}

// The entry whose picture the error says cannot be loaded: drawn, or under
// Screens 2 another monitor's, one of left. Nothing for any other failure, which
// a second try would meet again or which came after the desktop changed.
std::optional<int32_t> EntryThatFailed(const KivoError& error,
                                       const std::vector<std::wstring>& list, int32_t drawn,
                                       const std::vector<int32_t>& left) {
  if (!IsPictureFault(error)) return std::nullopt;
  const std::wstring& path = *error.WideSubject();
  if (path == list[static_cast<size_t>(drawn)]) return drawn;
  const auto other = std::find_if(left.begin(), left.end(), [&](int32_t entry) {
    return list[static_cast<size_t>(entry)] == path;
  });
  return other != left.end() ? std::optional(*other) : std::nullopt;
}

// Takes the excluded pictures out of the walk's list, and their stamps out of
// the stamps beside it: out of the list, a picture is in no draw and leaves the round.
void LeaveOutExcluded(std::vector<std::wstring>& list, std::vector<FileStamp>& stamps,
                      const ExcludedSet& excluded) {
  if (excluded.Empty()) return;
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (excluded.Excludes(list[i])) continue;
    if (kept != i) {
      list[kept] = std::move(list[i]);
      if (i < stamps.size()) stamps[kept] = stamps[i];
    }
    ++kept;
  }
  list.resize(kept);
  if (stamps.size() > kept) stamps.resize(kept);
}

}  // namespace

bool IsPictureFault(const KivoError& error) {
  const uint32_t id = error.TextId();
  return (id == IDS_LOADFAILED || id == IDS_NOSIZE || id == IDS_READFAILED) &&
         error.WideSubject().has_value();
}

uint64_t RoundFolderKey(const std::string& folder) {
  return PathKey(FolderToWalk(folder));
}

std::vector<std::wstring> frmWallpaper::ChangeRandom(const WpConfig& config, HistoryRecord& history,
                                                     bool dark, const ExcludedSet& excluded) {
  std::string walked;
  std::vector<FileStamp> stamps;
  for (const std::string& folder : FoldersToWalk(config, dark)) {
    walked = folder;
    ListImages(lstFiles, folder, KindsToTake(config), &stamps);  // its status is not acted on
    LeaveOutExcluded(lstFiles, stamps, excluded);
    if (!lstFiles.empty()) break;
  }
  // Each folder goes round on its own, so that light and dark keep their rounds.
  const uint64_t folderKey = RoundFolderKey(walked);
  std::optional<ShuffleRound> round;
  if (config.Shuffle == 1) {
    std::vector<uint64_t> keys(lstFiles.size()), showing;
    std::transform(lstFiles.begin(), lstFiles.end(), keys.begin(), PathKey);
    if (!history.Changes.empty()) {
      for (const std::wstring& path : history.Changes.front().Pictures) {
        showing.push_back(PathKey(path));
      }
    }
    round.emplace(std::move(keys), RoundOf(history, folderKey), showing);
  }
  std::vector<int32_t> every(lstFiles.size());
  std::iota(every.begin(), every.end(), 0);
  std::vector<int32_t> passedOver;
  const std::vector<std::wstring> shown =
      ApplyFirstLoadable(config, std::move(every), passedOver, round, ShapesToDraw(config, stamps));
  if (round && !shown.empty()) KeepRound(history, folderKey, round->Shown());
  return shown;
}

std::vector<std::wstring> frmWallpaper::ApplyFirstLoadable(const WpConfig& config,
                                                           std::vector<int32_t> left,
                                                           std::vector<int32_t>& passedOver,
                                                           std::optional<ShuffleRound>& round,
                                                           const ChangeShapes& shapes) {
  std::optional<KivoError> firstFailure;
  std::optional<int32_t> drawn;
  // Each failed try passes over one more entry, so the tries end with the list.
  while (true) {
    if (!drawn) {
      const Fits fits = shapes.For(0, passedOver);
      drawn = round ? DrawFromRound(*round, fits) : PickRandomFile(left, fits);
    }
    if (!drawn) break;
    // The other monitors' draws of a failed try are taken back with it.
    const std::optional<ShuffleRound> before = round;
    try {
      const std::wstring& path = lstFiles[static_cast<size_t>(*drawn)];
      return Apply(config, path, [&](size_t count) {
        return PicturesForScreens(config, path, count, passedOver, round ? &*round : nullptr,
                                  shapes);
      });
    } catch (const KivoError& error) {
      const std::optional<int32_t> failed = EntryThatFailed(error, lstFiles, *drawn, left);
      if (!failed) throw;
      if (!firstFailure) firstFailure = error;
      passedOver.push_back(*failed);
      round = before;
      if (round) round->PassOver(*failed);
      if (*failed == *drawn) {
        drawn.reset();
      } else {
        left.erase(std::find(left.begin(), left.end(), *failed));
      }
    }
  }
  if (!firstFailure) return {};  // left was empty: nothing to try
  firstFailure->SetNote({IDS_PASSEDOVER, std::to_string(passedOver.size())});
  throw *firstFailure;
}

int32_t frmWallpaper::ListImages(std::vector<std::wstring>& list, const std::string& folder,
                                 const PictureKinds& kinds, std::vector<FileStamp>* stamps) {
  list.clear();
  if (stamps) stamps->clear();
  return ScanFolder(list, FolderToWalk(folder), kinds, stamps);
}

int32_t frmWallpaper::ScanFolder(std::vector<std::wstring>& list, const std::wstring& folder,
                                 const PictureKinds& kinds, std::vector<FileStamp>* stamps) {
  WalkPath walk;
  return ScanLevel(list, folder, kinds, walk, stamps);
}

std::optional<int32_t> frmWallpaper::DrawFromRound(ShuffleRound& round, const Fits& fits) {
  const int32_t drawn = round.Draw(Rnd().Next(), fits);
  return drawn >= 0 ? std::optional(drawn) : std::nullopt;
}

std::optional<int32_t> frmWallpaper::PickRandomFile(std::vector<int32_t>& left,
                                                    const Fits& fits) const {
  if (left.empty()) return std::nullopt;
  return TakeFitting(left, fits, Rnd().Next());
}

ChangeShapes frmWallpaper::ShapesToDraw(const WpConfig& config,
                                        const std::vector<FileStamp>& stamps) const {
  ChangeShapes shapes;
  if (ScreensChoice(config.Screens) != 2 || lstFiles.empty()) return shapes;
  shapes.Monitors = ShapesToMatch(ReadScreens().Monitors);
  if (shapes.Monitors.empty()) return shapes;
  const std::wstring keptFile = SizesFilePath();
  SizeBook book = ReadSizesFile(keptFile);
  shapes.Entries = ShapesOfPictures(lstFiles, stamps, book, openDecoder_);
  // Sizes that cannot be kept cost the change nothing: the next one reads them again.
  if (book.Changed()) WriteSizesFile(keptFile, book);
  return shapes;
}
