// Fuzz target of the list of excluded pictures: whatever the bytes, reading them
// is safe, every line is written back as it was read, and each line that counts
// excludes what it names.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ExclusionFormat.h"

namespace {

std::wstring AsciiUpper(std::wstring_view path) {
  std::wstring upper(path);
  for (wchar_t& c : upper) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - (L'a' - L'A'));
  }
  return upper;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ExclusionList list = ParseExclusions(bytes);
  const std::string again = SerializeExclusions(list);
  // Only a last line without its end gains one; an empty file gains its BOM.
  if (!bytes.empty() && (again.compare(0, bytes.size(), bytes) != 0 || again.size() > size + 2)) {
    std::abort();
  }
  const ExclusionList back = ParseExclusions(again);
  if (back.Lines.size() != list.Lines.size()) std::abort();
  const ExcludedSet set(list, AsciiUpper);
  for (size_t i = 0; i < list.Lines.size(); ++i) {
    const ExclusionLine& line = list.Lines[i];
    if (back.Lines[i].Text != line.Text || back.Lines[i].Kind != line.Kind) std::abort();
    if (line.Kind == ExclusionKind::Picture && !set.Excludes(line.Path)) std::abort();
    if (line.Kind == ExclusionKind::Folder && !set.Excludes(line.Path + L"a.jpg")) std::abort();
  }
  return 0;
}
