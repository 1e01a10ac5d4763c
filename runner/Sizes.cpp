// The sizes file: its place, and reading and replacing it whole.
#include "Sizes.h"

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
  // The history's folder is made by the history's write, which comes first.
  return !path.empty() && ReplaceFileWhole(path, SerializeSizes(book.ToKeep()));
}
