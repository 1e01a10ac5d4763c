// The list of excluded pictures on the disk: its place, and reading and replacing it whole.
#include "Exclusions.h"

#include <windows.h>

#include "AtomicFile.h"
#include "History.h"

namespace {

constexpr const wchar_t* kFileName = L"Excluded.txt";
// Far above kMaxExclusions lines of full paths, 260 units of 3 bytes each at most.
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

}  // namespace

std::wstring ExclusionsFilePath() {
  const std::wstring history = HistoryFilePath();
  return history.empty() ? history : history.substr(0, history.rfind(L'\\') + 1) + kFileName;
}

std::optional<ExclusionList> ReadExclusionsFile(const std::wstring& path) {
  if (path.empty()) return std::nullopt;
  if (const std::optional<std::string> bytes = ReadWholeFile(path, kMaxFileBytes)) {
    return ParseExclusions(*bytes);
  }
  const DWORD attributes = GetFileAttributesW(path.c_str());
  const DWORD error = GetLastError();
  if (attributes == INVALID_FILE_ATTRIBUTES &&
      (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)) {
    return ExclusionList{};
  }
  return std::nullopt;
}

bool WriteExclusionsFile(const std::wstring& path, const ExclusionList& list) {
  if (path.empty()) return false;
  // A folder that is there already fails harmlessly; one that cannot be made fails the write.
  CreateDirectoryW(path.substr(0, path.rfind(L'\\')).c_str(), nullptr);
  return ReplaceFileWhole(path, SerializeExclusions(list));
}

ExcludedSet ExcludedPictures(const ExclusionList& list) {
  return ExcludedSet(list, PathUpper);
}
