// The history file's contents and their bytes: the last changes of the
// wallpaper and the shuffle's round, in a form that tells a whole file of this
// version from anything else.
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

struct HistoryRecord {
  std::vector<HistoryChange> Changes;  // newest first
  // The path hashes of the pictures already shown in the shuffle's round.
  std::vector<uint64_t> Round;

  bool operator==(const HistoryRecord&) const = default;
};

// The record that bytes hold, or nothing when they are not a whole history file
// of this version (empty, cut short, another version, damaged, or anything else
// that SerializeHistory would not have written).
std::optional<HistoryRecord> ParseHistory(std::string_view bytes);

// The file's bytes for record: at most kHistoryChanges changes of at most
// kMaxChangePictures pictures each, the round sorted with no hash twice (which is
// how ParseHistory gives it back).
std::string SerializeHistory(const HistoryRecord& record);

// The hashes of a round in the order the file keeps them: ascending, no hash twice.
std::vector<uint64_t> OrderedRound(std::vector<uint64_t> hashes);

// Puts change in front of the others, dropping those beyond kHistoryChanges.
void AddChange(HistoryRecord& record, HistoryChange change);

// The 64-bit hash of a path, a to z counted as A to Z; the caller puts every
// other letter in upper case, so that two spellings of one name on Windows hash
// alike.
uint64_t PathHash(std::wstring_view path);
