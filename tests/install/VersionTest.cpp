// The version resources of the packaged programs and of the installer carry
// the project's version.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs:
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

#include "PackageSupport.h"

namespace {

// Checks version resources by loading a file's whole block into memory and querying it by path.
// VersionInfo reads the block once in its constructor; its accessors go through Query, which
// returns pointers into data_ and throws when a value is absent. The tests split the project's
// version into the two double words of the fixed part and compare these and the texts, for both
// programs in two languages and for the installer in its first listed translation.
struct VersionInfo {
  explicit VersionInfo(const std::string& path) {
    DWORD ignored = 0;
    data_.resize(GetFileVersionInfoSizeA(path.c_str(), &ignored));
    // A file without a version resource reports size 0, which leaves data_ empty and is caught
    // before any read.
    if (data_.empty() ||
        !GetFileVersionInfoA(path.c_str(), 0, static_cast<DWORD>(data_.size()), data_.data())) {
      throw std::runtime_error("no version resource in " + path);
    }
  }
  const VS_FIXEDFILEINFO& Fixed() const {
    // The root path names the fixed part. The reference points into data_, so it must not outlive
    // this object.
    return *static_cast<const VS_FIXEDFILEINFO*>(Query(L"\\"));
  }
  // The translations, each a language and a code page, in the order listed.
  std::vector<std::pair<WORD, WORD>> Translations() const {
    UINT size = 0;
    const auto* pairs = static_cast<const WORD*>(Query(L"\\VarFileInfo\\Translation", &size));
    std::vector<std::pair<WORD, WORD>> translations;
    // size counts bytes: two translations take 8 bytes, or 4 words, read at 0 and 2. The bound at
    // + 1 drops a half pair at the end.
    for (UINT at = 0; at + 1 < size / sizeof(WORD); at += 2) {
      translations.emplace_back(pairs[at], pairs[at + 1]);
    }
    return translations;
  }
  // A text of the block of one translation.
  std::wstring Text(std::pair<WORD, WORD> translation, const wchar_t* name) const {
    wchar_t path[64] = {};
    // Both numbers are written as four hex digits: for 0x0411 and 1200 with FileVersion the path
    // is \StringFileInfo\041104b0\FileVersion. The prefix takes 25 characters, which leaves 38 for
    // the name and one for the terminator.
    std::swprintf(path, std::size(path), L"\\StringFileInfo\\%04x%04x\\%ls", translation.first,
                  translation.second, name);
    return static_cast<const wchar_t*>(Query(path));
  }
  // A text of the first translation's block.
  std::wstring Text(const wchar_t* name) const { return Text(Translations().at(0), name); }

 private:
  const void* Query(const wchar_t* path, UINT* bytes = nullptr) const {
    void* value = nullptr;
    UINT size = 0;
    // An empty value counts as missing, so callers may dereference the result without a test of
    // their own.
    if (!VerQueryValueW(data_.data(), path, &value, &size) || size == 0) {
      throw std::runtime_error("no version value");
    }
    if (bytes != nullptr) *bytes = size;
    return value;
  }
  std::vector<char> data_;
};

std::wstring Wide(const std::string& ascii) {
  // Widens character by character, which is right for ASCII alone; versions and program names
  // qualify.
  return {ascii.begin(), ascii.end()};
}

// A version "a.b.c" as VS_FIXEDFILEINFO holds it: a.b in the high double word, c.0 in the low.
std::pair<DWORD, DWORD> VersionNumbers(const std::string& text) {
  unsigned major = 0, minor = 0, patch = 0;
  // All three numbers must be present: "1.2" converts two and is refused.
  if (std::sscanf(text.c_str(), "%u.%u.%u", &major, &minor, &patch) != 3) {
    throw std::runtime_error("not a version: " + text);
  }
  // MAKELONG takes the low word first. "1.2.3" gives 0x00010002 and 0x00030000.
  return {MAKELONG(minor, major), MAKELONG(0, patch)};
}

bool HasJapanese(const std::wstring& text) {
  // The range covers hiragana, katakana and the common ideographs; a single such character is
  // enough.
  return std::any_of(text.begin(), text.end(),
                     [](wchar_t c) { return c >= 0x3040 && c <= 0x9fff; });
}
bool IsAscii(const std::wstring& text) {
  // Control characters fail as well as accented letters, while an empty text passes.
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0x20 && c < 0x7f; });
}

TEST(VersionResource, ProgramsCarryTheProjectsVersionInBothLanguages) {
  const auto [high, low] = VersionNumbers(pkg::Version());
  // Japanese and English (US), both in UTF-16.
  const std::pair<WORD, WORD> japanese{0x0411, 1200}, english{0x0409, 1200};
  std::wstring descriptions[2][2];  // [program][Japanese, English]
  const char* programs[] = {"kivoshow.exe", "kivoconf.exe"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(programs[i]);
    const std::string path = pkg::PackagedFiles() + "\\" + programs[i];
    const VersionInfo info(path);
    EXPECT_EQ(info.Fixed().dwFileVersionMS, high);
    EXPECT_EQ(info.Fixed().dwFileVersionLS, low);
    EXPECT_EQ(info.Fixed().dwProductVersionMS, high);
    EXPECT_EQ(info.Fixed().dwProductVersionLS, low);
    // Compares the order too, since Text without a translation reads whichever is listed first.
    EXPECT_EQ(info.Translations(), (std::vector<std::pair<WORD, WORD>>{japanese, english}));
    for (const auto& translation : {japanese, english}) {
      SCOPED_TRACE(translation.first);
      EXPECT_EQ(info.Text(translation, L"FileVersion"), Wide(pkg::Version()));
      EXPECT_EQ(info.Text(translation, L"ProductVersion"), Wide(pkg::Version()));
      EXPECT_EQ(info.Text(translation, L"ProductName"), L"Kivorama");
      EXPECT_EQ(info.Text(translation, L"CompanyName"), L"Kivorama developers");
      // Wide is needed because the resource texts are UTF-16 while the names here are narrow.
      EXPECT_EQ(info.Text(translation, L"OriginalFilename"), Wide(programs[i]));
      EXPECT_NE(info.Text(translation, L"LegalCopyright").find(L"Kivorama developers"),
                std::wstring::npos);
    }
    descriptions[i][0] = info.Text(japanese, L"FileDescription");
    descriptions[i][1] = info.Text(english, L"FileDescription");
    // Explorer and the shortcuts show the program's own icon.
    EXPECT_GE(ExtractIconExA(path.c_str(), -1, nullptr, nullptr, 0), 1u);
  }
  // Each says what it is, in each language.
  for (int language = 0; language < 2; ++language) {
    // Compares the two programs within one language, so a description copied from one to the other
    // is noticed.
    EXPECT_NE(descriptions[0][language], descriptions[1][language]);
  }
  for (const auto& program : descriptions) {
    EXPECT_TRUE(HasJapanese(program[0])) << "no Japanese in the Japanese description";
    EXPECT_TRUE(IsAscii(program[1])) << "the English description is not in English";
  }
}

TEST(VersionResource, InstallerCarriesTheProjectsVersion) {
  const auto [high, low] = VersionNumbers(pkg::Version());
  const VersionInfo info(pkg::SetupExe());
  EXPECT_EQ(info.Fixed().dwProductVersionMS, high);
  EXPECT_EQ(info.Fixed().dwProductVersionLS, low);
  // Takes the first translation's block, so the check doesn't depend on the installer's language.
  EXPECT_EQ(info.Text(L"ProductVersion"), Wide(pkg::Version()));
  EXPECT_EQ(info.Text(L"ProductName"), L"Kivorama");
}

}  // namespace
