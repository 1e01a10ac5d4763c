// The folder check's lookup and the trimming of the folder text.
#include <gtest/gtest.h>

#include "ConfigRules.h"

namespace {

// Lead bytes of code page 932.
bool IsLeadByte932(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
bool NoLeadBytes(unsigned char) {
  return false;
}

}  // namespace

TEST(TrimSpaces, RemovesOnlySpacesAtBothEnds) {
  const struct {
    const char* text;
    const char* trimmed;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"C:\\a", "C:\\a"},
      {"  C:\\a  ", "C:\\a"},
      {" a b ", "a b"},
      {"\tC:\\a\t", "\tC:\\a\t"},  // tabs are no spaces here
      {"\x81\x40", "\x81\x40"},    // the double-byte space stays
  };
  for (const auto& c : cases) EXPECT_EQ(TrimSpaces(c.text), c.trimmed) << '"' << c.text << '"';
}

TEST(PlanFolderLookup, SearchesTheTextAsTypedOrCheckedAsARoot) {
  using enum FolderLookup;
  const struct {
    const char* text;
    FolderLookup kind;
    const char* path;
  } cases[] = {
      {"", Refuse, ""},
      {"    ", Refuse, ""},
      {"C:\\pics", Search, "C:\\pics"},
      {"  C:\\pics  ", Search, "  C:\\pics  "},  // blanks included
      {"C:\\pics\\*.*", Search, "C:\\pics\\*.*"},
      {"C:\\pics\\", Search, "C:\\pics"},
      {"C:\\pics\\\\", Search, "C:\\pics"},
      {"C:/pics/", Search, "C:/pics"},
      {"C:\\", RootDirectory, "C:\\"},
      {"z:/", RootDirectory, "z:/"},
      {"\\", RootDirectory, "\\"},
      {"\\\\server\\share\\", RootDirectory, "\\\\server\\share\\"},
      {"\\\\server\\share\\pics\\", Search, "\\\\server\\share\\pics"},
      {"1:\\", Search, "1:"},  // no drive letter
      // 0x95 0x5C is one character; its second byte is no separator.
      {"C:\\\x95\x5c", Search, "C:\\\x95\x5c"},
      {"C:\\\x95\x5c\\", Search, "C:\\\x95\x5c"},
      {"\x95\x5c", Search, "\x95\x5c"},
      // A lead byte at the very end stands alone.
      {"C:\\a\x95", Search, "C:\\a\x95"},
  };
  for (const auto& c : cases) {
    const FolderQuery query = PlanFolderLookup(c.text, IsLeadByte932);
    EXPECT_EQ(query.Kind, c.kind) << '"' << c.text << '"';
    EXPECT_EQ(query.Path, c.path) << '"' << c.text << '"';
  }
}

TEST(PlanFolderLookup, WithoutDoubleByteCharactersEveryBackslashCounts) {
  const FolderQuery query = PlanFolderLookup("C:\\\x95\x5c", NoLeadBytes);
  EXPECT_EQ(query.Kind, FolderLookup::Search);
  EXPECT_EQ(query.Path, "C:\\\x95");
}
