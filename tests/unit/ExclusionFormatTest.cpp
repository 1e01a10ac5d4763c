// The list of excluded pictures: which names its lines exclude, and the file
// written back with every line kept.
#include <gtest/gtest.h>

#include <random>

#include "ExclusionFormat.h"

namespace {

// Upper case for ASCII and Latin-1 letters, which is all the names below need.
std::wstring Fold(std::wstring_view path) {
  std::wstring upper(path);
  for (wchar_t& c : upper) {
    // Lower and upper case lie 0x20 apart in both ranges: 0xE9 becomes 0xC9. 0xF7 is the division
    // sign, not a letter, and 0xFF stays because its upper case lies outside Latin-1.
    if ((c >= L'a' && c <= L'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c -= 0x20;
  }
  return upper;
}

// Takes the file's bytes the whole way: parsed into lines, gathered into a set that compares names
// through Fold, then asked about one path.
bool Excludes(std::string_view file, std::wstring_view path) {
  return ExcludedSet(ParseExclusions(file), Fold).Excludes(path);
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated. They take any
// value, NUL and line ends included.
std::string Noise(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// Numbering starts at 0, so the last of count lines is count - 1.
std::string Lines(size_t count, const char* folder) {
  std::string bytes;
  for (size_t i = 0; i < count; ++i) {
    bytes.append(folder).append(std::to_string(i)).append(".jpg\r\n");
  }
  return bytes;
}

}  // namespace

TEST(ExclusionList, WhatALineExcludes) {
  // A backslash at the end of a line makes it a folder line, which covers everything below that
  // folder; without one it names a single file. A line that is relative, has a wildcard or is not
  // valid UTF-8 excludes nothing, even when the path asked about has the same text.
  const struct {
    const char* what;
    std::string file;
    const wchar_t* path;
    bool excluded;
  } cases[] = {
      {"a file line", "C:\\Pics\\a.jpg\r\n", L"C:\\Pics\\a.jpg", true},
      {"no other file", "C:\\Pics\\a.jpg\r\n", L"C:\\Pics\\a.jpg.bmp", false},
      {"nor the file's folder", "C:\\Pics\\a\r\n", L"C:\\Pics\\a\\b.jpg", false},
      {"a folder line", "C:\\Pics\\a\\\r\n", L"C:\\Pics\\a\\b.jpg", true},
      {"and all below it", "C:\\Pics\\a\\\r\n", L"C:\\Pics\\a\\x\\y\\b.jpg", true},
      {"never a longer name", "C:\\Pics\\a\\\r\n", L"C:\\Pics\\ab.jpg", false},
      {"nor a longer folder", "C:\\Pics\\a\\\r\n", L"C:\\Pics\\ab\\c.jpg", false},
      {"a drive", "D:\\\r\n", L"D:\\x\\b.jpg", true},
      {"a share", "\\\\server\\pics\\\n", L"\\\\SERVER\\Pics\\b.jpg", true},
      {"a different case", "c:\\pics\\A.JPG", L"C:\\Pics\\a.jpg", true},
      {"a folder in a different case", "c:\\pics\\\n", L"C:\\PICS\\a.jpg", true},
      {"letters past ASCII", "C:\\\xC3\xA9t\xC3\xA9\\\n", L"C:\\\u00c9T\u00c9\\a.jpg", true},
      {"blanks around", "  \tC:\\Pics\\a.jpg \t\r\n", L"C:\\Pics\\a.jpg", true},
      {"blanks inside count", "C:\\Pics\\a b.jpg\n", L"C:\\Pics\\ab.jpg", false},
      {"a BOM",
       "\xEF\xBB\xBF"
       "C:\\Pics\\a.jpg\r\n",
       L"C:\\Pics\\a.jpg", true},
      {"LF alone", "C:\\x.jpg\nC:\\Pics\\a.jpg\n", L"C:\\Pics\\a.jpg", true},
      {"no last line end", "C:\\x.jpg\r\nC:\\Pics\\a.jpg", L"C:\\Pics\\a.jpg", true},
      {"a relative path", "Pics\\a.jpg\r\n", L"Pics\\a.jpg", false},
      {"a path from the drive's root", "\\Pics\\a.jpg\r\n", L"\\Pics\\a.jpg", false},
      {"a drive's current folder", "C:a.jpg\r\n", L"C:a.jpg", false},
      {"a wildcard", "C:\\Pics\\*.jpg\r\n", L"C:\\Pics\\*.jpg", false},
      {"not UTF-8", "C:\\Pics\\\xE9t\xE9.jpg\r\n", L"C:\\Pics\\\u00e9t\u00e9.jpg", false},
      {"an overlong slash", "C:\\Pics\\a\xC0\xAF\r\n", L"C:\\Pics\\a/", false},
      {"the other lines still hold", "Pics\\a.jpg\r\n\xFF\xFE\r\n\r\nC:\\b.jpg\r\n", L"C:\\b.jpg",
       true},
      {"random bytes", Noise(4096, 3), L"C:\\Pics\\a.jpg", false},
      {"nothing", "", L"C:\\Pics\\a.jpg", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Excludes(c.file, c.path), c.excluded) << c.what;
}

TEST(ExclusionList, EveryLineIsWrittenBackAsItWas) {
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"CRLF and a BOM",
       "\xEF\xBB\xBF"
       "C:\\a.jpg\r\n  C:\\b\\  \r\n\r\nrelative.jpg\r\n"},
      {"LF and no BOM", "C:\\a.jpg\n\xFF\xFE not text\n\t\n"},
      {"random bytes", Noise(4096, 5)},
      {"a CR that ends the file", "C:\\a.jpg\n\r"},
  };
  for (const auto& c : cases) {
    // Parsing must lose nothing, so lines that exclude nothing, blanks around a path and the kind
    // of line end have to survive in the list.
    const ExclusionList list = ParseExclusions(c.file);
    const std::string back = SerializeExclusions(list);
    // Only a last line without its end gains one.
    EXPECT_EQ(back.substr(0, c.file.size()), c.file) << c.what;
    // Reading the output again shows that a line end added at the close creates no extra line and
    // changes no line's kind.
    const ExclusionList again = ParseExclusions(back);
    // This has to stop the test on a mismatch, because the loop below indexes both lists by the
    // size of the first.
    ASSERT_EQ(again.Lines.size(), list.Lines.size()) << c.what;
    for (size_t i = 0; i < list.Lines.size(); ++i) {
      EXPECT_EQ(again.Lines[i].Text, list.Lines[i].Text) << c.what << " " << i;
      EXPECT_EQ(again.Lines[i].Kind, list.Lines[i].Kind) << c.what << " " << i;
    }
  }
  // The relative "x" and the byte that is not UTF-8 share one kind, while a line of spaces is
  // Blank. The last line end starts no fifth line.
  const ExclusionList list = ParseExclusions("C:\\a.jpg\n\xFF\n  \nx\n");
  ASSERT_EQ(list.Lines.size(), 4u);
  EXPECT_EQ(list.Lines[0].Kind, ExclusionKind::Picture);
  EXPECT_EQ(list.Lines[1].Kind, ExclusionKind::Unreadable);
  EXPECT_EQ(list.Lines[2].Kind, ExclusionKind::Blank);
  EXPECT_EQ(list.Lines[3].Kind, ExclusionKind::Unreadable);
}

TEST(ExclusionList, AddedLinesAndANewFile) {
  // The emoji's surrogate pair, as Windows keeps it.
  ExclusionList fresh = ParseExclusions("");
  // The two surrogates are one character, U+1F600, and must become the four bytes F0 9F 98 80.
  // Converting each half alone would give bytes that are not valid UTF-8.
  EXPECT_EQ(AddExclusion(fresh, L"C:\\\u5199\u771f\\\xD83D\xDE00.jpg"), AddResult::Added);
  // A new file is one that every Notepad reads as UTF-8.
  EXPECT_EQ(SerializeExclusions(fresh),
            "\xEF\xBB\xBF"
            "C:\\\xE5\x86\x99\xE7\x9C\x9F\\\xF0\x9F\x98\x80.jpg\r\n");
  EXPECT_TRUE(ExcludedSet(ParseExclusions(SerializeExclusions(fresh)), Fold)
                  .Excludes(L"C:\\\u5199\u771f\\\xD83D\xDE00.jpg"));

  // An existing file keeps its own form: the added line ends in LF like the others and no BOM
  // appears, unlike the new file above with its BOM and CRLF.
  ExclusionList kept = ParseExclusions("x\nC:\\a.jpg\n");
  EXPECT_EQ(AddExclusion(kept, L"C:\\b.jpg"), AddResult::Added);
  EXPECT_EQ(SerializeExclusions(kept), "x\nC:\\a.jpg\nC:\\b.jpg\n");
  EXPECT_EQ(AddExclusion(kept, L"b.jpg"), AddResult::NotAFullPath);
  // A refused path leaves the list as it was, with the two original lines and the one added.
  EXPECT_EQ(kept.Lines.size(), 3u);
}

// The first kMaxExclusions paths count; the rest are ignored, kept, and count
// again once lines before them are removed.
TEST(ExclusionList, PastTheCap) {
  // The first line is no path and takes no place under the cap, so all the lines of the first
  // folder count and both of the second fall past it.
  const std::string file =
      "not a path\r\n" + Lines(kMaxExclusions, "C:\\in\\") + Lines(2, "C:\\past\\");
  ExclusionList list = ParseExclusions(file);
  EXPECT_EQ(CountedExclusions(list), kMaxExclusions);
  const ExcludedSet set(list, Fold);
  // Since the names start at 0, this one counts only if the cap is at least 4096.
  EXPECT_TRUE(set.Excludes(L"C:\\in\\4095.jpg"));
  EXPECT_FALSE(set.Excludes(L"C:\\past\\0.jpg"));
  EXPECT_EQ(list.Lines.back().Kind, ExclusionKind::PastCap);
  EXPECT_EQ(AddExclusion(list, L"C:\\new.jpg"), AddResult::Full);
  // The refused addition left no trace, and the lines past the cap are written back too.
  EXPECT_EQ(SerializeExclusions(list), file);

  // The unreadable line and one path go: one line past the cap now counts.
  const ExclusionList fewer = WithoutLines(list, {0, 1});
  EXPECT_EQ(fewer.Lines.size(), list.Lines.size() - 2);
  // Removing "C:\in\0.jpg" frees one place and "C:\past\0.jpg" moves into it, so the count stays
  // at the cap and "C:\past\1.jpg" is still outside.
  EXPECT_EQ(CountedExclusions(fewer), kMaxExclusions);
  const ExcludedSet more(fewer, Fold);
  EXPECT_FALSE(more.Excludes(L"C:\\in\\0.jpg"));
  EXPECT_TRUE(more.Excludes(L"C:\\past\\0.jpg"));
  EXPECT_FALSE(more.Excludes(L"C:\\past\\1.jpg"));
}

TEST(FolderHolds, ItselfAndWhatIsBelowInAnyCaseNeverALongerName) {
  // Here the folder may be given with or without its last backslash, and it holds itself. A match
  // must end at a separator or at the end of the name, so "C:\Pics" does not hold "C:\Pictures".
  const struct {
    const wchar_t *folder, *path;
    bool holds;
  } cases[] = {
      {L"C:\\Pics", L"C:\\Pics\\a.jpg", true},
      {L"C:\\Pics\\", L"c:\\pics\\x\\", true},
      {L"C:\\Pics", L"C:\\PICS", true},
      {L"C:\\Pics\\", L"C:\\Pics", true},
      {L"C:\\Pics", L"C:\\Pictures\\a.jpg", false},
      {L"C:\\Pics\\a", L"C:\\Pics", false},
      {L"C:\\Pics", L"D:\\Pics\\a.jpg", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FolderHolds(c.folder, c.path, Fold), c.holds) << testing::PrintToString(c.path);
  }
}
