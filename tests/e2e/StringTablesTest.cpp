// The programs' string tables as Windows picks them: kivoshow's Japanese and
// English tables define the same ids (a table is chosen per block of 16 ids, so
// an id missing from one language comes back empty there), and both programs
// carry the texts of the code they share.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ProgramResources.h"
#include "RunnerRules.h"
#include "common-rc.h"
#include "kivoconf-rc.h"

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

// The kinds that Change now says were looked for are the ones that kivoshow takes
// with every kind ticked: the text and the runner's rule cannot drift apart.
TEST(StringTables, TheKindsLookedForAreTheKindsTheRunnerTakes) {
  // Extensions of the decoders of Windows and Wine, and a few that none has.
  const std::vector<std::wstring> candidates = {
      L"BMP",  L"JPG", L"JPEG", L"JPE", L"JFIF", L"DIB", L"RLE", L"PNG", L"GIF",  L"TIF",
      L"TIFF", L"JXR", L"HDP",  L"WDP", L"ICO",  L"CUR", L"DDS", L"TGA", L"HEIC", L"AVIF"};
  std::set<std::wstring> taken;
  for (const std::wstring& kind : candidates) {
    if (IsImageFile(L"a." + kind, {true, false})) taken.insert(kind);
  }
  const kt::ProgramResources kivoconf("KIVOCONF_EXE");
  ASSERT_TRUE(kivoconf.Loaded());
  for (const LANGID language :
       {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)}) {
    const std::wstring text = kivoconf.Strings(language)[IDS_KINDS_ALL];
    // The words of capital letters and digits that the text names, WebP aside.
    std::set<std::wstring> named;
    std::wstring word;
    for (const wchar_t c : text + L" ") {
      if ((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) {
        word += c;
      } else {
        if (word.size() >= 3) named.insert(word);
        word.clear();
      }
    }
    EXPECT_EQ(named, taken) << std::hex << language;
    EXPECT_NE(text.find(L"WebP"), std::wstring::npos) << std::hex << language;
  }
}

}  // namespace
