// Whether Windows is dark by its theme values, and the folders a change walks then.
#include <gtest/gtest.h>

#include "DarkRules.h"
#include "WpConfig.h"

namespace {

TEST(IsDarkTheme, TheTaskbarsValueFirstThenTheApps) {
  using V = std::optional<uint32_t>;
  const struct {
    V system, apps;
    bool dark;
  } cases[] = {
      {0, std::nullopt, true},
      {1, std::nullopt, false},
      {0, 1, true},
      {1, 0, false},  // the apps' value only stands in
      {std::nullopt, 0, true},
      {std::nullopt, 1, false},
      {std::nullopt, std::nullopt, false},
      {2, 0, false},  // any value but 0 is light
      {std::nullopt, 0xFFFFFFFF, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsDarkTheme(c.system, c.apps), c.dark)
        << c.system.value_or(99) << " " << c.apps.value_or(99);
  }
}

TEST(FoldersToWalk, TheDarkFolderFirstOnlyWhileDarkAndSet) {
  using F = std::vector<std::string>;
  const struct {
    std::string folder, darkFolder;
    bool dark;
    F folders;
  } cases[] = {
      {"C:\\day", "D:\\night", true, {"D:\\night", "C:\\day"}},
      {"C:\\day", "D:\\night", false, {"C:\\day"}},
      {"C:\\day", "", true, {"C:\\day"}},  // an empty one is none
      {"C:\\day", "  ", true, {"C:\\day"}},
      {"C:\\day", "", false, {"C:\\day"}},
      // A folder that names none is never walked: the empty path is the current drive.
      {"", "D:\\night", true, {"D:\\night"}},
      {"   ", "", true, {}},
      {"", "", false, {}},
  };
  for (const auto& c : cases) {
    WpConfig config;
    config.Folder = c.folder;
    config.DarkFolder = c.darkFolder;
    EXPECT_EQ(FoldersToWalk(config, c.dark), c.folders)
        << c.folder << " " << c.darkFolder << " " << c.dark;
  }
}

}  // namespace
