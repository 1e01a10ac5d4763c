// Windows' dark mode read from the real registry, and kivoshow's changes that
// follow it into the dark folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "DarkMode.h"
#include "History.h"
#include "KivoshowFixture.h"
#include "RunnerExit.h"
#include "frmWallpaper.h"

namespace {

using kt::RegValue;
using V = std::optional<RegValue>;

TEST(DarkMode, ReadFromTheThemeValues) {
  const kt::ThemeGuard theme;
  const V none = std::nullopt, zero = RegValue::Dword(0), one = RegValue::Dword(1);
  const struct {
    const char* name;
    V system, apps;
    bool dark;
  } cases[] = {
      {"taskbar dark", zero, none, true},
      {"taskbar light", one, none, false},
      // The taskbar's value wins over the apps'.
      {"taskbar light, apps dark", one, zero, false},
      {"taskbar dark, apps light", zero, one, true},
      {"only apps dark", none, zero, true},
      {"only apps light", none, one, false},
      {"neither", none, none, false},
      // A value of another kind counts as missing, whatever its bytes; Wine fills the
      // buffer from a text "0" ('0', NUL: 48) while it fails the read.
      {"taskbar text 0, apps dark", RegValue::Text("0"), zero, true},
      {"taskbar text 0, apps light", RegValue::Text("0"), one, false},
      {"taskbar binary 0, apps light", RegValue{REG_BINARY, std::string(4, '\0')}, one, false},
      {"taskbar qword 0, apps light", RegValue{REG_QWORD, std::string(8, '\0')}, one, false},
      {"apps text 0", none, RegValue::Text("0"), false},
  };
  for (const auto& c : cases) {
    kt::SetThemeValue(L"SystemUsesLightTheme", c.system);
    kt::SetThemeValue(L"AppsUseLightTheme", c.apps);
    EXPECT_EQ(WindowsIsDark(), c.dark) << c.name;
  }
}

TEST(DarkMode, NoThemeKeyIsLight) {
  const kt::ThemeGuard theme;
  RegDeleteKeyW(HKEY_CURRENT_USER,
                L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize");
  EXPECT_FALSE(WindowsIsDark());
}

class DarkFolder : public kt::KivoshowTest {
 protected:
  DarkFolder() {
    Configure("Folder", pictures_.Path());
    Configure("Disp", "0");  // a picture smaller than the screen is written as it is
  }
  // Solid pictures in folder whose colours are first, first + 1, …
  static void Pictures(const std::string& folder, int count, int first) {
    for (int i = 0; i < count; ++i) {
      kt::WriteBmp24(folder + "\\p" + std::to_string(i) + ".bmp", kt::SolidImage(4, 4, first + i));
    }
  }
  // The colour of the picture that a run which must change the wallpaper shows.
  int Change() {
    const kt::RunResult result = Run("");
    EXPECT_EQ(result.ExitCode, kRunnerDone);
    EXPECT_TRUE(result.ErrorBoxes.empty()) << result.ErrorBoxes.front();
    return kt::ReadBmp24(Written()).At(0, 0);
  }

  kt::ThemeGuard theme_;
  kt::TempDir night_;
};

TEST_F(DarkFolder, ADarkChangeTakesTheDarkFoldersPictures) {
  Pictures(pictures_.Path(), 3, 10);
  Pictures(night_.Path(), 3, 20);
  Configure("DarkFolder", night_.Path());
  kt::ThemeGuard::SetDark(true);
  std::set<int> shown;
  for (int run = 0; run < 6; ++run) shown.insert(Change());
  EXPECT_TRUE(shown.size() > 1 && *shown.begin() >= 20 && *shown.rbegin() <= 22)
      << *shown.begin() << " " << *shown.rbegin();
  // Light again: the folder's.
  kt::ThemeGuard::SetDark(false);
  for (int run = 0; run < 3; ++run) {
    const int colour = Change();
    EXPECT_TRUE(colour >= 10 && colour <= 12) << colour;
  }
}

TEST_F(DarkFolder, AMissingOrEmptyDarkFolderGivesTheFoldersPictures) {
  Pictures(pictures_.Path(), 1, 10);
  kt::WriteFileBytes(night_ / "notes.txt", "no picture");
  const struct {
    const char* name;
    std::optional<std::string> darkFolder;
  } cases[] = {
      {"no key", std::nullopt},
      {"empty", ""},
      {"missing folder", night_ / "gone"},
      {"no picture in it", night_.Path()},
  };
  kt::ThemeGuard::SetDark(true);
  for (const auto& c : cases) {
    Configure("DarkFolder", c.darkFolder ? *c.darkFolder : std::string());
    if (!c.darkFolder) {
      WritePrivateProfileStringA(kt::UserName().c_str(), "DarkFolder", nullptr,
                                 (home_ / "KIVO.INI").c_str());
    }
    EXPECT_EQ(Change(), 10) << c.name;
  }
}

// With no folder set and no Pictures folder to stand in for it, the dark still
// has its folder, and the light has nothing.
TEST_F(DarkFolder, WithNoFolderTheDarkFolderServesTheDarkAlone) {
  Pictures(night_.Path(), 1, 20);
  Configure("Folder", "");
  Configure("DarkFolder", night_.Path());
  const kt::ShellFolderIs shell(L"My Pictures", kt::Widen(CP_ACP, night_ / "missing"));
  kt::ThemeGuard::SetDark(true);
  EXPECT_EQ(Change(), 20);
  kt::ThemeGuard::SetDark(false);
  EXPECT_EQ(Run("").ExitCode, kRunnerNothingToApply);
}

// Light and dark switched every two changes: each folder's round goes on where
// it stood, and the history keeps both.
TEST_F(DarkFolder, EachFolderKeepsItsRoundAcrossASwitch) {
  Configure("Shuffle", "1");
  Pictures(pictures_.Path(), 4, 10);
  Pictures(night_.Path(), 4, 20);
  Configure("DarkFolder", night_.Path());
  std::vector<int> light, dark;
  for (int change = 0; change < 8; ++change) {
    const bool isDark = change / 2 % 2 == 1;
    kt::ThemeGuard::SetDark(isDark);
    (isDark ? dark : light).push_back(Change());
    if (change == 3) {
      // Halfway through both rounds.
      const HistoryRecord history = ReadHistoryFile(kt::Widen(CP_ACP, appData_.HistoryFile()));
      ASSERT_EQ(history.Rounds.size(), 2u);
      EXPECT_EQ(history.Rounds[0].Folder, RoundFolderKey(night_.Path()));
      EXPECT_EQ(history.Rounds[0].Shown.size(), 2u);
      EXPECT_EQ(history.Rounds[1].Folder, RoundFolderKey(pictures_.Path()));
      EXPECT_EQ(history.Rounds[1].Shown.size(), 2u);
    }
  }
  std::sort(light.begin(), light.end());
  std::sort(dark.begin(), dark.end());
  EXPECT_EQ(light, (std::vector<int>{10, 11, 12, 13}));
  EXPECT_EQ(dark, (std::vector<int>{20, 21, 22, 23}));
}

}  // namespace
