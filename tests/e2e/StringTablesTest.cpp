// The programs' string tables as Windows picks them: kivoshow's Japanese and
// English tables define the same ids (a table is chosen per block of 16 ids, so
// an id missing from one language comes back empty there), and both programs
// carry the texts of the code they share.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "TestSupport.h"
#include "common-rc.h"

namespace {

// A built program loaded as data, for its resources.
class ResourceModule {
 public:
  explicit ResourceModule(const char* variable)
      : module_(LoadLibraryExA(kt::BuiltProgram(variable).c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE)) {}
  ~ResourceModule() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  ResourceModule(const ResourceModule&) = delete;
  ResourceModule& operator=(const ResourceModule&) = delete;
  HMODULE Get() const { return module_; }

 private:
  HMODULE module_;
};

// RT_STRING is a narrow name under this build.
constexpr WORD kStringType = 6;

std::vector<WORD> StringBlocks(HMODULE module) {
  std::vector<WORD> blocks;
  EnumResourceNamesW(
      module, MAKEINTRESOURCEW(kStringType),
      [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) -> BOOL {
        if (IS_INTRESOURCE(name)) {
          reinterpret_cast<std::vector<WORD>*>(param)->push_back(
              static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
        }
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&blocks));
  return blocks;
}

// The ids with a text in the blocks of one language: block b holds the ids
// (b - 1) * 16 to (b - 1) * 16 + 15, each a length and that many UTF-16 units.
std::set<UINT> StringIds(HMODULE module, WORD language) {
  std::set<UINT> ids;
  for (const WORD block : StringBlocks(module)) {
    HRSRC found =
        FindResourceExW(module, MAKEINTRESOURCEW(kStringType), MAKEINTRESOURCEW(block), language);
    if (found == nullptr) continue;
    const auto* data = static_cast<const WCHAR*>(LockResource(LoadResource(module, found)));
    const DWORD units = SizeofResource(module, found) / sizeof(WCHAR);
    for (DWORD at = 0, i = 0; i < 16 && at < units; ++i) {
      const WORD length = data[at];
      if (length > 0) ids.insert((block - 1u) * 16u + i);
      at += 1u + length;
    }
  }
  return ids;
}

// Every language that a string block of the program is marked with.
std::set<WORD> StringLanguages(HMODULE module) {
  std::set<WORD> languages;
  for (const WORD block : StringBlocks(module)) {
    EnumResourceLanguagesW(
        module, MAKEINTRESOURCEW(kStringType), MAKEINTRESOURCEW(block),
        [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR param) -> BOOL {
          reinterpret_cast<std::set<WORD>*>(param)->insert(language);
          return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&languages));
  }
  return languages;
}

TEST(StringTables, KivoshowDefinesTheSameIdsInJapaneseAndEnglish) {
  const ResourceModule kivoshow("KIVOSHOW_EXE");
  ASSERT_NE(kivoshow.Get(), nullptr);
  const std::set<UINT> japanese =
      StringIds(kivoshow.Get(), MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
  const std::set<UINT> english =
      StringIds(kivoshow.Get(), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  EXPECT_EQ(japanese, english);
  EXPECT_TRUE(japanese.count(IDS_FOLDERNOTANSI));
  // The two languages and no other: a neutral table would win over the user's language.
  EXPECT_EQ(StringLanguages(kivoshow.Get()),
            (std::set<WORD>{MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT),
                            MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)}));
}

TEST(StringTables, BothProgramsCarryTheSharedTexts) {
  for (const char* program : {"KIVOSHOW_EXE", "KIVOCONF_EXE"}) {
    const ResourceModule module(program);
    ASSERT_NE(module.Get(), nullptr) << program;
    const wchar_t* text = nullptr;
    EXPECT_GT(LoadStringW(module.Get(), IDS_FOLDERNOTANSI, reinterpret_cast<LPWSTR>(&text), 0), 0)
        << program;
  }
}

}  // namespace
