// The "Now showing" line's names and Explorer's arguments for Show in folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NowShowing.h"

TEST(ShownNames, NamesEachPictureOncePrimaryFirstOrADash) {
  const struct {
    std::vector<std::wstring> paths;
    const wchar_t* line;
  } cases[] = {
      {{}, L"\u2014"},
      {{L"C:\\pics\\a.jpg"}, L"a.jpg"},
      {{L"C:\\pics\\right.jpg", L"D:\\other\\left.png"}, L"right.jpg | left.png"},
      {{L"C:\\pics\\a.jpg", L"C:\\pics\\a.jpg", L"C:\\pics\\b.jpg"}, L"a.jpg | b.jpg"},
      {{L"C:\\p\\b.jpg", L"C:\\q\\b.jpg"}, L"b.jpg | b.jpg"},  // two files of one name
      {{L"\\\\server\\share\\\u58c1\u7d19 1, 2.jpg"}, L"\u58c1\u7d19 1, 2.jpg"},
      {{L"C:/pics/slash.bmp"}, L"slash.bmp"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownNames(c.paths, L" | "), c.line) << testing::PrintToString(c.paths);
  }
}

TEST(ExplorerSelectArguments, QuotesTheWholePath) {
  EXPECT_EQ(ExplorerSelectArguments(L"C:\\My Pictures\\a, b.jpg"),
            L"/select,\"C:\\My Pictures\\a, b.jpg\"");
  EXPECT_EQ(ExplorerSelectArguments(L"\\\\server\\share\\\u58c1\u7d19.jpg"),
            L"/select,\"\\\\server\\share\\\u58c1\u7d19.jpg\"");
}
