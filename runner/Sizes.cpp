// The sizes file: its place, and reading and replacing it whole.
#include "Sizes.h"

#include <windows.h>

#include "AtomicFile.h"
#include "History.h"

namespace {

// Far above what kMaxKeptSizes take: a larger file is no sizes file.
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

}  // namespace

std::wstring SizesFilePath() {
  const std::wstring history = HistoryFilePath();
  const size_t cut = history.rfind(L'\\');
  return cut == std::wstring::npos ? std::wstring() : history.substr(0, cut + 1) + L"Sizes.dat";
}

SizeBook ReadSizesFile(const std::wstring& path) {
  if (path.empty()) return {};
  const std::optional<std::string> bytes = ReadWholeFile(path, kMaxFileBytes);
  if (!bytes) return {};
  return SizeBook(ParseSizes(*bytes).value_or(std::vector<KeptSize>{}));
}

bool WriteSizesFile(const std::wstring& path, const SizeBook& book) {
  if (path.empty()) return false;
  // A folder that is there already fails harmlessly; one that cannot be made fails the write.
  CreateDirectoryW(path.substr(0, path.rfind(L'\\')).c_str(), nullptr);
  return ReplaceFileWhole(path, SerializeSizes(book.ToKeep()));
}
