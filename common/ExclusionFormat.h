// The list of excluded pictures as a text that users may edit: one full path a
// line, a folder when it ends in a backslash; which lines count, and the bytes
// written back with every other line kept as it was.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The most lines that count; the lines after them are ignored, and kept.
inline constexpr size_t kMaxExclusions = 4096;

enum class ExclusionKind {
  Picture,     // the full path of a file
  Folder,      // the full path of a folder, ending in a backslash: all below it
  Blank,       // nothing but blanks
  Unreadable,  // not UTF-8, or not a full path
  PastCap,     // a path after the first kMaxExclusions that count
};

struct ExclusionLine {
  std::string Text;  // the line's bytes, without its end
  // "\r\n" or "\n" as the file had it (a CR alone ends a last line); empty for
  // a new line or a last one without.
  std::string End;
  ExclusionKind Kind = ExclusionKind::Blank;
  std::wstring Path;  // what a Picture, Folder or PastCap line names, blanks around it off
};

struct ExclusionList {
  std::vector<ExclusionLine> Lines;
  // How the file is written back: with a BOM as it was read, and new lines
  // ended as its first line; a new file with a BOM and CRLF, which every
  // Notepad since Windows 7 reads as UTF-8.
  bool Bom = true;
  bool Crlf = true;
};

// The lines of a file's bytes, UTF-8 with or without a BOM, ending in CRLF or LF.
ExclusionList ParseExclusions(std::string_view bytes);

// The file's bytes: every line as it was, with its end.
std::string SerializeExclusions(const ExclusionList& list);

enum class AddResult {
  Added,
  Full,          // kMaxExclusions lines count already
  NotAFullPath,  // a line of it would exclude nothing
};
// Adds a line naming path at the end, unless it would not count.
AddResult AddExclusion(ExclusionList& list, std::wstring_view path);

// The list without the lines at the indexes given, the lines after the cap
// counting again as room is made.
ExclusionList WithoutLines(const ExclusionList& list, const std::vector<size_t>& indexes);

// The number of lines that count.
size_t CountedExclusions(const ExclusionList& list);

// A path with every letter in the case names are compared in, one unit for one unit.
using PathFold = std::function<std::wstring(std::wstring_view)>;

// True when path is folder itself or lies below it, compared in the case fold
// gives; either may end in a backslash.
bool FolderHolds(std::wstring_view folder, std::wstring_view path, const PathFold& fold);

// The pictures that a list excludes, compared as the file system compares names:
// ordinal, in the case that fold gives.
class ExcludedSet {
 public:
  ExcludedSet() = default;
  ExcludedSet(const ExclusionList& list, PathFold fold);

  bool Empty() const { return pictures_.empty() && folders_.empty(); }

  // True when a Picture line names path, or a Folder line names a folder above
  // it; a folder line never matches a longer name of its own level.
  bool Excludes(std::wstring_view path) const;

 private:
  PathFold fold_;
  std::set<std::wstring, std::less<>> pictures_, folders_;
};
