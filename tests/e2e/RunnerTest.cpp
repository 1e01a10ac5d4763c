// kivoshow run as a process under wine with its own settings file, temporary
// folder and the real desktop values.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <future>
#include <mutex>
#include <set>
#include <thread>

#include "KivoshowFixture.h"
#include "PictureBytes.h"
#include "RunnerExit.h"
#include "WideSupport.h"
#include "WinHandles.h"

namespace {

using Runner = kt::KivoshowTest;

// stem, number and extension as one name.
std::string Numbered(const char* stem, int number, const char* extension) {
  std::string name(stem);
  name += std::to_string(number);
  name += extension;
  return name;
}

TEST_F(Runner, TemporaryFilesTakeTurns) {
  const std::string picture = Picture("a.bmp", kt::DistinctImage(4, 3));
  // Neither present: the first name is written and nothing deleted.
  ASSERT_EQ(Run(picture).ExitCode, 0u);
  EXPECT_TRUE(kt::PathExists(Temp1()));
  EXPECT_FALSE(kt::PathExists(Temp2()));
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Temp1());
  EXPECT_EQ(kt::ProbeDesktop().Wallpaper, Temp1());

  // One present: the other is written and the previous one deleted.
  ASSERT_EQ(Run(picture).ExitCode, 0u);
  EXPECT_FALSE(kt::PathExists(Temp1()));
  EXPECT_TRUE(kt::PathExists(Temp2()));
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Temp2());
  EXPECT_EQ(kt::ProbeDesktop().Wallpaper, Temp2());

  ASSERT_EQ(Run(picture).ExitCode, 0u);
  EXPECT_TRUE(kt::PathExists(Temp1()));
  EXPECT_FALSE(kt::PathExists(Temp2()));
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Temp1());

  // Both present: the second is overwritten and the first deleted.
  kt::WriteFileBytes(Temp2(), "stale");
  ASSERT_EQ(Run(picture).ExitCode, 0u);
  EXPECT_FALSE(kt::PathExists(Temp1()));
  EXPECT_EQ(kt::ReadBmp24(Temp2()), kt::DistinctImage(4, 3));
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Temp2());
}

TEST_F(Runner, HiddenOrSystemTemporaryFileCountsAsAbsentAndIsOverwritten) {
  const kt::Image image = kt::DistinctImage(4, 3);
  const std::string picture = Picture("a.bmp", image);
  for (const DWORD attributes : {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM}) {
    kt::WriteFileBytes(Temp1(), "stale");
    ASSERT_TRUE(SetFileAttributesA(Temp1().c_str(), attributes));
    const kt::RunResult result = Run(picture);
    ASSERT_EQ(result.ExitCode, 0u) << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
    EXPECT_FALSE(kt::PathExists(Temp2())) << attributes;
    EXPECT_EQ(kt::ReadBmp24(Temp1()), image) << attributes;
    EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Temp1()) << attributes;
    ASSERT_TRUE(SetFileAttributesA(Temp1().c_str(), FILE_ATTRIBUTE_NORMAL));
    ASSERT_TRUE(DeleteFileA(Temp1().c_str()));
  }
}

TEST_F(Runner, ReadsTheUsersOwnSection) {
  const std::string picture = Picture("a.bmp", kt::SolidImage(2, 2, 0));
  Configure("Disp", "1", "Kivorama");
  Configure("Disp", "2");
  ASSERT_EQ(Run(picture).ExitCode, 0u);
  EXPECT_EQ(kt::GetDesktopValue("WallpaperStyle"), "2");
}

TEST_F(Runner, RecordsTheLayoutOfEachMode) {
  const std::string picture = Picture("a.bmp", kt::SolidImage(2, 2, 255));
  const struct {
    const char* disp;
    const char* tile;
    const char* style;
  } cases[] = {
      {"0", "0", "0"}, {"1", "1", "0"}, {"2", "0", "2"}, {"7", "0", "0"}, {"-1", "0", "0"}};
  for (const auto& c : cases) {
    kt::WriteDesktop({"", "1", "2"});
    Configure("Disp", c.disp);
    ASSERT_EQ(Run(picture).ExitCode, 0u) << c.disp;
    EXPECT_EQ(kt::GetDesktopValue("TileWallpaper"), c.tile) << c.disp;
    EXPECT_EQ(kt::GetDesktopValue("WallpaperStyle"), c.style) << c.disp;
  }
}

TEST_F(Runner, WallpaperBitmapEqualsThePicture) {
  // Odd widths need row padding; the tall picture spans several bands of rows,
  // and is no larger than the screen.
  for (const auto& [w, h] : {std::pair{7, 5}, std::pair{1, 1}, std::pair{1001, 767}}) {
    const kt::Image image = kt::DistinctImage(w, h);
    ASSERT_EQ(Run(Picture("p.bmp", image)).ExitCode, 0u);
    EXPECT_TRUE(kt::ReadBmp24(Written()) == image) << w << 'x' << h;
  }
  const std::string jpeg = pictures_ / "q.JPG";
  const kt::Image decoded = kt::WriteJpeg(jpeg, kt::DistinctImage(33, 17));
  ASSERT_EQ(Run(jpeg).ExitCode, 0u);
  EXPECT_TRUE(kt::ReadBmp24(Written()) == decoded);
}

// Run by ctest with an empty Unix USER, from which wine answers GetUserNameA.
using NoUser = Runner;
TEST_F(NoUser, UsesTheKivoramaSection) {
  char name[256] = {};
  DWORD size = sizeof name;
  ASSERT_FALSE(GetUserNameA(name, &size)) << "run with USER= (empty)";
  const std::string picture = Picture("a.bmp", kt::SolidImage(2, 2, 0));
  Configure("Disp", "1", "Kivorama");
  Configure("Disp", "2", "root");
  ASSERT_EQ(Run(picture).ExitCode, 0u);
  EXPECT_EQ(kt::GetDesktopValue("TileWallpaper"), "1");
}

TEST_F(Runner, BrokenPicturesShowTheErrorBoxAndChangeNothing) {
  const struct {
    const char* name;
    std::optional<std::string> bytes;
  } cases[] = {
      {"missing.jpg", std::nullopt},
      {"empty.bmp", ""},
      {"text.bmp", "this is not a bitmap at all"},
      {"cut.jpg",
       std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20)},
  };
  const kt::DesktopValues before = kt::ReadDesktop();
  for (const auto& c : cases) {
    const std::string path = pictures_ / c.name;
    if (c.bytes) kt::WriteFileBytes(path, *c.bytes);
    const kt::RunResult result = Run(path);
    EXPECT_NE(result.ExitCode, 0u) << c.name;
    ASSERT_EQ(result.ErrorBoxes.size(), 1u) << c.name;
    EXPECT_NE(result.ErrorBoxes[0].find(path), std::string::npos) << result.ErrorBoxes[0];
    ExpectNothingChanged(before);
  }
}

// Run in Japanese and, by runner_tests_cp1252, in English.
TEST_F(Runner, PictureErrorsGiveASentenceOfTheirOwn) {
  const bool japanese = GetUserDefaultUILanguage() == MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
  const std::string notPicture = pictures_ / "notes.jpg";
  kt::WriteFileBytes(notPicture, "these are notes, not a picture");
  const auto samples = [](int32_t x, int32_t y) {
    return std::vector<uint32_t>{uint32_t(x), uint32_t(y), 0};
  };
  const std::string png = kt::PngFile({64, 64, 8, 2, false, samples, {}});
  const std::string cut = pictures_ / "cut.png";
  kt::WriteFileBytes(cut, png.substr(0, png.size() / 2));
  Configure("AllPictures", "1");
  const struct {
    std::string path;
    const char* japanese;
    const char* english;
  } cases[] = {
      {notPicture, "Windows が読める画像ファイルではありません。",
       "The file is not a picture that Windows can read."},
      {cut, "画像が壊れています。", "The picture is damaged."},
  };
  for (const auto& c : cases) {
    const kt::RunResult result = Run(c.path);
    EXPECT_EQ(result.ExitCode, kRunnerError);
    ASSERT_EQ(result.ErrorBoxes.size(), 1u) << c.path;
    const std::string& box = result.ErrorBoxes[0];
    // The first line names the failed step and the picture; the reason follows it.
    const std::string first =
        (japanese ? "画像を読み込めません: \"" : "Cannot load the picture: \"") + c.path + "\"\n";
    EXPECT_EQ(box.substr(0, first.size()), first) << box;
    EXPECT_EQ(box.substr(first.size(), box.find(" (0x") - first.size()),
              japanese ? c.japanese : c.english)
        << box;
  }
}

TEST_F(Runner, PictureCutOffInItsRowsLeavesNoHalfWrittenBitmap) {
  // The header is whole, so the bitmap file is made before the rows fail to read.
  const std::string path = Picture("cut.bmp", kt::DistinctImage(64, 64));
  const std::string whole = kt::ReadFileBytes(path);
  kt::WriteFileBytes(path, whole.substr(0, 54 + (whole.size() - 54) / 2));
  const kt::DesktopValues before = kt::ReadDesktop();
  const kt::RunResult result = Run(path);
  EXPECT_EQ(result.ExitCode, 1u);
  ASSERT_EQ(result.ErrorBoxes.size(), 1u);
  EXPECT_EQ(result.ErrorBoxes[0].find("画像の画素を読み取れません: \"" + path + "\""), 0u)
      << result.ErrorBoxes[0];
  ExpectNothingChanged(before);
}

TEST_F(Runner, ArgumentsThatAreNotPicturesDoNothing) {
  // A section of the user's own takes BMP and JPG alone; with none, the first
  // setting's every kind of picture would take ".jpeg" too.
  Configure("Disp", "0");
  const std::string picture = Picture("a.jpg", kt::SolidImage(2, 2, 0));
  kt::WriteFileBytes(pictures_ / "a.txt", "text");
  const kt::DesktopValues before = kt::ReadDesktop();
  for (const std::string& args : {pictures_ / "a.txt", picture + " ", pictures_ / "a.jpeg"}) {
    const kt::RunResult result = Run(args);
    EXPECT_EQ(result.ExitCode, 0u) << args;
    EXPECT_TRUE(result.ErrorBoxes.empty()) << args;
    ExpectNothingChanged(before);
  }
}

// How Explorer passes a file dropped on the program or opened with it, when its path has a blank.
TEST_F(Runner, AQuotedPathIsThePathBetweenTheQuotes) {
  kt::MakeDir(pictures_ / "My Pictures");
  const kt::Image image = kt::DistinctImage(3, 2);
  const std::string picture = Picture("My Pictures\\a.bmp", image);
  const std::string notes = pictures_ / "My Pictures\\notes.jpg";
  kt::WriteFileBytes(notes, "these are notes, not a picture");
  const kt::DesktopValues before = kt::ReadDesktop();
  const struct {
    std::string args;
    std::string boxNames;  // the path that the error box names, or empty for no box
    bool applied;
  } cases[] = {
      {"\"" + notes + "\"", notes, false},
      // One quote alone keeps the rule of every other text: the quote is part of the path.
      {"\"" + picture, "\"" + picture, false},
      {picture + "\"", "", false},
      {"\"\"", "", false},
      {"\"" + picture + "\"", "", true},
  };
  for (const auto& c : cases) {
    const kt::RunResult result = Run(c.args);
    if (c.applied) {
      ASSERT_EQ(result.ExitCode, 0u) << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
      EXPECT_TRUE(result.ErrorBoxes.empty());
      EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Written());
      EXPECT_EQ(kt::ReadBmp24(Written()), image);
      continue;
    }
    EXPECT_EQ(result.ExitCode, c.boxNames.empty() ? kRunnerDone : kRunnerError) << c.args;
    ASSERT_EQ(result.ErrorBoxes.size(), c.boxNames.empty() ? 0u : 1u) << c.args;
    if (!c.boxNames.empty()) {
      EXPECT_EQ(result.ErrorBoxes[0].find("画像を読み込めません: \"" + c.boxNames + "\"\n"), 0u)
          << result.ErrorBoxes[0];
    }
    ExpectNothingChanged(before);
  }
}

TEST_F(Runner, WithoutArgumentAppliesAPictureFromTheFolderTree) {
  // "壁紙表\": the trailing backslash goes, the 0x5C byte of "表" stays.
  const std::string folder = pictures_ / "\x95\xc7\x8e\x86\x95\x5c";
  kt::MakeDir(folder);
  kt::MakeDir(folder + "\\sub");
  // The only picture is in the subfolder, so the walk must enter it.
  const kt::Image image = kt::DistinctImage(3, 2);
  kt::WriteBmp24(folder + "\\sub\\b.BMP", image);
  kt::WriteFileBytes(folder + "\\notes.txt", "text");
  Configure("Folder", folder + "\\");
  const kt::RunResult result = Run("");
  ASSERT_EQ(result.ExitCode, 0u) << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Written());
  EXPECT_EQ(kt::ReadBmp24(Written()), image);
}

TEST_F(Runner, RunsOverOneFolderDrawDifferentPictures) {
  // Five runs that all draw the same of 16 pictures have the chance (1/16)^4.
  for (int32_t i = 0; i < 16; ++i) {
    Picture(Numbered("p", i, ".bmp"), kt::SolidImage(2, 2, 0x010101 * (i + 1)));
  }
  Configure("Folder", pictures_.Path());
  std::set<int32_t> shown;
  for (int run = 0; run < 5; ++run) {
    const kt::RunResult result = Run("");
    ASSERT_EQ(result.ExitCode, 0u) << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
    shown.insert(kt::ReadBmp24(Written()).At(0, 0));
  }
  EXPECT_GT(shown.size(), 1u);
}

// One damaged file among good ones used to end about every third change in the box.
TEST_F(Runner, ARandomChangePassesOverAPictureThatCannotBeLoaded) {
  const kt::Image blue = kt::SolidImage(2, 2, 0xFF0000), green = kt::SolidImage(2, 2, 0x00FF00);
  Picture("a.bmp", blue);
  kt::WriteFileBytes(pictures_ / "b.jpg", "these are notes, not a picture");
  Picture("c.bmp", green);
  Configure("Folder", pictures_.Path());
  // The damaged file is drawn first in a third of the runs: in fifteen runs all
  // but once in 400 times.
  for (int run = 0; run < 15; ++run) {
    const kt::RunResult result = Run("");
    ASSERT_EQ(result.ExitCode, kRunnerDone)
        << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
    ASSERT_TRUE(result.ErrorBoxes.empty());
    EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Written());
    const kt::Image shown = kt::ReadBmp24(Written());
    EXPECT_TRUE(shown == blue || shown == green) << run;
  }
}

// Run in Japanese and, by runner_tests_cp1252, in English.
TEST_F(Runner, PictureErrorsOfARandomChangeNameTheFirstAndTheNumberPassedOver) {
  const bool japanese = GetUserDefaultUILanguage() == MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
  const std::vector<std::string> broken = {pictures_ / "a.jpg", pictures_ / "b.bmp",
                                           pictures_ / "c.jpg"};
  kt::WriteFileBytes(broken[0], "these are notes, not a picture");
  kt::WriteFileBytes(broken[1], "");
  kt::WriteFileBytes(broken[2], std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11));
  Configure("Folder", pictures_.Path());
  const kt::DesktopValues before = kt::ReadDesktop();
  const std::string loadFailed =
      japanese ? "画像を読み込めません: \"" : "Cannot load the picture: \"";
  const std::string passedOver =
      japanese
          ? "\nフォルダの画像はどれも読み込めませんでした (飛ばした画像: 3 個、上はその最初のもの)"
          : "\nNo picture in the folder could be loaded (pictures passed over: 3, the first "
            "of them named above)";
  // The draw over the whole folder, and the shuffle's over the pictures of its round.
  for (const char* shuffle : {"0", "1"}) {
    SCOPED_TRACE(shuffle);
    Configure("Shuffle", shuffle);
    const kt::RunResult result = Run("");
    EXPECT_EQ(result.ExitCode, kRunnerError);
    ASSERT_EQ(result.ErrorBoxes.size(), 1u);
    const std::string& box = result.ErrorBoxes[0];
    // The first line is the box of that picture alone; which one was drawn first
    // the seed decides (the scan tests check that it is the first).
    EXPECT_TRUE(std::any_of(broken.begin(), broken.end(), [&](const std::string& path) {
      return box.find(loadFailed + path + "\"\n") == 0;
    })) << box;
    EXPECT_EQ(box.substr(box.size() - std::min(box.size(), passedOver.size())), passedOver) << box;
    ExpectNothingChanged(before);
  }
}

TEST_F(Runner, WithoutArgumentAFolderWithoutPicturesChangesNothing) {
  kt::MakeDir(pictures_ / "empty");
  kt::WriteFileBytes(pictures_ / "notes.txt", "text");
  const kt::DesktopValues before = kt::ReadDesktop();
  for (const std::string& folder : {pictures_ / "missing", pictures_.Path()}) {
    Configure("Folder", folder);
    const kt::RunResult result = Run("");
    EXPECT_EQ(result.ExitCode, kRunnerNothingToApply) << folder;
    EXPECT_TRUE(result.ErrorBoxes.empty()) << folder;
    ExpectNothingChanged(before);
  }
}

TEST_F(Runner, ExitCodeTellsWhatTheRunDid) {
  kt::MakeDir(pictures_ / "good");
  const std::string good = Picture("good\\a.bmp", kt::SolidImage(2, 2, 0));
  kt::MakeDir(pictures_ / "none");
  kt::MakeDir(pictures_ / "broken");
  kt::WriteFileBytes(pictures_ / "broken\\bad.jpg", "not a picture");
  kt::WriteFileBytes(pictures_ / "notes.txt", "text");
  const struct {
    std::string folder;
    std::string args;
    uint32_t exitCode;
  } cases[] = {
      {pictures_ / "none", "", kRunnerNothingToApply},
      {pictures_ / "good", "", kRunnerDone},
      {pictures_ / "broken", "", kRunnerError},
      // The command line never reports nothing to apply, whatever the folder holds.
      {pictures_ / "none", good, kRunnerDone},
      {pictures_ / "none", pictures_ / "notes.txt", kRunnerDone},
      {pictures_ / "none", pictures_ / "broken\\bad.jpg", kRunnerError},
  };
  for (const auto& c : cases) {
    Configure("Folder", c.folder);
    const kt::RunResult result = Run(c.args);
    EXPECT_EQ(result.ExitCode, c.exitCode) << c.folder << " " << c.args;
    EXPECT_EQ(result.ErrorBoxes.size(), c.exitCode == kRunnerError ? 1u : 0u) << c.args;
  }
}

TEST_F(Runner, FailedWriteKeepsRegistryAndPreviousFile) {
  const std::string picture = Picture("a.bmp", kt::SolidImage(3, 3, 0x00FF00));
  ASSERT_EQ(Run(picture).ExitCode, 0u);  // the desktop now shows _TEMPKV1.BMP
  const kt::DesktopValues before = kt::ReadDesktop();
  kt::MakeDir(Temp2());  // the next file cannot be created
  const kt::RunResult result = Run(picture);
  EXPECT_NE(result.ExitCode, 0u);
  ASSERT_EQ(result.ErrorBoxes.size(), 1u);
  EXPECT_NE(result.ErrorBoxes[0].find(Temp2()), std::string::npos) << result.ErrorBoxes[0];
  EXPECT_EQ(kt::ReadDesktop(), before);
  EXPECT_TRUE(kt::PathExists(Temp1()));
}

TEST_F(Runner, PreviousFileThatCannotBeDeletedEndsInTheBoxAfterTheChange) {
  const std::string picture = Picture("a.bmp", kt::SolidImage(3, 3, 0x0000FF));
  ASSERT_EQ(Run(picture).ExitCode, 0u);  // the desktop now shows _TEMPKV1.BMP
  // Held open without delete sharing, as a program showing the picture might hold it.
  UniqueFile held = AdoptFile(CreateFileA(Temp1().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
  ASSERT_NE(held, nullptr);
  const kt::RunResult result = Run(picture);
  EXPECT_EQ(result.ExitCode, 1u);
  ASSERT_EQ(result.ErrorBoxes.size(), 1u);
  EXPECT_EQ(result.ErrorBoxes[0].find("前の壁紙ファイルを削除できません: \"" + Temp1() + "\"\n"),
            0u)
      << result.ErrorBoxes[0];
  // The box came last: the new file is already the wallpaper.
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Temp2());
  EXPECT_EQ(kt::ProbeDesktop().Wallpaper, Temp2());
  EXPECT_EQ(kt::ReadBmp24(Temp2()), kt::SolidImage(3, 3, 0x0000FF));
  held.reset();
  EXPECT_TRUE(kt::PathExists(Temp1()));
}

TEST_F(Runner, JapaneseFolderUnderCodePage932) {
  ASSERT_EQ(GetACP(), 932u);
  // "壁紙表": the last character's second byte has the backslash's code.
  const std::string folder = pictures_ / "\x95\xc7\x8e\x86\x95\x5c";
  kt::MakeDir(folder);
  const std::string picture = folder + "\\\x8a\x47.bmp";  // "絵.bmp"
  const kt::Image image = kt::DistinctImage(5, 4);
  kt::WriteBmp24(picture, image);
  const kt::RunResult result = Run(picture);
  ASSERT_EQ(result.ExitCode, 0u) << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
  EXPECT_TRUE(kt::ReadBmp24(Temp1()) == image);
}

// Writes image as a 24-bit BMP at a path that the code page may lack, or that
// has 260 units or more: written at an ASCII path, then moved there.
void WriteWidePicture(const std::wstring& path, const kt::Image& image) {
  const kt::TempDir staging;
  kt::WriteBmp24(staging / "p.bmp", image);
  ASSERT_TRUE(MoveFileW(kt::Widen(CP_ACP, staging / "p.bmp").c_str(), path.c_str()))
      << kt::Narrow(CP_UTF8, path);
}

// Run under code pages 932 and 1252: the ANSI interfaces turn these names into
// look-alikes that name nothing or another file ("a\u00A5b.jpg" is "a\\b.jpg" under 932),
// and each must be applied by its UTF-16 name. Here that shows only against the
// look-alike: Wine gives every file an 8.3 name, which opens too, so a runner that
// fell back to the short name would pass. Windows' data drives since Windows 8
// have no short names, where only the UTF-16 name opens the file.
TEST_F(Runner, LookAlikeNamesApplyOnTheCommandLineAndInTheWalk) {
  const struct {
    UINT codePage;  // 0 for every code page
    const wchar_t* name;
  } cases[] = {
      {932, L"caf\u00E9.jpg"},     {932, L"a\u00A5b.jpg"},
      {932, L"\u00D8resund.jpg"},  {1252, L"\u0142\u00F3d\u017A.jpg"},
      {1252, L"\u6771\u4EAC.jpg"}, {0, L"\uC0AC\uC9C4.jpg"},  // held by neither
      {0, L"\U0001F4F7.jpg"},
  };
  ASSERT_TRUE(GetACP() == 932u || GetACP() == 1252u) << GetACP();
  const std::wstring top = kt::Widen(CP_ACP, pictures_.Path());
  int32_t colour = 0x102030;
  for (const auto& c : cases) {
    if (c.codePage != 0 && c.codePage != GetACP()) continue;
    const std::string shown = kt::Narrow(CP_UTF8, c.name);
    const kt::Image image = kt::SolidImage(3, 2, colour += 0x050505);
    // On the command line, beside "a\b.jpg", which it must never open.
    const std::wstring line = top + L"\\line" + std::to_wstring(colour);
    ASSERT_TRUE(CreateDirectoryW(line.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((line + L"\\a").c_str(), nullptr));
    WriteWidePicture(line + L"\\a\\b.jpg", kt::SolidImage(3, 2, 0xFF00FF));
    WriteWidePicture(line + L"\\" + c.name, image);
    kt::RunResult result = Run(line + L"\\" + c.name);
    ASSERT_EQ(result.ExitCode, 0u)
        << shown << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
    EXPECT_EQ(kt::ReadBmp24(Written()), image) << shown;

    // In the walk, alone in its folder.
    const std::wstring walk = top + L"\\walk" + std::to_wstring(colour);
    ASSERT_TRUE(CreateDirectoryW(walk.c_str(), nullptr));
    const kt::Image walked = kt::SolidImage(3, 2, colour ^ 0xFFFFFF);
    WriteWidePicture(walk + L"\\" + c.name, walked);
    Configure("Folder", kt::Narrow(CP_ACP, walk));
    result = Run("");
    ASSERT_EQ(result.ExitCode, 0u)
        << shown << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
    EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Written()) << shown;
    EXPECT_EQ(kt::ReadBmp24(Written()), walked) << shown;
  }
}

// Run under code pages 932 and 1252: the box names the picture as it was given,
// never by a short name ("\u6771\u4EAC.jpg" has one like "__~~~OPW.JPG" under 1252).
TEST_F(Runner, LookAlikeBrokenPicturesAreNamedByTheirLongNames) {
  const struct {
    const wchar_t* name;
    std::optional<std::string> bytes;
  } cases[] = {
      {L"\uC5C6\uC74C.jpg", std::nullopt},  // missing, so without a short name either
      {L"\u6771\u4EAC.jpg", "damaged"},
      {L"\U0001F4F7.bmp", "BM damaged"},
  };
  const kt::DesktopValues before = kt::ReadDesktop();
  for (const auto& c : cases) {
    const std::wstring path = kt::Widen(CP_ACP, pictures_.Path()) + L"\\" + c.name;
    if (c.bytes) kt::WriteFileBytesW(path, *c.bytes);
    const kt::RunResult result = Run(path);
    const std::string shown = kt::Narrow(CP_UTF8, path);
    EXPECT_EQ(result.ExitCode, 1u) << shown;
    ASSERT_EQ(result.ErrorBoxes.size(), 1u) << shown;
    EXPECT_NE(result.ErrorBoxes[0].find("\"" + shown + "\""), std::string::npos)
        << result.ErrorBoxes[0];
    ExpectNothingChanged(before);
  }
}

TEST_F(Runner, TheWalkPassesOverTheRecycleBinAndPathsTooLongToOpen) {
  const kt::Image keep = kt::DistinctImage(3, 3), other = kt::SolidImage(3, 3, 0x0000FF);
  Picture("keep.bmp", keep);
  // Fifteen deleted pictures in the bin, hidden and system as Windows makes it.
  kt::MakeDir(pictures_ / "$Recycle.Bin");
  kt::MakeDir(pictures_ / "$Recycle.Bin\\S-1-5-21-1");
  for (int i = 1; i <= 15; ++i) {
    kt::WriteBmp24(pictures_ / Numbered("$Recycle.Bin\\S-1-5-21-1\\$R", i, ".jpg"), other);
  }
  ASSERT_TRUE(SetFileAttributesA((pictures_ / "$Recycle.Bin").c_str(),
                                 FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  // Fifteen pictures whose paths have 270 units, in a folder that is walked.
  const std::string deep = pictures_ / std::string(240 - pictures_.Path().size(), 'd');
  kt::MakeDir(deep);
  for (int i = 10; i < 25; ++i) {
    const std::string path = deep + "\\" + Numbered(std::string(22, 'x').c_str(), i, ".jpg");
    ASSERT_EQ(path.size(), 270u);
    WriteWidePicture(kt::Widen(CP_ACP, path), other);
  }
  Configure("Folder", pictures_.Path());
  for (int run = 0; run < 3; ++run) {
    const kt::RunResult result = Run("");
    ASSERT_EQ(result.ExitCode, 0u) << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
    EXPECT_EQ(kt::ReadBmp24(Written()), keep) << run;
  }
}

// A PNG of two pixels, RGB 10 20 30 and C0 B0 A0, and what it shows.
constexpr char kPngBytes[] =
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
    "\x00\x01\x08\x02\x00\x00\x00\x7B\x40\xE8\xDD\x00\x00\x00\x0F\x49\x44\x41\x54\x78\x9C\x63"
    "\x10\x50\x30\x38\xB0\x61\x01\x00\x06\x07\x02\x71\x07\xF1\x2F\xB8\x00\x00\x00\x00\x49\x45"
    "\x4E\x44\xAE\x42\x60\x82";
const std::string kPng(kPngBytes, sizeof kPngBytes - 1);
const kt::Image kPngImage{2, 1, {0x302010, 0xA0B0C0}};

TEST_F(Runner, EveryPictureKindOnlyWithTheKey) {
  const std::string png = pictures_ / "p.png";
  kt::WriteFileBytes(png, kPng);
  const kt::Image& expected = kPngImage;
  // Icons and texts are never taken, whatever they hold: here bitmaps that decode.
  for (int i = 0; i < 5; ++i) {
    Picture(Numbered("i", i, ".ico"), kt::SolidImage(2, 1, 0xFF00FF));
    Picture(Numbered("t", i, ".txt"), kt::SolidImage(2, 1, 0x00FFFF));
  }
  Configure("Folder", pictures_.Path());

  // Without the key, or with the 2 that a greyed box stores, the same files
  // change nothing, in the walk or on the command line.
  const kt::DesktopValues before = kt::ReadDesktop();
  for (const char* stored : {"", "2"}) {
    if (*stored != '\0') Configure("AllPictures", stored);
    for (const std::string& args : {std::string(), png}) {
      const kt::RunResult result = Run(args);
      EXPECT_EQ(result.ExitCode, args.empty() ? kRunnerNothingToApply : kRunnerDone)
          << stored << ' ' << args;
      EXPECT_TRUE(result.ErrorBoxes.empty()) << stored << ' ' << args;
      ExpectNothingChanged(before);
    }
  }

  Configure("AllPictures", "1");
  for (int run = 0; run < 3; ++run) {
    const kt::RunResult result = Run("");
    ASSERT_EQ(result.ExitCode, 0u) << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
    EXPECT_EQ(kt::ReadBmp24(Written()), expected) << run;
  }
  // On the command line: an icon still does nothing, a PNG is applied.
  ASSERT_EQ(Run(pictures_ / "i0.ico").ExitCode, 0u);
  EXPECT_EQ(kt::ReadBmp24(Written()), expected);
  ASSERT_EQ(Run(Picture("b.bmp", kt::SolidImage(1, 1, 0))).ExitCode, 0u);
  ASSERT_EQ(Run(png).ExitCode, 0u);
  EXPECT_EQ(kt::ReadBmp24(Written()), expected);
}

// A user with no section at all (a copy of the zip, or a first setting that was
// refused) gets what the first setting would have saved: the Pictures folder,
// every kind of picture (the PNG counts) and the shuffle (two changes show two
// pictures). Nothing is written to the settings file.
TEST_F(Runner, NothingSetWalksThePicturesFolderAsTheFirstSettingWould) {
  const kt::TempDir shellPictures;
  kt::WriteFileBytes(shellPictures / "a.png", kPng);
  const kt::Image bitmap = kt::SolidImage(2, 1, 0x445566);
  kt::WriteBmp24(shellPictures / "b.bmp", bitmap);
  const kt::ShellFolderIs shell(L"My Pictures", kt::Widen(CP_ACP, shellPictures.Path()));
  std::vector<kt::Image> shown;
  for (int run = 0; run < 2; ++run) {
    const kt::RunResult result = Run("");
    ASSERT_EQ(result.ExitCode, kRunnerDone)
        << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
    shown.push_back(kt::ReadBmp24(Written()));
  }
  EXPECT_TRUE((shown == std::vector<kt::Image>{kPngImage, bitmap}) ||
              (shown == std::vector<kt::Image>{bitmap, kPngImage}));
  EXPECT_FALSE(kt::PathExists(home_ / "KIVO.INI"));
}

// A section without a folder walks the Pictures folder too, with the section's
// own keys: without AllPictures the PNGs are not taken.
TEST_F(Runner, AnEmptyOrBlankFolderWalksThePicturesFolder) {
  const kt::TempDir shellPictures;
  for (int i = 0; i < 5; ++i) kt::WriteFileBytes(shellPictures / Numbered("p", i, ".png"), kPng);
  const kt::Image bitmap = kt::SolidImage(3, 2, 0x112233);
  kt::WriteBmp24(shellPictures / "b.bmp", bitmap);
  const kt::ShellFolderIs shell(L"My Pictures", kt::Widen(CP_ACP, shellPictures.Path()));
  for (const char* folder : std::initializer_list<const char*>{"", "   ", nullptr}) {
    SCOPED_TRACE(folder == nullptr ? "no Folder key" : std::string("Folder=\"") + folder + "\"");
    kt::RemoveTree(home_ / "KIVO.INI");
    Configure("Disp", "0");
    if (folder != nullptr) Configure("Folder", folder);
    const kt::RunResult result = Run("");
    ASSERT_EQ(result.ExitCode, kRunnerDone)
        << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
    EXPECT_EQ(kt::ReadBmp24(Written()), bitmap);
  }
}

// A Pictures folder that cannot be used (missing, or a link of Wine's own to
// the host, which carries no junction's tag: Wine's default Pictures is one)
// gives nothing to walk: no picture from anywhere else, no change.
TEST_F(Runner, APicturesFolderThatCannotBeUsedChangesNothing) {
  const kt::TempDir shellPictures;
  kt::MakeDir(shellPictures / "real");
  kt::WriteBmp24(shellPictures / "real\\a.bmp", kt::SolidImage(2, 2, 0x0000FF));
  kt::MakeFolderLink(shellPictures / "linked", shellPictures / "real");
  const kt::DesktopValues before = kt::ReadDesktop();
  for (const std::string& folder : {shellPictures / "linked", shellPictures / "missing"}) {
    for (const bool section : {false, true}) {
      SCOPED_TRACE(folder + (section ? ", an empty Folder" : ", no section"));
      kt::RemoveTree(home_ / "KIVO.INI");
      if (section) Configure("Folder", "");
      const kt::ShellFolderIs shell(L"My Pictures", kt::Widen(CP_ACP, folder));
      const kt::RunResult result = Run("");
      EXPECT_EQ(result.ExitCode, kRunnerNothingToApply);
      EXPECT_TRUE(result.ErrorBoxes.empty());
      ExpectNothingChanged(before);
    }
  }
}

// A top-level window with a given title that records the notifications
// (WM_WININICHANGE with both parameters 0) it gets, and the wallpaper the
// desktop had at that moment.
class RecordingWindow {
 public:
  explicit RecordingWindow(const char* title) : thread_([this, title] { Loop(title); }) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return started_; });
    if (window_ == nullptr) {
      lock.unlock();
      thread_.join();
      throw std::runtime_error(std::string("cannot create the window ") + title);
    }
  }
  ~RecordingWindow() {
    PostMessageA(window_, WM_CLOSE, 0, 0);
    thread_.join();
  }
  std::vector<std::string> Notifications() {
    std::lock_guard lock(mutex_);
    return wallpapers_;
  }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (msg == WM_WININICHANGE && wParam == 0 && lParam == 0 && self != nullptr) {
      // The sender waits in SendMessage meanwhile, so this is the state it notified in.
      const std::string wallpaper = kt::ProbeDesktop().Wallpaper;
      std::lock_guard lock(self->mutex_);
      self->wallpapers_.push_back(wallpaper);
    }
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(window, msg, wParam, lParam);
  }
  void Loop(const char* title) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "KivoTestRecorder";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA("KivoTestRecorder", title, WS_OVERLAPPEDWINDOW, 0, 0, 10, 10,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    {
      std::lock_guard lock(mutex_);
      window_ = window;
      started_ = true;
    }
    ready_.notify_one();
    if (window == nullptr) return;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  bool started_ = false;
  HWND window_ = nullptr;  // null when it could not be created
  std::vector<std::string> wallpapers_;
  std::thread thread_;
};

TEST_F(Runner, NotifiesTheDlscWindowOnceAfterTheReload) {
  const std::string picture = Picture("a.bmp", kt::SolidImage(2, 2, 0));
  RecordingWindow dlsc("DLSC! for Windows95");
  RecordingWindow similar("DLSC! for Windows98");

  ASSERT_EQ(Run(picture).ExitCode, 0u);  // DLSC off
  EXPECT_TRUE(dlsc.Notifications().empty());
  Configure("DLSC", "2");  // a greyed check box stores 2: still off
  ASSERT_EQ(Run(picture).ExitCode, 0u);
  EXPECT_TRUE(dlsc.Notifications().empty());

  Configure("DLSC", "1");
  ASSERT_EQ(Run(picture).ExitCode, 0u);
  // Once, and only after the system was asked to show the new file.
  EXPECT_EQ(dlsc.Notifications(), std::vector<std::string>{Temp1()});
  EXPECT_TRUE(similar.Notifications().empty());
}

// A window whose thread never takes its messages, until the object goes away.
class UnresponsiveWindow {
 public:
  explicit UnresponsiveWindow(const char* title)
      : stop_(CreateEventA(nullptr, TRUE, FALSE, nullptr)), thread_([this, title] {
          HWND window = CreateWindowA("STATIC", title, WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                      nullptr, nullptr, nullptr);
          created_.set_value(window != nullptr);
          WaitForSingleObject(stop_.get(), INFINITE);
          if (window != nullptr) DestroyWindow(window);
        }) {
    if (!created_.get_future().get()) ADD_FAILURE() << "cannot create the window " << title;
  }
  ~UnresponsiveWindow() {
    SetEvent(stop_.get());
    thread_.join();
  }
  UnresponsiveWindow(const UnresponsiveWindow&) = delete;
  UnresponsiveWindow& operator=(const UnresponsiveWindow&) = delete;

 private:
  UniqueHandle stop_;
  std::promise<bool> created_;
  std::thread thread_;
};

TEST_F(Runner, ADlscWindowThatNeverAnswersHoldsUpNothing) {
  const kt::Image image = kt::DistinctImage(3, 2);
  const std::string picture = Picture("a.bmp", image);
  Configure("DLSC", "1");
  const UnresponsiveWindow hung("DLSC! for Windows95");
  // Not through Run: reading the titles of this process's windows would send
  // the hung one a message too.
  kt::Process run(exe_, picture, {{"TEMP", temp_.Path()}, {"TMP", temp_.Path()}});
  EXPECT_EQ(run.Wait(10000), std::optional<DWORD>(0));
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Temp1());
  EXPECT_EQ(kt::ReadBmp24(Temp1()), image);
}

}  // namespace
