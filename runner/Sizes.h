// The sizes file that kivoshow keeps beside its history: the sizes of the
// pictures that earlier changes read, so that a change need not read them again.
#pragma once

#include <string>

#include "SizesFormat.h"

// Sizes.dat beside the history file, or empty text when there is none.
std::wstring SizesFilePath();

// The sizes kept at path; none when the file is missing or is not a whole sizes
// file (cut short, damaged, of another version, or a folder of that name).
SizeBook ReadSizesFile(const std::wstring& path);

// Replaces the file at path with what the book keeps; false when it could not be
// written, and the file that was there is then whole.
bool WriteSizesFile(const std::wstring& path, const SizeBook& book);
