// Pure rules of the runner: the file-type test, the entries and texts of the folder
// walk, the seed, the random draws, the choice of temporary wallpaper file and the
// mode recorded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The command line's argument text: what follows the program's own name and the
// blanks after it, exactly as the system passed it.
std::wstring_view ArgumentText(std::wstring_view commandLine);

// True when the argument text is the switch "/back" alone, in any case, blanks
// around it aside: go back to the change before the current one.
bool IsBackSwitch(std::wstring_view argument);

// True when the argument text is the switch "/exclude" alone, as IsBackSwitch
// takes "/back": never show the main monitor's picture again.
bool IsExcludeSwitch(std::wstring_view argument);

// The picture path that an argument text names: the text between the quotes when
// it starts and ends with a double quote (Explorer quotes a dropped or opened
// file whose path has a blank; no file name holds a quote), else the text itself.
std::wstring_view PathOfArgument(std::wstring_view argument);

// The kinds of picture that count besides BMP and JPG.
struct PictureKinds {
  bool AllPictures = false;  // the further kinds whose decoders every Windows has
  bool Webp = false;         // ".webp" too, when AllPictures and a decoder claims it
};

// True when the whole text after the last "." is "BMP" or "JPG" in any case, or
// one of the further kinds taken. Icons, cursors and DDS textures never count.
bool IsImageFile(std::wstring_view path, const PictureKinds& kinds);

// True when a decoder's list of extensions (".jpg;.jpeg" or ".bmp,.dib") names
// extension itself, in any case, blanks around each item aside.
bool ListClaimsExtension(std::wstring_view extensions, std::wstring_view extension);

// The kinds taken for a stored AllPictures: only 1 takes the further kinds (a
// greyed box stores 2), and WebP too when one of the installed decoders' lists
// of extensions claims ".webp". The lists are read only when they matter.
PictureKinds PictureKindsFor(int32_t allPictures,
                             const std::function<std::vector<std::wstring>()>& decoderLists);

// Attribute bits of a search entry that the walk reads (the SDK's values; mingw's
// headers lack the two recall bits, and 0x40000 is also FILE_ATTRIBUTE_EA there).
constexpr uint32_t kAttributeSystem = 0x4;
constexpr uint32_t kAttributeDirectory = 0x10;
constexpr uint32_t kAttributeOffline = 0x1000;
constexpr uint32_t kAttributeRecallOnOpen = 0x40000;
constexpr uint32_t kAttributeRecallOnDataAccess = 0x400000;

// The most pictures the walk puts in the random change's list.
inline constexpr size_t kMaxListFiles = 32766;

// What the walk does with a search entry, by its long name and attributes.
enum class EntryRole {
  PassOver,   // a system recycle bin or volume folder, or a file whose data is not here
  Walk,       // a folder, walked whatever its cloud bits say
  Candidate,  // a file that may be a picture
};
EntryRole RoleOfEntry(std::wstring_view name, uint32_t attributes);

// True when the last characters of text, in upper case, equal suffix (which is
// not converted); all of text is compared when it is shorter than suffix.
bool EndsWith(std::wstring_view text, std::wstring_view suffix);

// The characters of text before its first NUL, or all of text when it has none.
std::wstring_view CutAtNul(std::wstring_view text);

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

// Takes out of left (not empty) the entry that a draw r selects among them, each
// with equal chance, and returns it; the last entry takes its place. Drawn from
// 0 to n - 1 in order, the first entry taken is DrawIndex(r, n).
int32_t TakeDrawn(std::vector<int32_t>& left, double r);

struct TempFiles {
  std::string Next;      // the file to write now
  std::string Previous;  // the file to delete at the end, or empty
};

// F1 and F2 are the two temporary names in the temporary folder.
TempFiles PickTempFiles(const std::string& f1, const std::string& f2, bool f1Exists, bool f2Exists);

// The mode the desktop values record for a display mode: the composed tile as
// tiled, the letterbox and Fill as stretched, every other value as it stands.
int32_t RecordedMode(int32_t mode);

// The mode whose edge samples give the desktop colour: the recorded one, except
// that Fill samples the border of the part of the picture that it shows.
int32_t SampledMode(int32_t mode);
