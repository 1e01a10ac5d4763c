// The runner's pure rules: argument text, file-type test, walk entries, seed, draws,
// temporary files.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RunnerRules.h"

// Checks the functions that turn the command line, file names, attributes, clock fields and random
// draws into the runner's decisions. Most tests walk a table of inputs and expected results, and
// name the failing case in the message. Each function is tested by itself, with two exceptions:
// PictureKindsFor is judged by what IsImageFile then accepts, and TakeDrawn is compared with
// DrawIndex. The tests share no state, and their inputs are all written out here, so neither the
// disk nor the real clock takes part.
TEST(ArgumentText, FollowsProgramNameAndBlanksUnchanged) {
  // A quoted program name ends at its closing quote, an unquoted one at the first blank. Blanks
  // and tabs before the argument are dropped, but blanks after it stay, as do quotes around it.
  // With no closing quote the whole line counts as the program name and the argument is empty.
  const struct {
    const wchar_t* commandLine;
    const wchar_t* argument;
  } cases[] = {
      {L"kivoshow.exe", L""},
      {L"kivoshow.exe   ", L""},
      {L"kivoshow.exe C:\\pics\\a.jpg", L"C:\\pics\\a.jpg"},
      {L"kivoshow.exe \t C:\\a.jpg ", L"C:\\a.jpg "},
      {L"\"C:\\Program Files\\K\\kivoshow.exe\" C:\\a b.jpg", L"C:\\a b.jpg"},
      {L"\"C:\\K\\kivoshow.exe\" \"C:\\a.jpg\"", L"\"C:\\a.jpg\""},
      {L"kivoshow.exe C:\\\u0142\u00F3d\u017A.jpg", L"C:\\\u0142\u00F3d\u017A.jpg"},
      {L"\"unterminated", L""},
  };
  for (const auto& c : cases) {
    // PrintToString quotes and escapes the text, so that tabs and blanks at the ends show in the
    // message.
    EXPECT_EQ(ArgumentText(c.commandLine), c.argument) << testing::PrintToString(c.commandLine);
  }
}

// Blanks and tabs around the switch are ignored, and the rest must match as a whole, so "/backs"
// and "/back /x" are not switches. Case is folded, but the Cyrillic letter in one case is not
// taken for a "b".
TEST(IsBackSwitch, TakesASwitchAloneInAnyCase) {
  const struct {
    const wchar_t* argument;
    bool back, exclude;
  } cases[] = {
      {L"/back", true, false},
      {L"/BACK", true, false},
      {L"/Back", true, false},
      {L" /back \t", true, false},
      {L"", false, false},
      {L"back", false, false},
      {L"/backs", false, false},
      {L"/bac", false, false},
      {L"/back /x", false, false},
      {L"\"/back\"", false, false},
      {L"-back", false, false},
      {L"/b ack", false, false},
      {L"C:\\back", false, false},
      {L"/\u0432ack", false, false},
      {L"/exclude", false, true},
      {L"/EXCLUDE", false, true},
      {L" /Exclude\t", false, true},
      {L"/excludes", false, false},
      {L"/exclude /back", false, false},
      {L"exclude", false, false},
      {L"/excl", false, false},
  };
  // Every argument goes to both functions, which also shows that neither accepts the other's
  // switch.
  for (const auto& c : cases) {
    EXPECT_EQ(IsBackSwitch(c.argument), c.back) << testing::PrintToString(c.argument);
    EXPECT_EQ(IsExcludeSwitch(c.argument), c.exclude) << testing::PrintToString(c.argument);
  }
}

// Quotes are removed only when the first and the last character are two separate quotes. A lone
// quote is both at once and stays, while a pair with nothing between gives an empty path. A blank
// outside the quotes, as in the last two cases, leaves the text untouched.
TEST(PathOfArgument, TakesTheTextBetweenQuotesThatStartAndEndIt) {
  const struct {
    const wchar_t* argument;
    const wchar_t* path;
  } cases[] = {
      {L"\"C:\\My Pictures\\a.jpg\"", L"C:\\My Pictures\\a.jpg"},
      {L"\"C:\\a.jpg\"", L"C:\\a.jpg"},
      {L"\"\"", L""},
      // Everything else is the path as it stands.
      {L"C:\\a.jpg", L"C:\\a.jpg"},
      {L"\"", L"\""},
      {L"\"C:\\a.jpg", L"\"C:\\a.jpg"},
      {L"C:\\a.jpg\"", L"C:\\a.jpg\""},
      {L"\"C:\\a.jpg\" ", L"\"C:\\a.jpg\" "},
      {L" \"C:\\a.jpg\"", L" \"C:\\a.jpg\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathOfArgument(c.argument), c.path) << testing::PrintToString(c.argument);
  }
}

// The extension is what follows the last dot of the whole path. For "C:\x.jpg\readme" that is
// "jpg\readme", which matches nothing, and for "a.jpg " the blank belongs to it. A name that is
// only an extension, such as ".bmp", counts.
TEST(IsImageFile, ComparesWholeTextAfterLastDot) {
  // What each path counts as with BMP and JPG only, with every picture kind, and
  // with every kind when a decoder claims WebP.
  const struct {
    const wchar_t* path;
    bool image;
    bool withAll;
    bool withWebp;
  } cases[] = {
      {L"a.JPG", true, true, true},
      {L"a.jpg", true, true, true},
      {L"B.Bmp", true, true, true},
      {L".bmp", true, true, true},
      {L"C:\\pics\\a.jpg", true, true, true},
      {L"C:\\x.y\\a.bmp", true, true, true},
      {L"caf\u00E9.jpg", true, true, true},
      {L"\uC0AC\uC9C4.jpeg", false, true, true},  // its short name ends in ".JPE"
      {L"a.jpeg", false, true, true},
      {L"a.JPE", false, true, true},
      {L"a.jfif", false, true, true},
      {L"a.dib", false, true, true},
      {L"a.Png", false, true, true},
      {L"a.gif", false, true, true},
      {L"a.tif", false, true, true},
      {L"a.TIFF", false, true, true},
      {L"a.jxr", false, true, true},
      {L"a.wdp", false, true, true},
      {L"a.WebP", false, false, true},
      {L"a.ico", false, false, false},
      {L"a.cur", false, false, false},
      {L"a.dds", false, false, false},
      {L"a.heic", false, false, false},
      {L"a.png.txt", false, false, false},
      {L"a.pngx", false, false, false},
      {L"photo.jpgx", false, false, false},  // its short name ends in ".JPG"
      {L"a.", false, false, false},
      {L"a", false, false, false},
      {L"a.b", false, false, false},
      {L"a.jp", false, false, false},
      {L"C:\\x.jpg\\readme", false, false, false},
      {L"a.jpg ", false, false, false},
      {L"\"C:\\a.jpg\"", false, false, false},
      {L"a.\uFF2A\uFF30\uFF27", false, false, false},  // full-width letters are not "JPG"
      {L"", false, false, false},
  };
  for (const auto& c : cases) {
    const std::string shown = testing::PrintToString(c.path);
    EXPECT_EQ(IsImageFile(c.path, {}), c.image) << shown;
    // The first flag takes every picture kind, the second says that a decoder claims WebP.
    EXPECT_EQ(IsImageFile(c.path, {true, false}), c.withAll) << shown;
    EXPECT_EQ(IsImageFile(c.path, {true, true}), c.withWebp) << shown;
    // A claimed WebP decoder counts only with every kind taken.
    EXPECT_EQ(IsImageFile(c.path, {false, true}), c.image) << shown;
  }
}

// Items are trimmed of blanks and tabs and compared whole, ignoring case: ".heic, .webp ,.avif"
// yields ".webp", while ".webpx" and "x.webp" do not match it. The empty items of ",;" claim
// nothing.
TEST(ListClaimsExtension, SplitsOnCommasAndSemicolonsAndComparesWholeItems) {
  const struct {
    const wchar_t* list;
    const wchar_t* extension;
    bool claims;
  } cases[] = {
      {L".webp", L".webp", true},
      {L".WEBP", L".webp", true},
      {L".jpg;.jpeg;.jfif", L".jfif", true},
      {L".bmp,.dib,.rle", L".dib", true},
      {L".jpg,.jpeg;.jpe", L".jpe", true},
      {L".heic, .webp ,.avif", L".webp", true},
      {L" .webp\t", L".webp", true},
      {L".webpx", L".webp", false},
      {L".web", L".webp", false},
      {L"x.webp", L".webp", false},
      {L".jpg;.jpeg", L".jp", false},
      {L"", L".webp", false},
      {L",;", L".webp", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ListClaimsExtension(c.list, c.extension), c.claims)
        << testing::PrintToString(c.list) << " / " << testing::PrintToString(c.extension);
  }
}

// Only the stored value 1 takes every kind; 0, 2 and -1 all leave BMP and JPG. With 1, WebP also
// needs a decoder that claims it, whereas PNG counts even when the lists are empty.
TEST(PictureKindsFor, TheDecodersClaimsAndTheStoredKeyDecideWhichNamesCount) {
  using Lists = std::vector<std::wstring>;
  // Wine 8's lists, and a system with a WebP codec installed.
  const Lists wine = {L".gif", L".png", L".bmp,.dib,.rle", L".jpg;.jpeg;.jfif", L".tif;.tiff"};
  Lists withWebp = wine;
  withWebp.push_back(L".webp");
  const struct {
    int32_t allPictures;
    Lists lists;
    const wchar_t* path;
    bool counts;
  } cases[] = {
      {1, withWebp, L"C:\\pics\\a.webp", true},
      {1, {L".heic, .WEBP"}, L"a.WebP", true},
      {1, {L".jpg;.webp;.jfif"}, L"a.webp", true},
      {1, wine, L"a.webp", false},
      {1, {}, L"a.webp", false},
      {1, {L".webpx", L"webp"}, L"a.webp", false},
      {1, {L".webp"}, L"a.webpx", false},
      {0, withWebp, L"a.webp", false},
      {2, withWebp, L"a.webp", false},  // a greyed box: not taken
      {2, wine, L"a.png", false},
      {-1, wine, L"a.png", false},
      {1, wine, L"a.png", true},
      {1, {}, L"a.png", true},  // the further kinds need no claim
      {0, wine, L"a.jpg", true},
      {2, wine, L"a.bmp", true},
  };
  for (const auto& c : cases) {
    // Counted anew for each case, so that the check below sees only this call's reads.
    int reads = 0;
    // The lists are handed over as a function rather than a value, which lets PictureKindsFor
    // leave them unread.
    const PictureKinds kinds = PictureKindsFor(c.allPictures, [&] {
      ++reads;
      return c.lists;
    });
    EXPECT_EQ(IsImageFile(c.path, kinds), c.counts)
        << c.allPictures << ' ' << testing::PrintToString(c.path);
    // Only a run that takes every kind pays for reading the decoders' lists.
    EXPECT_EQ(reads, c.allPictures == 1 ? 1 : 0) << c.allPictures;
  }
}

// The directory bit decides which rules apply. A folder is passed over only if it has both the
// system bit and one of the bin or volume names, in any case; a file is passed over for any of the
// recall or offline bits, whatever its name.
TEST(RoleOfEntry, PassesOverSystemBinsAndFilesWhoseDataIsNotHere) {
  // Bits that must not change the outcome by themselves. Pinned and unpinned are in the table
  // because they do not tell that a file's data is missing; only the recall and offline bits do.
  constexpr uint32_t dir = kAttributeDirectory, sys = kAttributeSystem, hidden = 0x2,
                     readOnly = 0x1, archive = 0x20, pinned = 0x80000, unpinned = 0x100000;
  const struct {
    const wchar_t* name;
    uint32_t attributes;
    EntryRole role;
  } cases[] = {
      {L"a.jpg", 0, EntryRole::Candidate},
      {L"a.jpg", archive | hidden | sys | readOnly, EntryRole::Candidate},
      {L"a.jpg", archive | pinned, EntryRole::Candidate},  // kept on this device
      {L"a.jpg", archive | unpinned, EntryRole::Candidate},
      {L"a.jpg", kAttributeRecallOnDataAccess, EntryRole::PassOver},
      {L"a.jpg", archive | unpinned | kAttributeRecallOnDataAccess, EntryRole::PassOver},
      {L"a.jpg", kAttributeRecallOnOpen, EntryRole::PassOver},
      {L"a.jpg", kAttributeOffline, EntryRole::PassOver},
      {L"$Recycle.Bin", sys, EntryRole::Candidate},  // a file of the name is no bin
      // Folders are walked whatever their cloud bits say.
      {L"pics", dir, EntryRole::Walk},
      {L"pics", dir | kAttributeRecallOnDataAccess, EntryRole::Walk},
      {L"pics", dir | kAttributeRecallOnOpen | kAttributeOffline, EntryRole::Walk},
      {L"pics", dir | hidden | sys, EntryRole::Walk},
      {L".", dir, EntryRole::Walk},
      {L"$Recycle.Bin", dir | hidden | sys, EntryRole::PassOver},
      {L"$RECYCLE.BIN", dir | sys, EntryRole::PassOver},
      {L"recycler", dir | hidden | sys, EntryRole::PassOver},
      {L"RECYCLED", dir | sys, EntryRole::PassOver},
      {L"System Volume Information", dir | hidden | sys, EntryRole::PassOver},
      {L"system volume information", dir | sys, EntryRole::PassOver},
      // Without the system bit it is the user's own folder.
      {L"Recycled", dir, EntryRole::Walk},
      {L"$Recycle.Bin", dir | hidden, EntryRole::Walk},
      // Compared whole.
      {L"Recycled pictures", dir | sys, EntryRole::Walk},
      {L"$Recycle", dir | sys, EntryRole::Walk},
      {L"RECYCLERS", dir | sys, EntryRole::Walk},
      {L"System Volume", dir | sys, EntryRole::Walk},
  };
  for (const auto& c : cases) {
    // Attributes are printed in hex to be read as bits. The setting ends with this message's own
    // stream.
    EXPECT_EQ(RoleOfEntry(c.name, c.attributes), c.role)
        << testing::PrintToString(c.name) << " 0x" << std::hex << c.attributes;
  }
}

// Only the text is upper-cased, so a suffix with small letters never matches: even "x.BMP" does
// not end with "bmp". Callers must pass suffixes in capitals. A suffix longer than the text gives
// false.
TEST(EndsWith, ComparesTheUpperCasedTailWithTheSuffixAsGiven) {
  const struct {
    const wchar_t* text;
    const wchar_t* suffix;
    bool ends;
  } cases[] = {
      {L"C:\\pics\\.", L".", true},
      {L"C:\\pics\\..", L"..", true},
      {L"C:\\pics\\..", L".", true},
      {L"C:\\pics\\a.", L"..", false},
      {L"C:\\pics\\a", L".", false},
      {L".", L"..", false},
      {L"", L".", false},
      {L"x.bmp", L"BMP", true},
      {L"x.bmp", L"bmp", false},
      {L"x.BMP", L"bmp", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EndsWith(c.text, c.suffix), c.ends)
        << testing::PrintToString(c.text) << " / " << testing::PrintToString(c.suffix);
  }
}

TEST(CutAtNul, KeepsTheTextBeforeTheFirstNul) {
  using namespace std::string_view_literals;
  // The sv literal carries its full length of 11 characters; a plain wide literal would already
  // stop at the first NUL and the test would prove nothing.
  EXPECT_EQ(CutAtNul(L"a.jpg\0junk\0"sv), L"a.jpg");
  // A NUL at the very front leaves an empty text.
  EXPECT_EQ(CutAtNul(L"\0a"sv), L"");
  EXPECT_EQ(CutAtNul(L"a.jpg"sv), L"a.jpg");
}

TEST(SeedFromClock, JoinsTheClockFieldsAndAddsTheTickRemainder) {
  // The fields are joined as decimal digits without padding: 5, 3, 9 and 14 make 53914, and 10, 0,
  // 5 and 20 make 100520. Zeros in front vanish, so 0, 0, 0 and 1 make 1.
  EXPECT_EQ(ClockNumber(5, 3, 9, 14), 53914);
  EXPECT_EQ(ClockNumber(59, 59, 23, 31), 59592331);
  EXPECT_EQ(ClockNumber(0, 0, 0, 1), 1);
  EXPECT_EQ(ClockNumber(10, 0, 5, 20), 100520);

  // The seed is the tick count's remainder by 10000000 plus the clock number, so 12345678 ticks
  // contribute 2345678. The remainder stays below ten million in size, which keeps the sum far
  // inside 32 bits.
  EXPECT_EQ(SeedFromClock(123, 0, 0, 0, 1), 124);
  EXPECT_EQ(SeedFromClock(12345678, 5, 3, 9, 14), 2345678 + 53914);
  EXPECT_EQ(SeedFromClock(2147483647u, 59, 59, 23, 31), 7483647 + 59592331);
  // Above 2^31-1 the tick count is negative; its remainder keeps the sign.
  EXPECT_EQ(SeedFromClock(2147483648u, 0, 0, 0, 1), -7483648 + 1);
  // 4294967295 read as a signed number is -1, its remainder is -1 too, and the clock number 1
  // brings the seed to 0.
  EXPECT_EQ(SeedFromClock(4294967295u, 0, 0, 0, 1), -1 + 1);
  EXPECT_EQ(SeedFromClock(4290000000u, 0, 0, 0, 1), -4967296 + 1);
}

TEST(Random, DrawsLieInUnitIntervalAndRepeatForASeed) {
  // Zero, negative seeds and both ends of the 32-bit range must work like any other.
  for (int32_t seed : {0, 1, -1, 59592331, INT32_MIN, INT32_MAX}) {
    Random a, b;
    a.Seed(seed);
    b.Seed(seed);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
      const double r = a.Next();
      // ASSERT ends the test at the first bad draw instead of reporting up to ten thousand of
      // them. A draw of 1.0 would give DrawIndex an index equal to the count, one past the end.
      ASSERT_GE(r, 0.0);
      ASSERT_LT(r, 1.0);
      ASSERT_EQ(r, b.Next());
      sum += r;
    }
    // The mean of 10000 even draws strays from 0.5 by about 0.003, so 0.02 leaves ample room while
    // still catching a lopsided generator.
    EXPECT_NEAR(sum / 10000, 0.5, 0.02) << seed;
  }
  // Seeds one apart, as neighbouring tick counts give, must already differ in their first draw.
  Random c, d;
  c.Seed(1000);
  d.Seed(1001);
  EXPECT_NE(c.Next(), d.Next());
}

TEST(DrawIndex, IsFloorOfDrawTimesCountWithinRange) {
  EXPECT_EQ(DrawIndex(0.0, 1), 0);
  EXPECT_EQ(DrawIndex(0.999999, 1), 0);
  EXPECT_EQ(DrawIndex(0.5, 10), 5);
  EXPECT_EQ(DrawIndex(0.49999, 10), 4);
  // The divisor is 2^53, which makes this the largest double below 1. Its product with each count
  // must still round to less than that count, or the index would be n instead of n - 1.
  const double largest = 1.0 - 1.0 / 9007199254740992.0;
  for (int32_t n : {1, 2, 3, 7, 1000, 32766}) EXPECT_EQ(DrawIndex(largest, n), n - 1) << n;
}

// TakeDrawn removes the entry it returns from the list passed in, which is what ends the loop
// below.
TEST(TakeDrawn, TakesEachEntryOnceAndOnlyEntriesLeft) {
  // Draws fixed at the bottom, middle and top of [0, 1): whatever they are, the
  // entries come out once each, and never one that was not left.
  const double largest = 1.0 - 1.0 / 9007199254740992.0;
  for (const double r : {0.0, 0.5, largest}) {
    std::vector<int32_t> left{3, 8, 9, 12, 20};
    std::vector<int32_t> taken;
    while (!left.empty()) taken.push_back(TakeDrawn(left, r));
    // The order in which entries come out depends on the draw; only the set of them is checked.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<int32_t>{3, 8, 9, 12, 20})) << r;
  }
  // Over all of 0 to n - 1 the first draw is the draw over the whole list.
  for (const double r : {0.0, 0.3, 0.5, 0.99, largest}) {
    // Each draw needs a fresh list because the call shortens it. Every entry equals its own index,
    // so the value taken shows which index was drawn: 0.5 of 7 gives 3.
    std::vector<int32_t> every{0, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(TakeDrawn(every, r), DrawIndex(r, 7)) << r;
  }
}

// Previous is F1 if its flag is set, otherwise F2 if that flag is set, otherwise empty. Next is
// the name that is not Previous, and F1 when there is none. With both flags set, F2 is therefore
// next, so F1 is kept as the previous file.
TEST(PickTempFiles, FollowsTheRotationTable) {
  const struct {
    bool f1, f2;
    const char* next;
    const char* previous;
  } cases[] = {
      {true, true, "F2", "F1"},
      {true, false, "F2", "F1"},
      {false, true, "F1", "F2"},
      {false, false, "F1", ""},
  };
  for (const auto& c : cases) {
    const TempFiles files = PickTempFiles("F1", "F2", c.f1, c.f2);
    EXPECT_EQ(files.Next, c.next) << c.f1 << c.f2;
    EXPECT_EQ(files.Previous, c.previous) << c.f1 << c.f2;
  }
}
