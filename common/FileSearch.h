// The directory search behind both programs' existence tests.
#pragma once

#include <windows.h>

#include <string>

// True when the search for pattern meets an entry that has none of the excluded
// attributes. A search that cannot start meets nothing.
bool SearchMeetsEntry(const std::string& pattern, DWORD excludedAttributes);
