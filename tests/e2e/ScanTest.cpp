// The folder walk and the random draw of kivoshow, on trees made under wine.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "frmWallpaper.h"
#include "mdlMain.h"

namespace {

class Scan : public ::testing::Test {
 protected:
  std::string Folder(const std::string& name) {
    kt::MakeDir(top_ / name);
    return top_ / name;
  }
  void Files(std::initializer_list<const char*> names) {
    for (const char* name : names) kt::WriteFileBytes(top_ / name, "");
  }
  std::vector<std::string> Paths(std::initializer_list<const char*> names) const {
    std::vector<std::string> paths;
    for (const char* name : names) paths.push_back(top_ / name);
    return paths;
  }
  std::vector<std::string> List(const std::string& folder) {
    std::vector<std::string> list{"left over"};
    EXPECT_EQ(form_.ListImages(list, folder), 0) << folder;
    return list;
  }

  kt::TempDir top_;
  frmWallpaper form_;
};

TEST_F(Scan, TakesPicturesDepthFirstWhateverTheirAttributes) {
  Folder("e");
  Folder("x.jpg");
  Folder(".hid");
  Folder("s");
  Files({"a.bmp", "b.jpeg", "c.JPG", "d.txt", "e\\f.bmp", "g.bmp", "x.jpg\\y.bmp", ".h.bmp",
         ".hid\\i.jpg", "k.bmp", "s\\t.bmp"});
  ASSERT_TRUE(SetFileAttributesA((top_ / "s").c_str(), FILE_ATTRIBUTE_SYSTEM));
  ASSERT_TRUE(SetFileAttributesA((top_ / "k.bmp").c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(GetFileAttributesA((top_ / "s").c_str()) & FILE_ATTRIBUTE_SYSTEM);
  ASSERT_TRUE(GetFileAttributesA((top_ / ".hid").c_str()) & FILE_ATTRIBUTE_HIDDEN);
  ASSERT_TRUE(GetFileAttributesA((top_ / "k.bmp").c_str()) & FILE_ATTRIBUTE_HIDDEN);

  // Wine returns a folder's names in case-insensitive order; a subfolder's
  // pictures come where the subfolder was met.
  const std::vector<std::string> expected =
      Paths({".h.bmp", ".hid\\i.jpg", "a.bmp", "c.JPG", "e\\f.bmp", "g.bmp", "k.bmp", "s\\t.bmp",
             "x.jpg\\y.bmp"});
  EXPECT_EQ(List(top_.Path()), expected);
  EXPECT_EQ(List(top_.Path() + "\\"), expected);
}

TEST_F(Scan, FolderThatCannotBeSearchedGivesAnEmptyList) {
  Files({"d.txt"});
  for (const std::string& folder : {top_ / "missing", top_ / "d.txt"}) {
    std::vector<std::string> list{"left over"};
    EXPECT_EQ(form_.ListImages(list, folder), -1) << folder;
    EXPECT_TRUE(list.empty()) << folder;
  }
  EXPECT_TRUE(List(Folder("empty")).empty());
}

TEST_F(Scan, StopsAddingAtTheLimitAndClosesEverySearch) {
  // a holds 32766 pictures, then a subfolder j and a further picture; b, c and
  // z follow at the top: nothing after a's last picture may enter the list.
  // Made by the Unix side: wine looks each new name up in the whole folder.
  const std::string a = Folder("a");
  kt::RunUnixShell("cd " + kt::UnixPath(a) + " && seq -f i%05g.bmp 0 32765 | xargs touch");
  Folder("a\\j");
  Folder("b");
  Folder("b\\c");
  Files({"a\\j\\k.bmp", "a\\l.bmp", "b\\c\\m.bmp", "b\\n.bmp", "z.bmp"});

  const std::vector<std::string> list = List(top_.Path());
  ASSERT_EQ(list.size(), 32766u);
  EXPECT_EQ(list.front(), a + "\\i00000.bmp");
  EXPECT_EQ(list.back(), a + "\\i32765.bmp");
  // Wine refuses to remove a folder that a search still holds open.
  const std::string tree = top_.Path();
  kt::RemoveTree(tree);
  EXPECT_FALSE(kt::PathExists(tree));
}

TEST_F(Scan, KeepsADoubleByteCharacterEndingIn0x5C) {
  ASSERT_EQ(GetACP(), 932u) << "run with LC_ALL=ja_JP.UTF-8";
  const std::string folder = Folder("\x95\x5C");  // 表, whose second byte is a backslash's
  Files({"\x95\x5C\\a.bmp"});
  const std::vector<std::string> expected{folder + "\\a.bmp"};
  EXPECT_EQ(List(folder), expected);
  EXPECT_EQ(List(folder + "\\"), expected);
}

TEST_F(Scan, NamesOutsideTheCodePageGoByTheirShortNames) {
  ASSERT_EQ(GetACP(), 932u) << "run with LC_ALL=ja_JP.UTF-8";
  // Korean and an emoji: code page 932 holds neither, so the search shows "?".
  const std::wstring top(top_.Path().begin(), top_.Path().end());
  const std::wstring korean = top + L"\\\uC0AC\uC9C4.jpg", emoji = top + L"\\\U0001F4F7.jpg";
  const std::wstring folder = top + L"\\\uD3F4\uB354";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  const struct {
    std::wstring path;
    std::string bytes;
  } files[] = {{korean, "korean"}, {emoji, "emoji"}, {folder + L"\\a.bmp", "in the folder"}};
  for (const auto& f : files) {
    HANDLE file = CreateFileW(f.path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, f.bytes.data(), static_cast<DWORD>(f.bytes.size()), &written, nullptr);
    CloseHandle(file);
  }
  std::vector<std::string> contents;
  for (const std::string& path : List(top_.Path())) {
    EXPECT_EQ(path.find('?'), std::string::npos) << path;
    contents.push_back(kt::ReadFileBytes(path));  // each path opens its file
  }
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"emoji", "in the folder", "korean"}));
}

TEST_F(Scan, LinksBackIntoTheWalkAreNotEnteredOthersAre) {
  kt::TempDir elsewhere;
  kt::WriteFileBytes(elsewhere / "o.bmp", "");
  Folder("a");
  Folder("d");
  Files({"a\\b.bmp", "c.jpg", "d\\d1.bmp"});
  kt::MakeFolderLink(top_ / "a\\up", top_.Path());
  kt::MakeFolderLink(top_ / "a\\self", top_ / "a");
  kt::MakeFolderLink(top_ / "a\\side", top_ / "d");
  kt::MakeFolderLink(top_ / "out", elsewhere.Path());

  EXPECT_EQ(List(top_.Path()),
            Paths({"a\\b.bmp", "a\\side\\d1.bmp", "c.jpg", "d\\d1.bmp", "out\\o.bmp"}));
}

TEST_F(Scan, PickRandomFileDrawsOnceWithTheProgramsGenerator) {
  form_.lstFiles = {"only"};
  EXPECT_EQ(form_.PickRandomFile(), "only");

  Rnd().Seed(20261220);
  Random same;
  same.Seed(20261220);
  form_.lstFiles.clear();
  EXPECT_EQ(form_.PickRandomFile(), "");  // an empty list draws nothing
  form_.lstFiles = {"p0", "p1", "p2", "p3", "p4", "p5", "p6"};
  for (int draw = 0; draw < 50; ++draw) {
    const int32_t index = DrawIndex(same.Next(), 7);
    EXPECT_EQ(form_.PickRandomFile(), form_.lstFiles[static_cast<size_t>(index)]) << draw;
  }
}

}  // namespace
