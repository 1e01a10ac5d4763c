// The list of excluded pictures: lines from bytes and back, and the set they exclude.
#include "ExclusionFormat.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::wstring_view kBlanks = L" \t";

// The UTF-16 text of strict UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
std::optional<std::wstring> FromUtf8(std::string_view bytes) {
  std::wstring text;
  for (size_t at = 0; at < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    // The lead byte alone gives the length. Size 0 refuses stray continuation bytes (80 to BF), C0
    // and C1, which could only start overlong pairs, and F5 and up, which would pass U+10FFFF.
    const size_t size = lead < 0x80                   ? 1
                        : lead >= 0xC2 && lead < 0xE0 ? 2
                        : lead >= 0xE0 && lead < 0xF0 ? 3
                        : lead >= 0xF0 && lead < 0xF5 ? 4
                                                      : 0;
    if (size == 0 || at + size > bytes.size()) return std::nullopt;
    // The shifted mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t point = size == 1 ? lead : lead & (0x7F >> size);
    for (size_t i = 1; i < size; ++i) {
      const auto next = static_cast<unsigned char>(bytes[at + i]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      point = (point << 6) | (next & 0x3F);
    }
    // Overlong pairs are gone by their lead; longer ones show only in the value: E0 80 80 decodes
    // to 0, below 0x800, and is refused.
    if ((size == 3 && point < 0x800) || (size == 4 && point < 0x10000) || point > 0x10FFFF ||
        (point >= 0xD800 && point < 0xE000)) {
      return std::nullopt;
    }
    // U+1F600 less 0x10000 is 0xF600: its top ten bits, 0x3D, make D83D, and its low ten, 0x200,
    // make DE00.
    if (point >= 0x10000) {
      text.push_back(static_cast<wchar_t>(0xD800 + ((point - 0x10000) >> 10)));
      text.push_back(static_cast<wchar_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
    } else {
      text.push_back(static_cast<wchar_t>(point));
    }
    at += size;
  }
  return text;
}

// UTF-8 of UTF-16 units; a lone surrogate, which no name the walk meets has,
// becomes U+FFFD.
std::string ToUtf8(std::wstring_view text) {
  std::string bytes;
  for (size_t at = 0; at < text.size(); ++at) {
    char32_t point = static_cast<uint16_t>(text[at]);
    if (point >= 0xD800 && point < 0xDC00 && at + 1 < text.size() &&
        static_cast<uint16_t>(text[at + 1]) >= 0xDC00 &&
        static_cast<uint16_t>(text[at + 1]) < 0xE000) {
      // Undoes the split in FromUtf8: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
      // The ++at takes the low half too, so that the loop does not meet it again as a lone one.
      point = 0x10000 + ((point - 0xD800) << 10) + (static_cast<uint16_t>(text[++at]) - 0xDC00);
    } else if (point >= 0xD800 && point < 0xE000) {
      point = 0xFFFD;
    }
    if (point < 0x80) {
      bytes.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
      bytes.push_back(static_cast<char>(0xC0 | (point >> 6)));
      bytes.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
      bytes.push_back(static_cast<char>(0xE0 | (point >> 12)));
      bytes.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
      bytes.push_back(static_cast<char>(0xF0 | (point >> 18)));
      bytes.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
  }
  return bytes;
}

bool IsLetter(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// A drive's "X:\…" or a share's "\\server\…", with no character that no Windows
// name may hold.
bool IsFullPath(std::wstring_view path) {
  // The size tests guard the indexing. Slashes do not count, so "C:/a.jpg" is refused; "C:\" alone
  // passes, and ReadLine makes it a Folder.
  const bool drive = path.size() >= 3 && IsLetter(path[0]) && path[1] == L':' && path[2] == L'\\';
  const bool share = path.size() >= 3 && path[0] == L'\\' && path[1] == L'\\' && path[2] != L'\\';
  return (drive || share) && std::none_of(path.begin(), path.end(), [](wchar_t c) {
           return c < 0x20 || std::wstring_view(L"\"<>|?*").find(c) != std::wstring_view::npos;
         });
}

// The kind of one line by its bytes alone, and the path it names.
ExclusionLine ReadLine(std::string text) {
  // Starts as Unreadable with no Path, so that an early return leaves a refused line with its
  // bytes intact for writing back.
  ExclusionLine line{std::move(text), {}, ExclusionKind::Unreadable, {}};
  const std::optional<std::wstring> wide = FromUtf8(line.Text);
  if (!wide) return line;
  const size_t first = wide->find_first_not_of(kBlanks);
  if (first == std::wstring::npos) {
    line.Kind = ExclusionKind::Blank;
    return line;
  }
  // Blanks come off Path alone; Text keeps them.
  const std::wstring path = wide->substr(first, wide->find_last_not_of(kBlanks) + 1 - first);
  if (!IsFullPath(path)) return line;
  line.Path = path;
  line.Kind = path.back() == L'\\' ? ExclusionKind::Folder : ExclusionKind::Picture;
  return line;
}

bool Counts(const ExclusionLine& line) {
  return line.Kind == ExclusionKind::Picture || line.Kind == ExclusionKind::Folder;
}

// Marks the paths after the first kMaxExclusions as past the cap, and those
// before it as what they name.
void ApplyCap(ExclusionList& list) {
  size_t counted = 0;
  for (ExclusionLine& line : list.Lines) {
    // Goes by Path, not Kind, so that a line marked PastCap earlier can count again, while blank
    // and unreadable lines use up no place.
    if (line.Path.empty()) continue;
    // The value before the increment is compared: 0 to 4095 pass, which makes 4096 paths.
    if (counted++ < kMaxExclusions) {
      line.Kind = line.Path.back() == L'\\' ? ExclusionKind::Folder : ExclusionKind::Picture;
    } else {
      line.Kind = ExclusionKind::PastCap;
    }
  }
}

}  // namespace

ExclusionList ParseExclusions(std::string_view bytes) {
  ExclusionList list;
  // An empty file is written as a new one.
  list.Bom = bytes.empty() || bytes.substr(0, kBom.size()) == kBom;
  // Bom is also true for empty input, which has no three bytes to take off.
  if (!bytes.empty() && list.Bom) bytes.remove_prefix(kBom.size());
  const size_t firstEnd = bytes.find('\n');
  // The first line's end decides for lines added later; a file without any LF takes CRLF.
  list.Crlf = firstEnd == std::string_view::npos || (firstEnd > 0 && bytes[firstEnd - 1] == '\r');
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view text = bytes.substr(0, end);
    const bool cr = !text.empty() && text.back() == '\r';
    if (cr) text.remove_suffix(1);
    list.Lines.push_back(ReadLine(std::string(text)));
    // A CR that ends the file is the last line's end, kept as it was.
    if (end != std::string_view::npos || cr) {
      // "a\r\nb" gives "a" with the end "\r\n", then "b" with none. A file that ends in LF gets no
      // blank line after it, as no bytes are left for the loop.
      list.Lines.back().End = end == std::string_view::npos ? "\r" : cr ? "\r\n" : "\n";
    }
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
  ApplyCap(list);
  return list;
}

std::string SerializeExclusions(const ExclusionList& list) {
  std::string bytes(list.Bom ? kBom : std::string_view{});
  for (const ExclusionLine& line : list.Lines) {
    // A line without an end of its own gets the list's, so that a line added after it starts on a
    // new line.
    bytes.append(line.Text).append(!line.End.empty() ? line.End : list.Crlf ? "\r\n" : "\n");
  }
  return bytes;
}

AddResult AddExclusion(ExclusionList& list, std::wstring_view path) {
  // Goes through the bytes and ReadLine, so that a new line meets the same rules as one read from
  // the file. A line break in path is refused there as a control character.
  ExclusionLine line = ReadLine(ToUtf8(path));
  if (!Counts(line)) return AddResult::NotAFullPath;
  // Below the cap there is no PastCap line, so the line added at the end counts without another
  // ApplyCap.
  if (CountedExclusions(list) >= kMaxExclusions) return AddResult::Full;
  list.Lines.push_back(std::move(line));
  return AddResult::Added;
}

ExclusionList WithoutLines(const ExclusionList& list, const std::vector<size_t>& indexes) {
  ExclusionList rest{{}, list.Bom, list.Crlf};
  for (size_t i = 0; i < list.Lines.size(); ++i) {
    // The indexes are places in list, not in rest; their order does not matter, and repeated or
    // too large ones change nothing.
    if (std::find(indexes.begin(), indexes.end(), i) == indexes.end()) {
      rest.Lines.push_back(list.Lines[i]);
    }
  }
  ApplyCap(rest);
  return rest;
}

size_t CountedExclusions(const ExclusionList& list) {
  return static_cast<size_t>(std::count_if(list.Lines.begin(), list.Lines.end(), Counts));
}

ExcludedSet::ExcludedSet(const ExclusionList& list, PathFold fold) : fold_(std::move(fold)) {
  // Calls the member fold_, as the parameter has been moved from. PastCap lines enter neither set.
  for (const ExclusionLine& line : list.Lines) {
    if (line.Kind == ExclusionKind::Picture) pictures_.insert(fold_(line.Path));
    if (line.Kind == ExclusionKind::Folder) folders_.insert(fold_(line.Path));
  }
}

bool ExcludedSet::Excludes(std::wstring_view path) const {
  // Must come before the fold: a default-made set has an empty fold_, and calling that throws.
  if (Empty()) return false;
  const std::wstring folded = fold_(path);
  const std::wstring_view name(folded);
  if (pictures_.find(name) != pictures_.end()) return true;
  if (folders_.empty()) return false;
  // Each folder above the name, with its own backslash: "C:\Pics\a\" is above
  // "C:\Pics\a\b.jpg" and never "C:\Pics\ab.jpg".
  for (size_t cut = name.find(L'\\'); cut != std::wstring_view::npos && cut + 1 < name.size();
       cut = name.find(L'\\', cut + 1)) {
    // For "C:\Pics\a\b.jpg" this looks up "C:\", "C:\Pics\" and "C:\Pics\a\", each in folded case.
    // It works because Folder lines keep their last backslash in Path.
    if (folders_.find(name.substr(0, cut + 1)) != folders_.end()) return true;
  }
  return false;
}

bool FolderHolds(std::wstring_view folder, std::wstring_view path, const PathFold& fold) {
  if (!folder.empty() && folder.back() == L'\\') folder.remove_suffix(1);
  if (!path.empty() && path.back() == L'\\') path.remove_suffix(1);
  // Cutting path at folder's length before folding relies on the fold keeping one unit for one.
  if (path.size() < folder.size() || fold(path.substr(0, folder.size())) != fold(folder)) {
    return false;
  }
  // The match must end where a name ends: "C:\Pics" holds "C:\Pics\a.jpg", but not
  // "C:\Pics2\a.jpg", whose next unit is "2".
  return path.size() == folder.size() || path[folder.size()] == L'\\';
}
