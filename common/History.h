// The history file that kivoshow keeps in the user's local application data:
// the last changes of the wallpaper, newest first, and the shuffle's round.
// kivoshow reads and replaces it inside its turn; the dialog only reads it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "HistoryFormat.h"

// FOLDERID_LocalAppData\Kivorama\History.dat, or empty text when the system
// tells no such folder.
std::wstring HistoryFilePath();

// The changes of the history file, newest first, each with its time and the full
// path of each monitor's picture, the primary's first. None when there is no
// file, or when it is not a whole history file (empty, cut short, of another
// version, damaged, or a folder of that name).
std::vector<HistoryChange> ReadHistoryChanges();

// The whole record at path; an empty one wherever ReadHistoryChanges finds none.
HistoryRecord ReadHistoryFile(const std::wstring& path);

// Replaces the file at path with the record, making its folder when missing.
// False when it could not be written; the file that was there is then whole.
bool WriteHistoryFile(const std::wstring& path, const HistoryRecord& record);

// The hash by which the round knows a path: of its letters in the invariant upper
// case, so that paths Windows takes for one name (ordinal, ignoring case) hash alike.
//
// Letters are compared three ways in the programs, each as the system compares
// what it is compared with:
// - ASCII letters alone (the runner's SameLetters): the names the programs
//   themselves know, all ASCII (the back switch, extensions, system folders);
// - the invariant upper case, one unit for one unit (here): paths, as the file
//   system folds a name, the same on every system whatever its language;
// - CompareStringOrdinal ignoring case (the first setting's HasSection): section
//   names, as the profile routines match them.
uint64_t PathKey(std::wstring_view path);

// path in that invariant upper case, one unit for one unit.
std::wstring PathUpper(std::wstring_view path);

// The time now as the history keeps it.
uint64_t HistoryTimeNow();
