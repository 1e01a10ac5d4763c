// Pure rules of the runner.
#include "RunnerRules.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "WpConfig.h"

namespace {

// Upper case of the ASCII letters alone: every name compared here is ASCII (the
// other ways of comparing letters are set beside this one at PathKey).
wchar_t Upper(wchar_t c) {
  return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

bool SameLetters(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](wchar_t x, wchar_t y) { return Upper(x) == Upper(y); });
}

bool IsBlank(wchar_t c) {
  return c == L' ' || c == L'\t';
}

std::wstring_view Trim(std::wstring_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

bool IsBackSwitch(std::wstring_view argument) {
  return SameLetters(Trim(argument), L"/back");
}

bool IsExcludeSwitch(std::wstring_view argument) {
  return SameLetters(Trim(argument), L"/exclude");
}

std::wstring_view ArgumentText(std::wstring_view commandLine) {
  // The program name ends at its closing quote, or unquoted at the first blank.
  size_t i = 0;
  if (!commandLine.empty() && commandLine.front() == L'"') {
    const size_t close = commandLine.find(L'"', 1);
    i = close == std::wstring_view::npos ? commandLine.size() : close + 1;
  } else {
    while (i < commandLine.size() && !IsBlank(commandLine[i])) ++i;
  }
  while (i < commandLine.size() && IsBlank(commandLine[i])) ++i;
  return commandLine.substr(i);
}

std::wstring_view PathOfArgument(std::wstring_view argument) {
  const bool quoted = argument.size() >= 2 && argument.front() == L'"' && argument.back() == L'"';
  return quoted ? argument.substr(1, argument.size() - 2) : argument;
}

bool IsImageFile(std::wstring_view path, const PictureKinds& kinds) {
  const size_t dot = path.rfind(L'.');
  if (dot == std::wstring_view::npos) return false;
  const std::wstring_view extension = path.substr(dot + 1);
  const auto is = [extension](std::wstring_view kind) { return SameLetters(extension, kind); };
  if (is(L"BMP") || is(L"JPG")) return true;
  if (!kinds.AllPictures) return false;
  // Kinds whose decoders WIC has built in on Windows 7 to 11 (and Wine 8).
  static constexpr std::wstring_view kFurther[] = {L"JPEG", L"JPE", L"JFIF", L"DIB", L"PNG",
                                                   L"GIF",  L"TIF", L"TIFF", L"JXR", L"WDP"};
  return std::any_of(std::begin(kFurther), std::end(kFurther), is) || (kinds.Webp && is(L"WEBP"));
}

bool ListClaimsExtension(std::wstring_view extensions, std::wstring_view extension) {
  // Windows separates the items with ","; Wine mixes "," and ";".
  while (true) {
    const size_t end = extensions.find_first_of(L",;");
    if (SameLetters(Trim(extensions.substr(0, end)), extension)) return true;
    if (end == std::wstring_view::npos) return false;
    extensions.remove_prefix(end + 1);
  }
}

PictureKinds PictureKindsFor(int32_t allPictures,
                             const std::function<std::vector<std::wstring>()>& decoderLists) {
  PictureKinds kinds;
  kinds.AllPictures = allPictures == 1;
  if (!kinds.AllPictures) return kinds;
  const std::vector<std::wstring> lists = decoderLists();
  kinds.Webp = std::any_of(lists.begin(), lists.end(), [](const std::wstring& list) {
    return ListClaimsExtension(list, L".webp");
  });
  return kinds;
}

EntryRole RoleOfEntry(std::wstring_view name, uint32_t attributes) {
  if (attributes & kAttributeDirectory) {
    // Windows makes these hidden and system; a user's own folder of the name is walked.
    static constexpr std::wstring_view kSystemFolders[] = {
        L"$Recycle.Bin", L"RECYCLER", L"RECYCLED", L"System Volume Information"};
    const bool systemFolder =
        (attributes & kAttributeSystem) &&
        std::any_of(std::begin(kSystemFolders), std::end(kSystemFolders),
                    [name](std::wstring_view folder) { return SameLetters(name, folder); });
    return systemFolder ? EntryRole::PassOver : EntryRole::Walk;
  }
  // A cloud-only or offline file would be fetched, or fail, when the picture is read.
  constexpr uint32_t kNotHere =
      kAttributeOffline | kAttributeRecallOnOpen | kAttributeRecallOnDataAccess;
  return (attributes & kNotHere) ? EntryRole::PassOver : EntryRole::Candidate;
}

bool EndsWith(std::wstring_view text, std::wstring_view suffix) {
  const std::wstring_view tail = text.substr(text.size() - std::min(text.size(), suffix.size()));
  return std::equal(tail.begin(), tail.end(), suffix.begin(), suffix.end(),
                    [](wchar_t t, wchar_t s) { return Upper(t) == s; });
}

std::wstring_view CutAtNul(std::wstring_view text) {
  return text.substr(0, text.find(L'\0'));
}

int32_t ClockNumber(int second, int minute, int hour, int day) {
  const std::string digits =
      std::to_string(second) + std::to_string(minute) + std::to_string(hour) + std::to_string(day);
  return static_cast<int32_t>(std::stol(digits));
}

int32_t SeedFromClock(uint32_t tickCount, int second, int minute, int hour, int day) {
  const int32_t tick = static_cast<int32_t>(tickCount);
  return tick % 10000000 + ClockNumber(second, minute, hour, day);
}

void Random::Seed(int32_t seed) {
  // splitmix64 spreads nearby seeds (successive runs differ by a few ticks) apart.
  uint64_t z = static_cast<uint64_t>(static_cast<uint32_t>(seed)) + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  state_ = (z ^ (z >> 31)) | 1;
}

double Random::Next() {
  // xorshift64*; the top 53 bits over 2^53 is always below 1.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  const uint64_t bits = (state_ * 0x2545F4914F6CDD1Dull) >> 11;
  return static_cast<double>(bits) / 9007199254740992.0;
}

int32_t DrawIndex(double r, int32_t count) {
  // The clamp guards the product's rounding for draws just below 1.
  const auto index = static_cast<int32_t>(std::floor(r * count));
  return index < count ? index : count - 1;
}

int32_t TakeDrawn(std::vector<int32_t>& left, double r) {
  const auto at = static_cast<size_t>(DrawIndex(r, static_cast<int32_t>(left.size())));
  const int32_t drawn = left[at];
  left[at] = left.back();
  left.pop_back();
  return drawn;
}

TempFiles PickTempFiles(const std::string& f1, const std::string& f2, bool f1Exists,
                        bool f2Exists) {
  if (f1Exists) return {f2, f1};
  if (f2Exists) return {f1, f2};
  return {f1, ""};
}

int32_t SampledMode(int32_t mode) {
  return mode == wpFill ? wpFill : RecordedMode(mode);
}

int32_t RecordedMode(int32_t mode) {
  if (mode == wpTileCenter) return wpTile;
  if (mode == wpStretchAspect || mode == wpFill) return wpStretch;
  return mode;
}
