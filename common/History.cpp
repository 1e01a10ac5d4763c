// The history file: its place, and reading and replacing it whole.
#include "History.h"

#include <shlobj.h>
#include <windows.h>

#include <algorithm>

#include "AtomicFile.h"
#include "SystemFolders.h"

namespace {

constexpr const wchar_t* kFolderName = L"\\Kivorama";
constexpr const wchar_t* kFileName = L"\\History.dat";
// Far above what 50 changes and a round of the list's 32766 hashes take: a larger
// file is no history file.
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

}  // namespace

std::wstring HistoryFilePath() {
  const std::wstring folder = KnownFolderPath(FOLDERID_LocalAppData);
  return folder.empty() ? folder : folder + kFolderName + kFileName;
}

std::vector<HistoryChange> ReadHistoryChanges() {
  return ReadHistoryFile(HistoryFilePath()).Changes;
}

HistoryRecord ReadHistoryFile(const std::wstring& path) {
  if (path.empty()) return {};
  const std::optional<std::string> bytes = ReadWholeFile(path, kMaxFileBytes);
  if (!bytes) return {};
  return ParseHistory(*bytes).value_or(HistoryRecord{});
}

bool WriteHistoryFile(const std::wstring& path, const HistoryRecord& record) {
  if (path.empty()) return false;
  const size_t cut = path.rfind(L'\\');
  // A folder that is there already fails harmlessly; one that cannot be made fails the write.
  if (cut != std::wstring::npos) CreateDirectoryW(path.substr(0, cut).c_str(), nullptr);
  return ReplaceFileWhole(path, SerializeHistory(record));
}

uint64_t PathKey(std::wstring_view path) {
  // Most paths are ASCII, whose letters the hash folds itself.
  if (std::all_of(path.begin(), path.end(), [](wchar_t unit) { return unit < 0x80; })) {
    return PathHash(path);
  }
  return PathHash(PathUpper(path));
}

std::wstring PathUpper(std::wstring_view path) {
  // The invariant upper case, the same on every system whatever its language;
  // it maps each unit to one unit, so the length stays.
  std::wstring upper(path);
  LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, path.data(), static_cast<int>(path.size()),
                upper.data(), static_cast<int>(upper.size()), nullptr, nullptr, 0);
  return upper;
}

uint64_t HistoryTimeNow() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}
