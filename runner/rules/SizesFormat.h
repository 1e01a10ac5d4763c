// The kept sizes of pictures and their bytes: what earlier changes learned of
// each picture's size, known by its path's hash, the file's size and its last
// write, so that a file rewritten since is read again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RunnerRules.h"

// Room for the pictures of two whole walks (a folder and the dark mode's, say).
inline constexpr size_t kMaxKeptSizes = 2 * kMaxListFiles;

// A file as the walk met it.
struct FileStamp {
  uint64_t Bytes = 0;
  uint64_t Written = 0;  // its last write, as a FILETIME counts
  bool operator==(const FileStamp&) const = default;
};

struct KeptSize {
  uint64_t Key = 0;  // the path's hash, as the round knows it
  FileStamp Stamp;
  // The picture's size as shown; 0 x 0 for a file whose size could not be read,
  // which is not tried again until it changes.
  uint32_t Width = 0;
  uint32_t Height = 0;
  bool operator==(const KeptSize&) const = default;
};

// The sizes that bytes hold, ascending by key with no key twice, or nothing when
// they are not a whole sizes file of this version.
std::optional<std::vector<KeptSize>> ParseSizes(std::string_view bytes);

// The file's bytes for sizes, which must be ascending by key with no key twice
// and at most kMaxKeptSizes.
std::string SerializeSizes(const std::vector<KeptSize>& sizes);

// The sizes known, looked up and added to during a change.
class SizeBook {
 public:
  SizeBook() = default;
  explicit SizeBook(std::vector<KeptSize> sizes);

  // The size that the book was made with, or put in its place, for the file, or
  // nothing when none is kept for it as it is now. A size found is kept with
  // those of this change.
  std::optional<KeptSize> Find(uint64_t key, const FileStamp& stamp);
  // Keeps a size learned in this change, in place of any kept for the key.
  void Put(const KeptSize& size);
  // Whether a size was learned since the book was made.
  bool Changed() const { return changed_; }
  // What to keep: the sizes found or learned in this change, then as many of
  // the others as there is room for; ascending by key.
  std::vector<KeptSize> ToKeep() const;

 private:
  std::vector<KeptSize> sizes_;  // ascending by key
  std::vector<bool> used_;
  std::vector<KeptSize> learned_;  // sizes of keys the book was not made with
  bool changed_ = false;
};
