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

#include "PackageSupport.h"

namespace {

struct VersionInfo {
  explicit VersionInfo(const std::string& path) {
    DWORD ignored = 0;
    data_.resize(GetFileVersionInfoSizeA(path.c_str(), &ignored));
    if (data_.empty() ||
        !GetFileVersionInfoA(path.c_str(), 0, static_cast<DWORD>(data_.size()), data_.data())) {
      throw std::runtime_error("no version resource in " + path);
    }
  }
  const VS_FIXEDFILEINFO& Fixed() const {
    return *static_cast<const VS_FIXEDFILEINFO*>(Query(L"\\"));
  }
  // The first translation: language and code page.
  std::pair<WORD, WORD> Translation() const {
    const auto* pair = static_cast<const WORD*>(Query(L"\\VarFileInfo\\Translation"));
    return {pair[0], pair[1]};
  }
  std::wstring Text(const wchar_t* name) const {
    const auto [language, codePage] = Translation();
    wchar_t path[64] = {};
    std::swprintf(path, std::size(path), L"\\StringFileInfo\\%04x%04x\\%ls", language, codePage,
                  name);
    return static_cast<const wchar_t*>(Query(path));
  }

 private:
  const void* Query(const wchar_t* path) const {
    void* value = nullptr;
    UINT size = 0;
    if (!VerQueryValueW(data_.data(), path, &value, &size) || size == 0) {
      throw std::runtime_error("no version value");
    }
    return value;
  }
  std::vector<char> data_;
};

std::wstring Wide(const std::string& ascii) {
  return {ascii.begin(), ascii.end()};
}

// A version "a.b.c" as VS_FIXEDFILEINFO holds it: a.b in the high double word, c.0 in the low.
std::pair<DWORD, DWORD> VersionNumbers(const std::string& text) {
  unsigned major = 0, minor = 0, patch = 0;
  if (std::sscanf(text.c_str(), "%u.%u.%u", &major, &minor, &patch) != 3) {
    throw std::runtime_error("not a version: " + text);
  }
  return {MAKELONG(minor, major), MAKELONG(0, patch)};
}

TEST(VersionResource, ProgramsCarryTheProjectsVersion) {
  const auto [high, low] = VersionNumbers(pkg::Version());
  std::wstring descriptions[2];
  const char* programs[] = {"kivoshow.exe", "kivoconf.exe"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(programs[i]);
    const std::string path = pkg::PackagedFiles() + "\\" + programs[i];
    const VersionInfo info(path);
    EXPECT_EQ(info.Fixed().dwFileVersionMS, high);
    EXPECT_EQ(info.Fixed().dwFileVersionLS, low);
    EXPECT_EQ(info.Fixed().dwProductVersionMS, high);
    EXPECT_EQ(info.Fixed().dwProductVersionLS, low);
    // Japanese, in UTF-16.
    EXPECT_EQ(info.Translation(), std::make_pair(WORD{0x0411}, WORD{1200}));
    EXPECT_EQ(info.Text(L"FileVersion"), Wide(pkg::Version()));
    EXPECT_EQ(info.Text(L"ProductVersion"), Wide(pkg::Version()));
    EXPECT_EQ(info.Text(L"ProductName"), L"Kivorama");
    EXPECT_EQ(info.Text(L"OriginalFilename"), Wide(programs[i]));
    EXPECT_NE(info.Text(L"LegalCopyright").find(L"Kivorama developers"), std::wstring::npos);
    descriptions[i] = info.Text(L"FileDescription");
    // Explorer and the shortcuts show the program's own icon.
    EXPECT_GE(ExtractIconExA(path.c_str(), -1, nullptr, nullptr, 0), 1u);
  }
  // Each says what it is, in Japanese.
  EXPECT_NE(descriptions[0], descriptions[1]);
  for (const auto& description : descriptions) {
    EXPECT_TRUE(std::any_of(description.begin(), description.end(), [](wchar_t c) {
      return c >= 0x3040 && c <= 0x9fff;
    })) << "no Japanese in the description";
  }
}

TEST(VersionResource, InstallerCarriesTheProjectsVersion) {
  const auto [high, low] = VersionNumbers(pkg::Version());
  const VersionInfo info(pkg::SetupExe());
  EXPECT_EQ(info.Fixed().dwProductVersionMS, high);
  EXPECT_EQ(info.Fixed().dwProductVersionLS, low);
  EXPECT_EQ(info.Text(L"ProductVersion"), Wide(pkg::Version()));
  EXPECT_EQ(info.Text(L"ProductName"), L"Kivorama");
}

}  // namespace
