// The history file's contents and their bytes: the last changes of the
// wallpaper and the shuffle's round of each folder, in a form that tells a whole
// file of this version from anything else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The changes kept, newest first.
inline constexpr size_t kHistoryChanges = 50;
// The most hashes a round holds: a round is never larger than the random
// change's list, whose walk stops at this many pictures.
inline constexpr size_t kMaxRoundHashes = 32766;
// The folders whose rounds are kept, the most recently drawn first, and the
// hashes of all of them together: two folders' full rounds (light and dark) fit.
inline constexpr size_t kKeptRounds = 8;
inline constexpr size_t kKeptRoundHashes = 2 * kMaxRoundHashes;
// The folder of a round that an older file kept, when it named none.
inline constexpr uint64_t kNoFolder = 0;

// The most pictures a change keeps: one for each monitor, of the most monitors
// Windows drives. A file whose change holds more is damaged.
inline constexpr size_t kMaxChangePictures = 16;

// One change of the wallpaper: when it was made, and the full path of each
// monitor's picture, the primary monitor's first; one path when one picture was
// used everywhere.
struct HistoryChange {
  uint64_t Time = 0;  // UTC in 100-nanosecond units since 1601, as a FILETIME counts
  std::vector<std::wstring> Pictures;

  bool operator==(const HistoryChange&) const = default;
};

// The shuffle's round over the pictures of one folder: the path hashes of those
// already shown in it.
struct FolderRound {
  uint64_t Folder = kNoFolder;  // PathKey of the folder walked
  std::vector<uint64_t> Shown;

  bool operator==(const FolderRound&) const = default;
};

struct HistoryRecord {
  std::vector<HistoryChange> Changes;  // newest first
  std::vector<FolderRound> Rounds;     // the most recently drawn first, no folder twice

  bool operator==(const HistoryRecord&) const = default;
};

// The record that bytes hold, or nothing when they are not a whole history file
// of this version or of version 1 (empty, cut short, another version, damaged,
// or anything else that SerializeHistory would not have written). Version 1's
// one round comes back as the round of kNoFolder.
std::optional<HistoryRecord> ParseHistory(std::string_view bytes);

// The file's bytes for record: at most kHistoryChanges changes of at most
// kMaxChangePictures pictures each, and the rounds that KeptRounds keeps, each
// sorted with no hash twice (which is how ParseHistory gives them back).
std::string SerializeHistory(const HistoryRecord& record);

// Which round a change draws from, in one place: the round of the folder whose
// pictures it walked, or else the one an older file kept for no folder, or
// else a new one. The shuffle takes that one set of hashes whole: what it
// counts as shown within it (every shape's part too) comes back through
// KeepRound, and no other folder's round is touched.
std::vector<uint64_t> RoundOf(const HistoryRecord& record, uint64_t folder);
// Keeps shown as the folder's round, in front of the others; the round of no
// folder, which RoundOf may have given for it, goes. Then KeptRounds.
void KeepRound(HistoryRecord& record, uint64_t folder, std::vector<uint64_t> shown);
// The rounds that are kept of rounds, in their order: the first of each folder,
// while there are at most kKeptRounds and kKeptRoundHashes together. The newest
// is kept whatever its size.
std::vector<FolderRound> KeptRounds(std::vector<FolderRound> rounds);

// The hashes of a round in the order the file keeps them: ascending, no hash twice.
std::vector<uint64_t> OrderedRound(std::vector<uint64_t> hashes);

// Puts change in front of the others, dropping those beyond kHistoryChanges.
void AddChange(HistoryRecord& record, HistoryChange change);

// The 64-bit hash of a path, a to z counted as A to Z; the caller puts every
// other letter in upper case, so that two spellings of one name on Windows hash
// alike.
uint64_t PathHash(std::wstring_view path);
