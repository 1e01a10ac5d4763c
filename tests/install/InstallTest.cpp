// The installer and its uninstaller run silently under wine, for the current
// user, against the prefix's real folders, shortcuts and registry.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which they need:
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "PackageSupport.h"
#include "TestSupport.h"

namespace {

const std::vector<std::string> kPackaged = {"LICENSE.txt", "README-en.txt", "README.txt",
                                            "kivoconf.exe", "kivoshow.exe"};

const std::string kSettingsLink = pkg::Ansi("Kivorama の設定.lnk");
const std::string kChangeLink = pkg::Ansi("壁紙を変える.lnk");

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
  static std::string SettingsLink() { return MenuFolder() + "\\" + kSettingsLink; }
  static std::string ChangeLink() { return MenuFolder() + "\\" + kChangeLink; }
  static std::string StartupLink() { return pkg::Startup() + "\\Kivorama.lnk"; }

  static void Install(const std::string& args = "/S") {
    ASSERT_EQ(pkg::RunAndWaitForChildren(pkg::SetupExe(), args), 0u) << args;
  }
  // The way Settings > Apps removes it silently.
  static void UninstallQuietly() {
    const auto command = pkg::UninstallText("QuietUninstallString");
    ASSERT_TRUE(command.has_value());
    const size_t close = command->find('"', 1);
    ASSERT_TRUE(command->front() == '"' && close != std::string::npos) << *command;
    ASSERT_EQ(pkg::RunAndWaitForChildren(command->substr(1, close - 1), command->substr(close + 2)),
              0u);
  }

  // The installed files are the packaged ones, byte for byte.
  static void ExpectPackagedFilesIn(const std::string& folder) {
    for (const auto& name : kPackaged) {
      EXPECT_EQ(kt::ReadFileBytes(folder + "\\" + name),
                kt::ReadFileBytes(pkg::PackagedFiles() + "\\" + name))
          << name;
    }
  }

  // The three shortcuts start the programs in folder, from folder.
  static void ExpectShortcutsTo(const std::string& folder) {
    const struct {
      std::string link;
      const char* program;
      WORD hotkey;
    } cases[] = {
        {SettingsLink(), "kivoconf.exe", 0},
        {ChangeLink(), "kivoshow.exe", MAKEWORD('W', HOTKEYF_CONTROL | HOTKEYF_ALT)},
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
  EXPECT_EQ(pkg::FolderEntries(MenuFolder()),
            (std::vector<std::string>{kSettingsLink, kChangeLink}));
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

TEST_F(Installer, StartupShortcutChangesTheWallpaper) {
  Install();
  const kt::DesktopGuard desktop;
  kt::WriteDesktop({"", "0", "0"});
  const kt::TempDir pictures;
  const kt::Image picture = pkg::ConfigureOnePicture(DefaultFolder(), pictures.Path());

  // As the shell opens the Startup folder's shortcuts at logon. Wine starts
  // the target from this process and gives no handle to it, so wait for it.
  const HINSTANCE opened =
      ShellExecuteA(nullptr, "open", StartupLink().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  ASSERT_GT(reinterpret_cast<INT_PTR>(opened), 32);
  pkg::WaitForChildren(GetCurrentProcessId());

  const auto wallpaper = kt::GetDesktopValue("Wallpaper");
  ASSERT_TRUE(wallpaper.has_value());
  EXPECT_EQ(kt::ProbeDesktop().Wallpaper, *wallpaper);
  EXPECT_TRUE(kt::ReadBmp24(*wallpaper) == picture);
}

TEST_F(Installer, InstallOverAnEarlierOneKeepsTheSettingsFile) {
  Install();
  const std::string folder = DefaultFolder();
  // Settings as a user left them, with a byte of every value.
  std::string settings;
  for (int b = 0; b < 256; ++b) settings += static_cast<char>(b);
  kt::WriteFileBytes(folder + "\\KIVO.INI", settings);
  kt::WriteFileBytes(folder + "\\kivoshow.exe", "an older program");
  DeleteFileA(ChangeLink().c_str());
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

}  // namespace
