// Pure rules of the runner.
#include "RunnerRules.h"

#include <algorithm>
#include <cmath>

#include "WpConfig.h"

namespace {

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::string_view ArgumentText(std::string_view commandLine) {
  // The program name ends at its closing quote, or unquoted at the first blank.
  size_t i = 0;
  if (!commandLine.empty() && commandLine.front() == '"') {
    const size_t close = commandLine.find('"', 1);
    i = close == std::string_view::npos ? commandLine.size() : close + 1;
  } else {
    while (i < commandLine.size() && !IsBlank(commandLine[i])) ++i;
  }
  while (i < commandLine.size() && IsBlank(commandLine[i])) ++i;
  return commandLine.substr(i);
}

bool IsImageFile(std::string_view path, bool allPictures) {
  // Byte search is safe: "." is never the trailing byte of a double-byte character
  // in the code pages Windows uses for ANSI text (its trail bytes start at 0x40).
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string upper;
  for (char c : path.substr(dot + 1)) upper += Upper(c);
  if (upper == "BMP" || upper == "JPG") return true;
  // Kinds whose decoders WIC has built in on Windows 7 to 11 (and Wine 8).
  static constexpr std::string_view kFurther[] = {"JPEG", "JPE", "JFIF", "DIB", "PNG",
                                                  "GIF",  "TIF", "TIFF", "JXR", "WDP"};
  return allPictures &&
         std::find(std::begin(kFurther), std::end(kFurther), upper) != std::end(kFurther);
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  // Bytes stand for characters here: the walk's suffixes are "." and "..", and no
  // ANSI code page has "." as the trailing byte of a double-byte character.
  const std::string_view tail = text.substr(text.size() - std::min(text.size(), suffix.size()));
  std::string upper;
  for (char c : tail) upper += Upper(c);
  return upper == suffix;
}

std::string_view CutAtNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

std::optional<std::string_view> ReachableName(std::string_view name, std::string_view shortName) {
  // A byte test suffices: "?" is never the second byte of a double-byte character.
  const auto whole = [](std::string_view text) { return text.find('?') == std::string_view::npos; };
  if (whole(name)) return name;
  if (!shortName.empty() && whole(shortName)) return shortName;
  return std::nullopt;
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

TempFiles PickTempFiles(const std::string& f1, const std::string& f2, bool f1Exists,
                        bool f2Exists) {
  if (f1Exists) return {f2, f1};
  if (f2Exists) return {f1, f2};
  return {f1, ""};
}

int32_t RecordedMode(int32_t mode) {
  if (mode == wpTileCenter) return wpTile;
  if (mode == wpStretchAspect) return wpStretch;
  return mode;
}
