// Pure rules of the runner: the file-type test, the texts of the folder walk, the
// seed, the random draws, the choice of temporary wallpaper file and the mode recorded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The command line's argument text: what follows the program's own name and the
// blanks after it, exactly as the system passed it.
std::string_view ArgumentText(std::string_view commandLine);

// True when the whole text after the last "." is "BMP" or "JPG" in any case, or,
// with allPictures, one of the further kinds that every Windows decodes.
bool IsImageFile(std::string_view path, bool allPictures);

// True when the last characters of text, in upper case, equal suffix (which is
// not converted); all of text is compared when it is shorter than suffix.
bool EndsWith(std::string_view text, std::string_view suffix);

// The characters of text before its first NUL, or all of text when it has none.
std::string_view CutAtNul(std::string_view text);

// The name by which a search entry can be opened. The search puts "?" for each
// character the ANSI code page cannot hold, and no real name has one: such an
// entry goes by its short name when it has a whole one, else by none.
std::optional<std::string_view> ReachableName(std::string_view name, std::string_view shortName);

// The digits of second, minute, hour and day of month written one after the other.
int32_t ClockNumber(int second, int minute, int hour, int day);

// (tick as signed 32-bit, remainder by 10 000 000 truncated toward zero) + ClockNumber.
int32_t SeedFromClock(uint32_t tickCount, int second, int minute, int hour, int day);

// The program's random generator: seeded once with a 32-bit number, draws lie in [0, 1).
class Random {
 public:
  void Seed(int32_t seed);
  double Next();

 private:
  // xorshift64* state; never zero.
  uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// The index that a draw r in [0, 1) selects among count entries: floor(r * count).
int32_t DrawIndex(double r, int32_t count);

struct TempFiles {
  std::string Next;      // the file to write now
  std::string Previous;  // the file to delete at the end, or empty
};

// F1 and F2 are the two temporary names in the temporary folder.
TempFiles PickTempFiles(const std::string& f1, const std::string& f2, bool f1Exists, bool f2Exists);

// The mode the desktop values record for a display mode: the composed tile as
// tiled, the letterbox as stretched, every other value as it stands.
int32_t RecordedMode(int32_t mode);
