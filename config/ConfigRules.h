// Pure rules of the settings dialog: the folder check's lookup, blanks, check
// box values and the list codes. No operating system here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Item data of the five entries of every display-mode list, in the order shown:
// centred, tiled, tiled centred, stretched, stretched keeping the aspect ratio.
inline constexpr std::array<int32_t, 5> kModeEntryCodes = {0, 1, 3, 2, 4};

// The text without leading and trailing space characters; other blanks stay.
std::string_view TrimSpaces(std::string_view text);

// Whether a byte starts a double-byte character in the ANSI code page in use.
using LeadBytePredicate = bool (*)(unsigned char);

// How the folder check looks a folder text up.
enum class FolderLookup {
  Refuse,         // nothing but spaces: no folder
  Search,         // a directory search for Path as a pattern, hidden and system entries refused
  RootDirectory,  // Path names a root (drive, share, current drive): it must be a directory
};
struct FolderQuery {
  FolderLookup Kind;
  std::string Path;
};

// A text is searched for unchanged, blanks included. A search cannot name a
// folder whose text ends in a separator, so such a text is searched for without
// its trailing separators, or checked as a root when only a root is left. The
// last character is found by characters, so a double-byte character whose
// second byte is 0x5C is not taken for a backslash.
FolderQuery PlanFolderLookup(std::string_view text, LeadBytePredicate isLeadByte);

// What a check box shows for a stored flag: 0, 1 and 2 as they are, anything
// else as clear.
int32_t CheckBoxShows(int32_t flag);
bool CheckBoxCanShow(int32_t flag);

// The value after a click: the user only ever turns a box on or off, the
// grayed state included (it goes clear, as a three-state box's own cycle does).
int32_t CheckBoxAfterClick(int32_t shown);
