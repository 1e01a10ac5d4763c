// The installer and its uninstaller run silently under wine, for the current
// user, against the prefix's real folders, shortcuts and registry.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which they need:
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "PackageSupport.h"
#include "TaskSupport.h"
#include "TestSupport.h"
#include "WideSupport.h"

namespace {

const std::vector<std::string> kPackaged = {"LICENSE.txt", "README-en.txt", "README.txt",
                                            "kivoconf.exe", "kivoshow.exe"};

// The Start menu's shortcuts in each language: to kivoconf, and to kivoshow.
struct MenuNames {
  std::string Settings;
  std::string Change;
  std::vector<std::string> Sorted() const {
    std::vector<std::string> names{Settings, Change};
    std::sort(names.begin(), names.end());
    return names;
  }
};
const MenuNames kJapanese{pkg::Ansi("Kivorama の設定.lnk"), pkg::Ansi("壁紙を変える.lnk")};
const MenuNames kEnglish{"Kivorama Settings.lnk", "Change Wallpaper.lnk"};

class Installer : public ::testing::Test {
 protected:
  void SetUp() override { Forget(); }
  void TearDown() override { Forget(); }

  // No trace of an earlier install in the prefix.
  void Forget() {
    kt::RemoveTree(DefaultFolder());
    kt::RemoveTree(MenuFolder());
    DeleteFileA(StartupLink().c_str());
    RegDeleteTreeA(HKEY_CURRENT_USER, pkg::kUninstallKey);
  }

  static std::string DefaultFolder() { return pkg::LocalAppData() + "\\Programs\\Kivorama"; }
  static std::string MenuFolder() { return pkg::StartMenuPrograms() + "\\Kivorama"; }
  static std::string MenuLink(const std::string& name) { return MenuFolder() + "\\" + name; }
  static std::string StartupLink() { return pkg::Startup() + "\\Kivorama.lnk"; }

  static void Install(const std::string& args = "/S") {
    ASSERT_EQ(pkg::RunAndWaitForChildren(pkg::SetupExe(), args), 0u) << args;
  }
  // The installer in the language of another locale than this process's.
  static void InstallIn(const char* locale) { pkg::RunInLocale(locale, pkg::SetupExe(), "/S"); }
  // The way Settings > Apps removes it silently, with further switches.
  static void UninstallQuietly(const std::string& switches = "") {
    const auto command = pkg::UninstallText("QuietUninstallString");
    ASSERT_TRUE(command.has_value());
    const size_t close = command->find('"', 1);
    ASSERT_TRUE(command->front() == '"' && close != std::string::npos) << *command;
    ASSERT_EQ(pkg::RunAndWaitForChildren(command->substr(1, close - 1),
                                         command->substr(close + 2) + switches),
              0u);
  }

  // An uninstall without settings left nothing of the install behind.
  static void ExpectNothingLeft() {
    EXPECT_FALSE(kt::PathExists(MenuFolder()));
    EXPECT_FALSE(kt::PathExists(StartupLink()));
    EXPECT_FALSE(pkg::UninstallEntryExists());
    EXPECT_FALSE(kt::PathExists(DefaultFolder()));
  }

  // The installed files are the packaged ones, byte for byte.
  static void ExpectPackagedFilesIn(const std::string& folder) {
    for (const auto& name : kPackaged) {
      EXPECT_EQ(kt::ReadFileBytes(folder + "\\" + name),
                kt::ReadFileBytes(pkg::PackagedFiles() + "\\" + name))
          << name;
    }
  }

  // The three shortcuts, and only they, start the programs in folder, from folder.
  static void ExpectShortcutsTo(const std::string& folder, const MenuNames& names = kJapanese) {
    EXPECT_EQ(pkg::FolderEntries(MenuFolder()), names.Sorted());
    const struct {
      std::string link;
      const char* program;
      WORD hotkey;
    } cases[] = {
        {MenuLink(names.Settings), "kivoconf.exe", 0},
        {MenuLink(names.Change), "kivoshow.exe", MAKEWORD('W', HOTKEYF_CONTROL | HOTKEYF_ALT)},
        {StartupLink(), "kivoshow.exe", 0},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.link);
      const pkg::Shortcut shortcut = pkg::ReadShortcut(c.link);
      EXPECT_EQ(shortcut.Target, folder + "\\" + c.program);
      EXPECT_EQ(shortcut.Arguments, "");
      EXPECT_EQ(shortcut.WorkingFolder, folder);
      EXPECT_EQ(shortcut.Hotkey, c.hotkey);
    }
  }
};

TEST_F(Installer, SilentInstallForTheCurrentUser) {
  Install();
  const std::string folder = DefaultFolder();
  std::vector<std::string> expected = kPackaged;
  expected.push_back("uninstall.exe");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(pkg::FolderEntries(folder), expected);
  ExpectPackagedFilesIn(folder);
  ExpectShortcutsTo(folder);

  const std::pair<const char*, std::string> texts[] = {
      {"DisplayName", "Kivorama"},
      {"DisplayVersion", pkg::Version()},
      {"Publisher", "Kivorama developers"},
      {"DisplayIcon", folder + "\\kivoshow.exe"},
      {"InstallLocation", folder},
      {"UninstallString", "\"" + folder + "\\uninstall.exe\""},
      {"QuietUninstallString", "\"" + folder + "\\uninstall.exe\" /S"},
  };
  for (const auto& [name, value] : texts) EXPECT_EQ(pkg::UninstallText(name), value) << name;
  EXPECT_EQ(pkg::UninstallNumber("NoModify"), 1u);
  EXPECT_EQ(pkg::UninstallNumber("NoRepair"), 1u);
  // In KiB: at least the packaged files, each rounded up at most.
  DWORD packagedKib = 0;
  for (const auto& name : kPackaged) {
    packagedKib += static_cast<DWORD>(kt::ReadFileBytes(folder + "\\" + name).size() / 1024);
  }
  const auto size = pkg::UninstallNumber("EstimatedSize");
  ASSERT_TRUE(size.has_value());
  EXPECT_GE(*size, packagedKib);
  EXPECT_LE(*size, packagedKib + kPackaged.size());
}

TEST_F(Installer, TheShortcutsChangeTheWallpaperFromAFolderWithABlank) {
  // As a profile such as "C:\\Users\\Taro Yamada" puts one in the default folder.
  const kt::TempDir base;
  const std::string folder = base / "Taro Yamada\\Kivorama";
  Install("/S /D=" + folder);
  const kt::DesktopGuard desktop;
  const kt::TempDir pictures;
  const kt::Image picture = pkg::ConfigureOnePicture(folder, pictures.Path());

  for (const std::string& link : {StartupLink(), MenuLink(kJapanese.Change)}) {
    SCOPED_TRACE(link);
    kt::WriteDesktop({"", "0", "0"});
    // As the shell opens the Startup folder's shortcuts at logon, or the menu's
    // on a click. Wine starts the target from this process and gives no handle
    // to it, so wait for it.
    const HINSTANCE opened =
        ShellExecuteA(nullptr, "open", link.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    ASSERT_GT(reinterpret_cast<INT_PTR>(opened), 32);
    pkg::WaitForChildren(GetCurrentProcessId());

    const auto wallpaper = kt::GetDesktopValue("Wallpaper");
    ASSERT_TRUE(wallpaper.has_value());
    EXPECT_EQ(kt::ProbeDesktop().Wallpaper, *wallpaper);
    EXPECT_TRUE(kt::ReadBmp24(*wallpaper) == picture);
  }
}

TEST_F(Installer, InstallOverAnEarlierOneKeepsTheSettingsFile) {
  Install();
  const std::string folder = DefaultFolder();
  // Settings as a user left them, with a byte of every value.
  std::string settings;
  for (int b = 0; b < 256; ++b) settings += static_cast<char>(b);
  kt::WriteFileBytes(folder + "\\KIVO.INI", settings);
  kt::WriteFileBytes(folder + "\\kivoshow.exe", "an older program");
  DeleteFileA(MenuLink(kJapanese.Change).c_str());
  DeleteFileA(StartupLink().c_str());

  Install();
  EXPECT_EQ(kt::ReadFileBytes(folder + "\\KIVO.INI"), settings);
  ExpectPackagedFilesIn(folder);
  ExpectShortcutsTo(folder);
}

TEST_F(Installer, InstallsIntoTheFolderGivenAndUpdatesItThere) {
  const kt::TempDir base;
  const std::string folder = base / "My Programs\\Kivorama";
  // /D= comes last and is not quoted, spaces included.
  Install("/S /D=" + folder);
  ExpectPackagedFilesIn(folder);
  ExpectShortcutsTo(folder);
  EXPECT_EQ(pkg::UninstallText("InstallLocation"), folder);
  EXPECT_FALSE(kt::PathExists(DefaultFolder()));

  // Without /D=, a later install goes where the earlier one is.
  kt::WriteFileBytes(folder + "\\kivoconf.exe", "an older program");
  Install();
  ExpectPackagedFilesIn(folder);
  EXPECT_FALSE(kt::PathExists(DefaultFolder()));
  UninstallQuietly();
  EXPECT_FALSE(kt::PathExists(folder));
}

TEST_F(Installer, SilentUninstallKeepsOnlyTheSettingsFile) {
  const std::string settings = "[user]\r\nDisp=2\r\n";
  for (const bool withSettings : {true, false}) {
    SCOPED_TRACE(withSettings ? "with KIVO.INI" : "without KIVO.INI");
    Install();
    const std::string folder = DefaultFolder();
    if (withSettings) kt::WriteFileBytes(folder + "\\KIVO.INI", settings);

    UninstallQuietly();
    EXPECT_FALSE(kt::PathExists(MenuFolder()));
    EXPECT_FALSE(kt::PathExists(StartupLink()));
    EXPECT_FALSE(pkg::UninstallEntryExists());
    if (withSettings) {
      EXPECT_EQ(pkg::FolderEntries(folder), std::vector<std::string>{"KIVO.INI"});
      EXPECT_EQ(kt::ReadFileBytes(folder + "\\KIVO.INI"), settings);
    } else {
      EXPECT_FALSE(kt::PathExists(folder));
    }
    Forget();
  }
}

TEST_F(Installer, UpgradeFromAnEnglishInstallLeavesTheJapaneseShortcuts) {
  InstallIn("en_US.UTF-8");
  ExpectShortcutsTo(DefaultFolder(), kEnglish);
  Install();
  ExpectShortcutsTo(DefaultFolder(), kJapanese);
}

TEST_F(Installer, UninstallRemovesTheShortcutsOfAnEnglishInstall) {
  InstallIn("en_US.UTF-8");
  ExpectShortcutsTo(DefaultFolder(), kEnglish);
  UninstallQuietly();
  ExpectNothingLeft();
}

TEST_F(Installer, NoStartupSwitchRemovesTheStartupShortcutOfAnEarlierInstall) {
  for (const std::string& args :
       {std::string("/S /NOSTARTUP"), "/S /NOSTARTUP /D=" + DefaultFolder()}) {
    SCOPED_TRACE(args);
    Install();
    ASSERT_TRUE(kt::PathExists(StartupLink()));
    Install(args);
    EXPECT_FALSE(kt::PathExists(StartupLink()));
    EXPECT_EQ(pkg::FolderEntries(MenuFolder()), kJapanese.Sorted());
    ExpectPackagedFilesIn(DefaultFolder());
    Forget();
  }
}

TEST_F(Installer, DeleteSettingsSwitchRemovesExactlyTheSettingsFile) {
  const std::string settings = "[user]\r\nDisp=2\r\n";
  const std::string notes = "pictures to add";
  // A user's own files beside the settings, one of them named much like them.
  for (const std::vector<std::string>& theirs :
       {std::vector<std::string>{}, std::vector<std::string>{"KIVO.INI.bak", "notes.txt"}}) {
    SCOPED_TRACE(theirs.size());
    Install();
    const std::string folder = DefaultFolder();
    kt::WriteFileBytes(folder + "\\KIVO.INI", settings);
    for (const auto& name : theirs) kt::WriteFileBytes(folder + "\\" + name, notes);

    UninstallQuietly(" /DELETESETTINGS");
    EXPECT_FALSE(kt::PathExists(MenuFolder()));
    EXPECT_FALSE(pkg::UninstallEntryExists());
    if (theirs.empty()) {
      EXPECT_FALSE(kt::PathExists(folder));
    } else {
      EXPECT_EQ(pkg::FolderEntries(folder), theirs);
      for (const auto& name : theirs) EXPECT_EQ(kt::ReadFileBytes(folder + "\\" + name), notes);
    }
    Forget();
  }
}

TEST_F(Installer, UninstallDeletesTheUsersTimerTaskAndAnUpgradeKeepsIt) {
  const std::wstring mine = kt::UserTaskName();
  // Task names are the machine's: another user's timer has a name of its own.
  const std::wstring others = L"Kivorama S-1-5-21-1-2-3-1001";
  Install();
  pkg::RegisterTask(mine);
  pkg::RegisterTask(others);

  Install();
  EXPECT_TRUE(kt::PathExistsW(kt::TaskFile(mine)));
  UninstallQuietly();
  EXPECT_FALSE(kt::PathExistsW(kt::TaskFile(mine)));
  EXPECT_TRUE(kt::PathExistsW(kt::TaskFile(others)));
  pkg::DeleteTask(mine);
  pkg::DeleteTask(others);
}

// The whole run in an English prefix, as a user of any language but Japanese has it.
class InEnglish : public Installer {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetUserDefaultUILanguage(), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    Installer::SetUp();
  }
};

TEST_F(InEnglish, InstallMakesTheEnglishShortcutsAndUninstallRemovesThem) {
  Install();
  ExpectShortcutsTo(DefaultFolder(), kEnglish);
  UninstallQuietly();
  ExpectNothingLeft();
}

TEST_F(InEnglish, UpgradeFromAJapaneseInstallLeavesTheEnglishShortcuts) {
  InstallIn("ja_JP.UTF-8");
  // Named in Japanese, which this code page cannot show.
  ASSERT_EQ(pkg::FolderEntries(MenuFolder()).size(), 2u);
  ASSERT_FALSE(kt::PathExists(MenuLink(kEnglish.Settings)));
  Install();
  ExpectShortcutsTo(DefaultFolder(), kEnglish);
}

TEST_F(InEnglish, UninstallRemovesTheShortcutsOfAJapaneseInstall) {
  InstallIn("ja_JP.UTF-8");
  ASSERT_EQ(pkg::FolderEntries(MenuFolder()).size(), 2u);
  UninstallQuietly();
  ExpectNothingLeft();
}

}  // namespace
