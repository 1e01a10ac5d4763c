// The settings file and the desktop values, read and written through the real
// profile routines and registry.
#include <gtest/gtest.h>

#include "DesktopRules.h"
#include "TestSupport.h"
#include "WinHandles.h"
#include "mdlWpSub.h"

namespace {

class Settings : public ::testing::Test {
 protected:
  void SetUp() override { kt::RemoveTree(ConfigFilePath()); }
  void TearDown() override { kt::RemoveTree(ConfigFilePath()); }
  static void SetLayout(std::optional<std::string> tile, std::optional<std::string> style) {
    kt::SetDesktopValue("TileWallpaper", tile);
    kt::SetDesktopValue("WallpaperStyle", style);
  }
  static std::string Section() { return GetSectionName(); }
  static void Store(const char* key, const char* text, const std::string& section = Section()) {
    WritePrivateProfileStringA(section.c_str(), key, text, ConfigFilePath().c_str());
  }

 private:
  kt::DesktopGuard desktop_;
};

TEST_F(Settings, DefaultsFollowTheDesktopLayout) {
  using S = std::optional<std::string>;
  const struct {
    S tile, style;
    int32_t mode;
  } cases[] = {
      {"1", "0", 1},
      {"1", "2", 1},
      {"0", "2", 2},
      {"0", "0", 0},
      // Fit, Fill and Span of newer Windows keep proportions, as mode 4 does.
      {"0", "6", 4},
      {"0", "10", 5},
      {"0", "22", 4},
      {"0", "7", 7},
      {" 1 ", std::nullopt, 1},
      // Missing, empty or malformed values count as the system's default, centred.
      {"0", std::nullopt, 0},
      {std::nullopt, std::nullopt, 0},
      {"", "2", 2},
      {"tiled", "x", 0},
  };
  for (const auto& c : cases) {
    SetLayout(c.tile, c.style);
    WpConfig config;
    config.Rule = config.DLSC = config.AutoDesktopColor = 9;
    config.Folder = config.DarkFolder = "stale";
    LoadConfig(config);
    const WpConfig expected{"", c.mode, 0, c.mode, c.mode, c.mode, c.mode, 0, 0};
    EXPECT_EQ(config, expected) << c.tile.value_or("(none)") << " / " << c.style.value_or("(none)");
  }
}

TEST_F(Settings, StoredValuesWinOverTheDesktop) {
  SetLayout("0", "10");
  Store("Folder", "C:\\pics");
  Store("Disp", "10");  // stored by an earlier save: kept as it stands
  Store("Rule", "1");
  Store("Bigger", "-1");
  Store("AutoDesktopColor", "2");
  Store("DLSC", "abc");  // not a number: whatever the profile routine makes of it
  Store("Shuffle", "3");
  WpConfig config;
  LoadConfig(config);
  WpConfig expected{"C:\\pics", 10, 1, 5, 5, 5, -1, 0, 2};
  expected.Shuffle = 3;
  EXPECT_EQ(config, expected);
}

TEST_F(Settings, SaveWritesNineKeysInOrderAndKeepsWhatItDoesNotKnow) {
  Store("Extra", "kept");
  Store("Disp", "0", "otheruser");
  const WpConfig config{"C:\\WINDOWS", 0, 1, 1, 0, 4, 2, -1, 1};
  EXPECT_TRUE(SaveConfig(config));

  const std::string file = kt::ReadFileBytes(ConfigFilePath());
  const std::string section = "[" + Section() +
                              "]\r\nExtra=kept\r\n"
                              "Folder=C:\\WINDOWS\r\nDisp=0\r\nRule=1\r\nSmall=1\r\nMiddle=0\r\n"
                              "Big=4\r\nBigger=2\r\nDLSC=-1\r\nAutoDesktopColor=1\r\n";
  EXPECT_NE(file.find(section), std::string::npos) << file;
  EXPECT_NE(file.find("[otheruser]\r\nDisp=0\r\n"), std::string::npos) << file;
  EXPECT_EQ(file.find("DarkFolder"), std::string::npos) << file;  // none is no key

  WpConfig loaded;
  LoadConfig(loaded);
  EXPECT_EQ(loaded, config);

  // Saving again replaces each key where it stands.
  WpConfig changed = config;
  changed.Disp = 3;
  EXPECT_TRUE(SaveConfig(changed));
  LoadConfig(loaded);
  EXPECT_EQ(loaded, changed);
  EXPECT_NE(
      kt::ReadFileBytes(ConfigFilePath()).find("Extra=kept\r\nFolder=C:\\WINDOWS\r\nDisp=3\r\n"),
      std::string::npos);
}

TEST_F(Settings, DarkFolderFollowsShuffleOnlyWhenSet) {
  WpConfig config;
  config.Shuffle = 1;
  config.DarkFolder = "D:\\night";
  EXPECT_TRUE(SaveConfig(config));
  EXPECT_NE(kt::ReadFileBytes(ConfigFilePath()).find("Shuffle=1\r\nDarkFolder=D:\\night\r\n"),
            std::string::npos);
  WpConfig loaded;
  LoadConfig(loaded);
  EXPECT_EQ(loaded, config);

  // Emptied, the key goes, and the file reads as one that never had it.
  config.DarkFolder.clear();
  EXPECT_TRUE(SaveConfig(config));
  EXPECT_EQ(kt::ReadFileBytes(ConfigFilePath()).find("DarkFolder"), std::string::npos);
  loaded.DarkFolder = "stale";
  LoadConfig(loaded);
  EXPECT_EQ(loaded, config);
}

// Both folders are kept as code page text with the same room.
TEST_F(Settings, FolderTextComesBackByteForByte) {
  // "壁紙\表" in code page 932: the last character's second byte is a backslash code.
  const std::string japanese = "C:\\\x95\xc7\x8e\x86\\\x95\x5c";
  ASSERT_EQ(GetACP(), 932u);
  WpConfig config;
  config.Folder = japanese;
  config.DarkFolder = "C:\\\x96\xe9\\\x95\x5c";  // "夜\表"
  EXPECT_TRUE(SaveConfig(config));
  WpConfig loaded;
  LoadConfig(loaded);
  EXPECT_EQ(loaded.Folder, config.Folder);
  EXPECT_EQ(loaded.DarkFolder, config.DarkFolder);

  // Code page 932 takes up to two bytes a UTF-16 unit, so the buffer holds 519
  // bytes and the NUL: "C:\kivo\" and two folders of 70 "写" (289 bytes) come
  // back whole, and only a text past every path Windows opens is cut.
  std::string seventy;
  for (int i = 0; i < 70; ++i) seventy += "\x8e\xca";
  const std::string kivo = "C:\\kivo\\" + seventy + "\\" + seventy;
  ASSERT_EQ(kivo.size(), 289u);
  const struct {
    std::string stored;
    std::string loaded;
  } cases[] = {
      {kivo, kivo},
      {std::string(300, 'a'), std::string(300, 'a')},
      {std::string(519, 'a'), std::string(519, 'a')},  // the last length that fits
      {std::string(520, 'a'), std::string(519, 'a')},
      {std::string(600, 'a'), std::string(519, 'a')},
  };
  for (const auto& c : cases) {
    Store("Folder", c.stored.c_str());
    Store("DarkFolder", c.stored.c_str());
    LoadConfig(loaded);
    EXPECT_EQ(loaded.Folder, c.loaded) << c.stored.size();
    EXPECT_EQ(loaded.DarkFolder, c.loaded) << c.stored.size();
  }
}

// Run by ctest under code page 65001, where a character of a path takes up to three bytes.
TEST_F(Settings, LongFolderComesBackWholeUnderUtf8) {
  ASSERT_EQ(GetACP(), 65001u);
  // "C:\" and 120 CJK characters: 363 bytes, a path Windows opens (123 UTF-16 units).
  std::string folder = "C:\\";
  for (int i = 0; i < 120; ++i) folder += "\xE5\xA3\x81";  // 壁
  // The buffer holds 779 bytes and the NUL.
  const struct {
    std::string saved;
    std::string loaded;
  } cases[] = {
      {folder, folder},
      {std::string(779, 'a'), std::string(779, 'a')},
      {std::string(780, 'a'), std::string(779, 'a')},
  };
  for (const auto& c : cases) {
    WpConfig config;
    config.Folder = c.saved;
    EXPECT_TRUE(SaveConfig(config));
    WpConfig loaded;
    LoadConfig(loaded);
    EXPECT_EQ(loaded.Folder, c.loaded) << c.saved.size();
  }
}

// That every key is still tried after a failed one is shown by WriteSettings' own
// test: no input makes the profile routines fail for one key only.
TEST_F(Settings, FailedSaveIsReported) {
  kt::MakeDir(ConfigFilePath());  // a folder where the file should be: every write fails
  EXPECT_FALSE(SaveConfig(WpConfig{}));
}

TEST_F(Settings, DesktopValuesForEachMode) {
  const struct {
    int32_t mode;
    const char* tile;
    const char* style;
    int32_t readBack;
  } cases[] = {{0, "0", "0", 0}, {1, "1", "0", 1}, {2, "0", "2", 2},
               {3, "0", "0", 0}, {4, "0", "0", 0}, {7, "0", "0", 0}};
  for (const auto& c : cases) {
    const std::string path = "C:\\w\\" + std::to_string(c.mode) + ".bmp";
    EXPECT_EQ(SetDesktopWallpaper(path, c.mode), 0);
    EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), path);
    EXPECT_EQ(kt::GetDesktopValue("TileWallpaper"), c.tile) << c.mode;
    EXPECT_EQ(kt::GetDesktopValue("WallpaperStyle"), c.style) << c.mode;
    std::string readPath;
    int32_t readMode = -5;
    EXPECT_EQ(GetDesktopWallpaper(readPath, readMode), 0);
    EXPECT_EQ(readPath, path);
    EXPECT_EQ(readMode, c.readBack);
  }
}

TEST_F(Settings, RegistryTextsAreTakenByTheirLength) {
  HKEY raw = nullptr;
  ASSERT_EQ(
      RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\desktop", 0, KEY_READ | KEY_WRITE, &raw),
      ERROR_SUCCESS);
  const UniqueHkey key(raw);
  const std::string japanese = "\x95\xc7\x8e\x86.bmp";
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"", ""},
      {japanese, japanese},
      {std::string(259, 'x'), std::string(259, 'x')},  // with its NUL, exactly 260 bytes
      {std::string(260, 'x'), ""},                     // needs 261 bytes
  };
  for (const auto& c : cases) {
    RegWriteString(key.get(), "Wallpaper", c.text);
    EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), c.text);
    EXPECT_EQ(RegReadString(key.get(), "Wallpaper"), c.expected) << c.text.size();
  }
  EXPECT_EQ(RegReadString(key.get(), "NoSuchValue"), "");
}

TEST_F(Settings, DesktopColourIsSetForTheDesktopElement) {
  const COLORREF before = GetSysColor(COLOR_WINDOW);
  for (int32_t colour : {255, 0, 0x123456}) {
    EXPECT_NE(SetDesktopColor(COLOR_DESKTOP, colour), 0);
    EXPECT_EQ(GetSysColor(COLOR_DESKTOP), static_cast<COLORREF>(colour));
  }
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), before);
}

}  // namespace
