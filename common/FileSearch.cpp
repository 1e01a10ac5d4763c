// The directory search behind both programs' existence tests.
#include "FileSearch.h"

#include "WinHandles.h"

bool SearchMeetsEntry(const std::string& pattern, DWORD excludedAttributes) {
  WIN32_FIND_DATAA entry{};
  const UniqueFind find = AdoptFind(FindFirstFileA(pattern.c_str(), &entry));
  if (!find) return false;
  // FindFirstFileA has already filled entry, so it is tested before FindNextFileA moves on. One
  // excluded bit is enough to pass over an entry; with a mask of 0 the first one found will do.
  do {
    if ((entry.dwFileAttributes & excludedAttributes) == 0) return true;
  } while (FindNextFileA(find.get(), &entry));
  return false;
}

bool PictureFileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
