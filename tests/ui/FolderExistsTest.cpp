// The folder check against the real file search, in code page 932.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "frmConfig.h"

namespace {

class FolderExistsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetACP(), 932u) << "run with LC_ALL=ja_JP.UTF-8";
    kt::MakeDir(dir_ / "pics");
    kt::WriteFileBytes(dir_ / "pics\\a.jpg", "jpeg");
    kt::MakeDir(dir_ / "\x95\x5c");  // a name whose last byte is 0x5C
    kt::MakeDir(dir_ / "secret");
    SetFileAttributesA((dir_ / "secret").c_str(), FILE_ATTRIBUTE_HIDDEN);
    kt::WriteFileBytes(dir_ / "system.dat", "");
    SetFileAttributesA((dir_ / "system.dat").c_str(), FILE_ATTRIBUTE_SYSTEM);
    kt::WriteFileBytes(dir_ / "secret\\only.jpg", "jpeg");
  }

  kt::TempDir dir_;
};

TEST_F(FolderExistsTest, AdmitsVisibleFoldersAndFilesAsTyped) {
  const std::string d = dir_.Path();
  const struct {
    std::string text;
    bool exists;
  } cases[] = {
      {d + "\\pics", true},
      {d + "\\pics\\a.jpg", true},  // an ordinary file passes too
      {d + "\\pics\\*.jpg", true},  // so does a pattern that matches
      {d + "\\pics\\*.bmp", false},
      {d + "\\pics  ", true},        // the search drops trailing blanks
      {"  " + d + "\\pics", false},  // but not leading ones
      {d + "\\pics\\", true},        // a trailing separator names the folder
      {d + "\\pics\\\\", true},
      {d + "\\\x95\x5c", true},  // 0x5C as the second byte of a character
      {d + "\\\x95\x5c\\", true},
      {d + "\\secret", false},  // hidden
      {d + "\\secret\\", false},
      {d + "\\system.dat", false},  // system
      {d + "\\secret\\only.jpg", true},
      {d + "\\missing", false},
      {d + "\\missing\\", false},
      {d + "\\a<|>b", false},  // a malformed name: the search fails
      {"", false},
      {"     ", false},
      {"C:\\", true},  // roots are no entry of a search
      {"C:/", true},
      {"Q:\\", false},  // no such drive
  };
  for (const auto& c : cases) EXPECT_EQ(FolderExists(c.text), c.exists) << '"' << c.text << '"';
}

}  // namespace
