// The list of excluded pictures, "Excluded.txt" beside the history file, which
// users may read and edit: kivoshow reads it inside its turn, and /exclude and
// the dialog replace it whole.
#pragma once

#include <optional>
#include <string>

#include "ExclusionFormat.h"

// The list's path in the history's folder, or empty text when the system tells
// no such folder.
std::wstring ExclusionsFilePath();

// The list at path: an empty one when there is no file. Nothing when something is
// there that cannot be read whole (a folder, a locked file, one larger than any
// list), which is then not to be replaced by a list that lost its lines.
std::optional<ExclusionList> ReadExclusionsFile(const std::wstring& path);

// Replaces the file at path with the list, making its folder when missing.
// False when it could not be written; the file that was there is then whole.
bool WriteExclusionsFile(const std::wstring& path, const ExclusionList& list);

// What the list excludes, its names compared as the round's hashes compare them.
ExcludedSet ExcludedPictures(const ExclusionList& list);
