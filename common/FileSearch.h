// The directory search behind both programs' existence tests, and the test of a
// recorded picture that both programs make.
#pragma once

#include <windows.h>

#include <string>

// True when the search for pattern meets an entry that has none of the excluded
// attributes. A search that cannot start meets nothing.
bool SearchMeetsEntry(const std::string& pattern, DWORD excludedAttributes);

// Whether a picture's file is still there: an entry of that name that is no
// folder. Back passes over a change whose pictures are not, and the dialog's
// Show in folder opens none of them.
bool PictureFileExists(const std::wstring& path);
