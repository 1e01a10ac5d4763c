// The programs' string tables as Windows picks them: kivoshow's Japanese and
// English tables define the same ids (a table is chosen per block of 16 ids, so
// an id missing from one language comes back empty there), and both programs
// carry the texts of the code they share.
#include <gtest/gtest.h>

#include <set>

#include "ProgramResources.h"
#include "common-rc.h"

namespace {

// Every language that a string block of the program is marked with.
std::set<LANGID> StringLanguages(const kt::ProgramResources& program) {
  std::set<LANGID> languages;
  for (const WORD block : program.StringBlocks()) {
    languages.merge(program.Languages(6, block));  // RT_STRING
  }
  return languages;
}

TEST(StringTables, KivoshowDefinesTheSameIdsInJapaneseAndEnglish) {
  const kt::ProgramResources kivoshow("KIVOSHOW_EXE");
  ASSERT_TRUE(kivoshow.Loaded());
  const std::set<UINT> japanese = kivoshow.StringIds(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
  const std::set<UINT> english = kivoshow.StringIds(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  EXPECT_EQ(japanese, english);
  EXPECT_TRUE(japanese.count(IDS_FOLDERNOTANSI));
  // The two languages and no other: a neutral table would win over the user's language.
  EXPECT_EQ(StringLanguages(kivoshow),
            (std::set<LANGID>{MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT),
                              MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)}));
}

TEST(StringTables, BothProgramsCarryTheSharedTexts) {
  for (const char* program : {"KIVOSHOW_EXE", "KIVOCONF_EXE"}) {
    const kt::ProgramResources resources(program);
    ASSERT_TRUE(resources.Loaded()) << program;
    const wchar_t* text = nullptr;
    EXPECT_GT(
        LoadStringW(resources.Module(), IDS_FOLDERNOTANSI, reinterpret_cast<LPWSTR>(&text), 0), 0)
        << program;
  }
}

}  // namespace
