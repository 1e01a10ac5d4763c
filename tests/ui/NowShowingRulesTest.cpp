// The "Now showing" line's names and tooltip, and Explorer's command line for Show in folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NowShowing.h"

// Checks the functions that turn picture paths into the shown line, the tooltip and Explorer's
// command line, by comparing returned strings with expected ones. No dialog is opened and no file
// is needed, so the paths are made up.
TEST(ShownNames, NamesEachPictureOnceWithItsFolderPrimaryFirstOrADash) {
  const struct {
    std::vector<std::wstring> paths;
    const wchar_t* line;
  } cases[] = {
      {{}, L"\u2014"},
      {{L"C:\\Holiday 2026\\beach.jpg"}, L"Holiday 2026\\beach.jpg"},
      {{L"C:\\pics\\right.jpg", L"D:\\other\\left.png"}, L"pics\\right.jpg | other\\left.png"},
      {{L"C:\\pics\\a.jpg", L"C:\\pics\\a.jpg", L"C:\\pics\\b.jpg"}, L"pics\\a.jpg | pics\\b.jpg"},
      {{L"C:\\p\\b.jpg", L"C:\\q\\b.jpg"}, L"p\\b.jpg | q\\b.jpg"},  // two files of one name
      {{L"\\\\server\\share\\\u58c1\u7d19 1, 2.jpg"}, L"share\\\u58c1\u7d19 1, 2.jpg"},
      {{L"C:/pics/deeper/slash.bmp"}, L"deeper/slash.bmp"},
      {{L"C:\\top.jpg"}, L"C:\\top.jpg"},  // no folder above it but the root
      {{L"\\top.jpg"}, L"\\top.jpg"},
  };
  for (const auto& c : cases) {
    // The separator is passed in and stands only between names; a repeated path gives one name,
    // but equal file names in different folders give two.
    EXPECT_EQ(ShownNames(c.paths, L" | "), c.line) << testing::PrintToString(c.paths);
  }
}

TEST(ShownPaths, GivesEachFullPathOnceOneALine) {
  EXPECT_EQ(ShownPaths({}), L"");
  const std::vector<std::wstring> paths = {L"C:\\a\\1.jpg", L"C:\\a\\1.jpg", L"D:\\b\\2.jpg"};
  // The line break separates the paths, so none follows the last.
  EXPECT_EQ(ShownPaths(paths), L"C:\\a\\1.jpg\r\nD:\\b\\2.jpg");
}

TEST(ExplorerCommandLine, StartsExplorerOfTheWindowsFolderWithTheQuotedPath) {
  const struct {
    const wchar_t* windows;
    const wchar_t* program;
  } folders[] = {
      {L"C:\\windows", L"C:\\windows\\explorer.exe"},
      {L"C:\\", L"C:\\explorer.exe"},
      {L"\\\\?\\D:\\Win", L"\\\\?\\D:\\Win\\explorer.exe"},
  };
  // A backslash is added only where the folder lacks one: "C:\" gives "C:\explorer.exe".
  for (const auto& f : folders) EXPECT_EQ(ExplorerProgram(f.windows), f.program) << f.windows;
  // Explorer splits its arguments at commas, so the quotes keep "a, b.jpg" one path.
  EXPECT_EQ(CommandLineOf(ExplorerProgram(L"C:\\windows"),
                          ExplorerSelectArguments(L"C:\\My Pictures\\a, b.jpg")),
            L"\"C:\\windows\\explorer.exe\" /select,\"C:\\My Pictures\\a, b.jpg\"");
  EXPECT_EQ(ExplorerSelectArguments(L"\\\\server\\share\\\u58c1\u7d19.jpg"),
            L"/select,\"\\\\server\\share\\\u58c1\u7d19.jpg\"");
  // Without arguments, no space follows the quoted program.
  EXPECT_EQ(CommandLineOf(L"C:\\Kivo rama\\kivoshow.exe", L""), L"\"C:\\Kivo rama\\kivoshow.exe\"");
}
