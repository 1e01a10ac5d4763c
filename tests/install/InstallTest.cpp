// The installer and its uninstaller run silently under wine, for the current
// user, against the prefix's real folders, shortcuts and registry.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which they need:
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>
#include <string_view>

#include "PackageSupport.h"
#include "TaskSupport.h"
#include "TestSupport.h"
#include "WideSupport.h"
#include "WinHandles.h"

namespace {

const std::vector<std::string> kPackaged = {"LICENSE.txt", "README-en.txt", "README.txt",
                                            "kivoconf.exe", "kivoshow.exe"};

// The Start menu's shortcuts in each language (in the ANSI code page): to
// kivoconf, to kivoshow, to kivoshow's way back and to its exclusion of the
// picture showing; and the texts of the desktop menu's two entries (in UTF-8).
struct MenuNames {
  std::string Settings;
  std::string Change;
  std::string Back;
  std::string Exclude;
  std::string NextEntry;
  std::string ExcludeEntry;
  std::vector<std::string> Sorted() const {
    std::vector<std::string> names{Settings, Change, Back, Exclude};
    std::sort(names.begin(), names.end());
    return names;
  }
};
const MenuNames kJapanese{pkg::Ansi("Kivorama の設定.lnk"),
                          pkg::Ansi("壁紙を変える.lnk"),
                          pkg::Ansi("前の壁紙に戻す.lnk"),
                          pkg::Ansi("この壁紙を今後表示しない.lnk"),
                          "次の壁紙",
                          "この壁紙を今後表示しない"};
const MenuNames kEnglish{"Kivorama Settings.lnk",  "Change Wallpaper.lnk",
                         "Previous Wallpaper.lnk", "Don't Show This Wallpaper Again.lnk",
                         "Next wallpaper",         "Don't show this wallpaper again"};

// The desktop's right-click menu, and the keys of its entries that an install adds.
const std::string kDesktopMenu = "Software\\Classes\\DesktopBackground\\Shell";
const std::string kNextEntry = kDesktopMenu + "\\Kivorama.Next";
const std::string kExcludeEntry = kDesktopMenu + "\\Kivorama.Exclude";

// A text value of a key of HKCU (its default value when name is null).
std::optional<std::wstring> UserText(const std::string& key, const wchar_t* name) {
  wchar_t text[1024] = {};
  DWORD size = sizeof text;
  if (RegGetValueW(HKEY_CURRENT_USER, kt::Widen(CP_ACP, key).c_str(), name, RRF_RT_REG_SZ, nullptr,
                   text, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return text;
}
bool UserKeyExists(const std::string& key) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
    return false;
  }
  const UniqueHkey owner(opened);
  return true;
}

// A visible top-level dialog whose caption names Kivorama, of process pid, or
// of any process but this one when pid is 0: an NSIS program's window, or, when
// box is true, one of the message boxes that it owns.
HWND KivoramaDialog(DWORD pid, bool box) {
  return kt::FindTopWindowWhere([&](HWND window, DWORD process) {
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    char title[128] = {};
    GetWindowTextA(window, title, sizeof title);
    const bool ofProcess = pid == 0 ? process != GetCurrentProcessId() : process == pid;
    return ofProcess && std::string_view(name) == "#32770" &&
           std::string_view(title).starts_with("Kivorama") && IsWindowVisible(window) &&
           (GetWindow(window, GW_OWNER) != nullptr) == box;
  });
}

// The uninstaller's window: its copy in the temporary folder is a process of its own.
HWND UninstallerWindow() {
  return KivoramaDialog(0, false);
}

// The page that a wizard shows now, and the first of its controls of a class.
HWND CurrentPage(HWND wizard) {
  for (HWND page = FindWindowExA(wizard, nullptr, "#32770", nullptr); page != nullptr;
       page = FindWindowExA(wizard, page, "#32770", nullptr)) {
    if (IsWindowVisible(page)) return page;
  }
  return nullptr;
}
HWND ControlOf(HWND page, const char* className) {
  return FindWindowExA(page, nullptr, className, nullptr);
}

// What a walk through a wizard does on the page it shows.
enum class Step { Next, Wait, Done };

// Presses the default button (Next, I Agree, Install, Uninstall) of the wizard of
// process pid (any but this one when 0) on each page as it comes, as a user who
// takes every default would, until the process shows a message box (given) or
// step says that the walk is done (nothing given).
HWND ClickThrough(DWORD pid, const std::function<Step(HWND page, HWND next, HWND cancel)>& step) {
  HWND pressed = nullptr;  // the page whose button was pressed last
  for (int waited = 0; waited < 60000; waited += 20, Sleep(20)) {
    if (HWND box = KivoramaDialog(pid, true)) return box;
    const HWND wizard = KivoramaDialog(pid, false);
    const HWND page = wizard != nullptr ? CurrentPage(wizard) : nullptr;
    const HWND next = wizard != nullptr ? GetDlgItem(wizard, IDOK) : nullptr;
    const HWND cancel = wizard != nullptr ? GetDlgItem(wizard, IDCANCEL) : nullptr;
    if (page == nullptr || next == nullptr || cancel == nullptr || page == pressed ||
        !IsWindowEnabled(next)) {
      continue;
    }
    switch (step(page, next, cancel)) {
      case Step::Wait:
        continue;
      case Step::Done:
        return nullptr;
      case Step::Next:
        PostMessageA(next, BM_CLICK, 0, 0);
        pressed = page;
    }
  }
  throw std::runtime_error("the wizard showed neither a box nor its last page");
}

// Goes through the installer's wizard until it shows a message box (given) or
// its last page (nothing given). That page is the one after the install, which
// nothing can cancel; its ticked box "open the settings" is unticked, once the
// page has ticked it, and Finish pressed.
HWND ClickThroughInstaller(DWORD pid) {
  return ClickThrough(pid, [](HWND page, HWND next, HWND cancel) {
    // The page of the install's progress goes on to the last page by itself.
    if (ControlOf(page, "msctls_progress32") != nullptr) return Step::Wait;
    if (IsWindowEnabled(cancel)) return Step::Next;
    const HWND run = ControlOf(page, "Button");
    if (run == nullptr || SendMessageA(run, BM_GETCHECK, 0, 0) != BST_CHECKED) return Step::Wait;
    SendMessageA(run, BM_SETCHECK, BST_UNCHECKED, 0);
    PostMessageA(next, BM_CLICK, 0, 0);
    return Step::Done;
  });
}

// Goes through the uninstaller's wizard until it shows a message box (given) or
// its page of progress has finished (nothing given), with Close to press.
HWND ClickThroughUninstaller() {
  return ClickThrough(0, [](HWND page, HWND, HWND) {
    return ControlOf(page, "msctls_progress32") != nullptr ? Step::Done : Step::Next;
  });
}

// A program of the earlier version, started from folder and running with its
// window open, until Close or the end of the object.
class EarlierProgramRunning {
 public:
  explicit EarlierProgramRunning(const std::string& path) : process_(path, "") {
    window_ = kt::WaitForProcessWindow(process_.Id(), "Kivorama");
    if (window_ == nullptr) throw std::runtime_error("no window of " + path);
  }
  // As a user closes its window.
  void Close() {
    PostMessageA(window_, WM_CLOSE, 0, 0);
    if (process_.Wait(15000) != 0u) throw std::runtime_error("the earlier program did not end");
  }

 private:
  kt::Process process_;
  HWND window_;
};

// The programs of the earlier version that run, by name.
class EarlierProgramsRunning {
 public:
  EarlierProgramsRunning(const std::string& folder, const std::vector<std::string>& names)
      : folder_(folder) {
    for (const auto& name : names) Start(name);
  }
  void Start(const std::string& name) { running_.emplace(name, folder_ + "\\" + name); }
  void Close(const std::string& name) {
    running_.at(name).Close();
    running_.erase(name);
  }

 private:
  std::string folder_;
  std::map<std::string, EarlierProgramRunning> running_;
};

// The box in which an installer (or, with uninstalling, an uninstaller) names
// the programs that keep it from going on, exactly those running, and offers
// Retry and Cancel. Its first line tells it from NSIS's own box about a file
// that cannot be written, which names the file too.
void ExpectBoxNaming(HWND box, bool uninstalling, const std::vector<std::string>& running) {
  const std::string text = kt::MessageBoxText(box);
  EXPECT_TRUE(text.starts_with(uninstalling
                                   ? "Kivorama のプログラムが動いているため、削除できません:"
                                   : "Kivorama のプログラムが動いているため、置き換えられません:"))
      << text;
  for (const std::string name : {"kivoconf.exe", "kivoshow.exe"}) {
    const bool named = text.find(name) != std::string::npos;
    EXPECT_EQ(named, std::find(running.begin(), running.end(), name) != running.end())
        << name << " in " << text;
  }
  EXPECT_NE(GetDlgItem(box, IDRETRY), nullptr);
  EXPECT_NE(GetDlgItem(box, IDCANCEL), nullptr);
}

// Presses a box's button and gives the box that process pid (any process but
// this one when 0) shows next, or null when it shows none within a while.
HWND PressForNextBox(HWND box, int button, DWORD pid) {
  PostMessageA(GetDlgItem(box, button), BM_CLICK, 0, 0);
  if (!kt::WaitFor([&] { return !IsWindow(box); })) return nullptr;
  HWND next = nullptr;
  kt::WaitFor([&] { return (next = KivoramaDialog(pid, true)) != nullptr; }, 5000);
  return next;
}

// The title and the subtitle in a wizard's header, in UTF-8.
std::string HeaderText(HWND wizard) {
  wchar_t title[256] = {};
  wchar_t subtitle[256] = {};
  GetDlgItemTextW(wizard, 1037, title, 256);
  GetDlgItemTextW(wizard, 1038, subtitle, 256);
  return kt::Narrow(CP_UTF8, std::wstring(title) + L"\n" + subtitle);
}

// Both programs in folder as an earlier version left them.
void PutEarlierPrograms(const std::string& folder) {
  for (const char* program : {"kivoshow.exe", "kivoconf.exe"}) {
    kt::WriteFileBytes(folder + "\\" + program, kt::ReadFileBytes(pkg::EarlierProgram()));
  }
}

// How often the earlier program at path has been started.
size_t Starts(const std::string& path) {
  const std::string starts = path + ".starts";
  if (!kt::PathExists(starts)) return 0;
  const std::string lines = kt::ReadFileBytes(starts);
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), '\n'));
}

// UTF-16 text in UTF-8.
std::string FromUtf16(std::string_view bytes) {
  std::wstring text(bytes.size() / 2, L'\0');
  std::memcpy(text.data(), bytes.data(), text.size() * 2);
  return kt::Narrow(CP_UTF8, text);
}

std::string InstallLogBytes(const std::string& folder) {
  return kt::ReadFileBytes(folder + "\\install.log");
}

// The install's log, from UTF-16 with its byte order mark.
std::string InstallLog(const std::string& folder) {
  const std::string bytes = InstallLogBytes(folder);
  if (bytes.size() < 2 || bytes.compare(0, 2, "\xFF\xFE") != 0) return "not UTF-16: " + bytes;
  return FromUtf16(std::string_view(bytes).substr(2));
}

// How often text stands in log.
size_t Occurrences(const std::string& log, const std::string& text) {
  size_t count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

// The exit code of the first setting, as the install's log in folder gives it
// in either language: "kivoconf.exe /firstsetting: <words> <code>: <meaning>".
std::optional<int> FirstSettingCode(const std::string& folder) {
  const std::string log = InstallLog(folder);
  const std::string head = "kivoconf.exe /firstsetting: ";
  const size_t line = log.find(head);
  if (line == std::string::npos) return std::nullopt;
  const size_t colon = log.find(": ", line + head.size());
  const size_t blank = log.rfind(' ', colon);
  if (colon == std::string::npos || blank < line + head.size()) return std::nullopt;
  const std::string code = log.substr(blank + 1, colon - blank - 1);
  if (code.empty() ||
      !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return std::stoi(code);
}

class Installer : public ::testing::Test {
 protected:
  // Each test starts from a Pictures folder that the first setting can take.
  void SetUp() override {
    Forget();
    pkg::EmptyPicturesFolder();
  }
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

  // Opens a shortcut as the shell does (the Startup one at logon, the menu's on a
  // click) and gives the wallpaper recorded then. Wine starts the target from
  // this process and gives no handle to it, so the wait is for this process's children.
  static std::optional<std::string> WallpaperAfterOpening(const std::string& link) {
    const HINSTANCE opened =
        ShellExecuteA(nullptr, "open", link.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    EXPECT_GT(reinterpret_cast<INT_PTR>(opened), 32);
    pkg::WaitForChildren(GetCurrentProcessId());
    return kt::GetDesktopValue("Wallpaper");
  }
  static std::optional<std::string> WallpaperAfterLogon() {
    return WallpaperAfterOpening(StartupLink());
  }

  // An uninstall that took the settings with it left nothing of the install behind.
  static void ExpectNothingLeft() {
    ExpectNoWayIn();
    EXPECT_FALSE(kt::PathExists(DefaultFolder()));
  }
  // No shortcut, desktop menu entry or uninstall entry of the install is left.
  static void ExpectNoWayIn() {
    EXPECT_FALSE(kt::PathExists(MenuFolder()));
    EXPECT_FALSE(kt::PathExists(StartupLink()));
    EXPECT_FALSE(UserKeyExists(kNextEntry));
    EXPECT_FALSE(UserKeyExists(kExcludeEntry));
    EXPECT_FALSE(pkg::UninstallEntryExists());
  }

  // The installed files are the packaged ones, byte for byte.
  static void ExpectPackagedFilesIn(const std::string& folder) {
    for (const auto& name : kPackaged) {
      EXPECT_EQ(kt::ReadFileBytes(folder + "\\" + name),
                kt::ReadFileBytes(pkg::PackagedFiles() + "\\" + name))
          << name;
    }
  }

  // The five shortcuts, and only they, start the programs in folder, from folder,
  // and so do the desktop menu's two entries, named in the language of names.
  static void ExpectShortcutsAndMenuTo(const std::string& folder,
                                       const MenuNames& names = kJapanese) {
    EXPECT_EQ(pkg::FolderEntries(MenuFolder()), names.Sorted());
    const struct {
      std::string link;
      const char* program;
      const char* arguments;
      WORD hotkey;
    } cases[] = {
        {MenuLink(names.Settings), "kivoconf.exe", "", 0},
        {MenuLink(names.Change), "kivoshow.exe", "", MAKEWORD('W', HOTKEYF_CONTROL | HOTKEYF_ALT)},
        {MenuLink(names.Back), "kivoshow.exe", "/back",
         MAKEWORD('W', HOTKEYF_CONTROL | HOTKEYF_ALT | HOTKEYF_SHIFT)},
        {MenuLink(names.Exclude), "kivoshow.exe", "/exclude", 0},
        {StartupLink(), "kivoshow.exe", "", 0},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.link);
      const pkg::Shortcut shortcut = pkg::ReadShortcut(c.link);
      EXPECT_EQ(shortcut.Target, folder + "\\" + c.program);
      EXPECT_EQ(shortcut.Arguments, c.arguments);
      EXPECT_EQ(shortcut.WorkingFolder, folder);
      EXPECT_EQ(shortcut.Hotkey, c.hotkey);
    }
    const std::wstring program = kt::Widen(CP_ACP, folder + "\\kivoshow.exe");
    const struct {
      const std::string& key;
      const std::string& text;
      const wchar_t* arguments;
    } entries[] = {{kNextEntry, names.NextEntry, L""},
                   {kExcludeEntry, names.ExcludeEntry, L" /exclude"}};
    for (const auto& e : entries) {
      SCOPED_TRACE(e.key);
      EXPECT_EQ(UserText(e.key, L"MUIVerb"), kt::Widen(CP_UTF8, e.text));
      EXPECT_EQ(UserText(e.key, L"Icon"), program);
      EXPECT_EQ(UserText(e.key + "\\command", nullptr), L"\"" + program + L"\"" + e.arguments);
    }
  }
};

TEST_F(Installer, SilentInstallForTheCurrentUser) {
  Install();
  const std::string folder = DefaultFolder();
  std::vector<std::string> expected = kPackaged;
  expected.push_back("uninstall.exe");
  expected.push_back("KIVO.INI");  // the first setting
  expected.push_back("install.log");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(pkg::FolderEntries(folder), expected);
  ExpectPackagedFilesIn(folder);
  ExpectShortcutsAndMenuTo(folder);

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

TEST_F(Installer, TheShortcutsChangeAndPutBackTheWallpaperFromAFolderWithABlank) {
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
    const std::optional<std::string> wallpaper = WallpaperAfterOpening(link);
    ASSERT_TRUE(wallpaper.has_value());
    EXPECT_EQ(kt::ProbeDesktop().Wallpaper, *wallpaper);
    EXPECT_TRUE(kt::ReadBmp24(*wallpaper) == picture);
  }

  // Previous Wallpaper puts back the one before the current, not a picture of the folder.
  const kt::TempDir others;
  const kt::Image first = kt::DistinctImage(3, 2);
  kt::WriteBmp24(others / "first.bmp", first);
  kt::WriteBmp24(others / "second.bmp", kt::SolidImage(2, 2, 0x123456));
  for (const char* name : {"first.bmp", "second.bmp"}) {
    ASSERT_EQ(kt::RunProgram(folder + "\\kivoshow.exe", others / name).ExitCode, 0u) << name;
  }
  const std::optional<std::string> wallpaper = WallpaperAfterOpening(MenuLink(kJapanese.Back));
  ASSERT_TRUE(wallpaper.has_value());
  EXPECT_TRUE(kt::ReadBmp24(*wallpaper) == first);
}

TEST_F(Installer, InstallOverAnEarlierOneKeepsTheSettingsFile) {
  Install();
  const std::string folder = DefaultFolder();
  // The user's settings as an earlier version left them, with a byte of every value.
  std::string settings = std::string("[").append(kt::UserName()).append("]\r\n");
  for (int b = 0; b < 256; ++b) settings += static_cast<char>(b);
  kt::WriteFileBytes(folder + "\\KIVO.INI", settings);
  kt::WriteFileBytes(folder + "\\kivoshow.exe", "an older program");
  kt::WriteFileBytes(folder + "\\kivoconf.exe", "an older program");
  DeleteFileA(MenuLink(kJapanese.Change).c_str());
  DeleteFileA(StartupLink().c_str());

  Install();
  EXPECT_EQ(kt::ReadFileBytes(folder + "\\KIVO.INI"), settings);
  ExpectPackagedFilesIn(folder);
  ExpectShortcutsAndMenuTo(folder);
}

TEST_F(Installer, SilentUpgradeStopsWhileAProgramOfTheEarlierVersionRuns) {
  const std::string earlier = kt::ReadFileBytes(pkg::EarlierProgram());
  const std::vector<std::string> cases[] = {
      {"kivoconf.exe"}, {"kivoshow.exe"}, {"kivoconf.exe", "kivoshow.exe"}};
  for (const auto& running : cases) {
    SCOPED_TRACE(running.size() == 1 ? running.front() : "both");
    Install();
    const std::string folder = DefaultFolder();
    const std::string lastInstall = InstallLogBytes(folder);
    PutEarlierPrograms(folder);
    {
      const EarlierProgramsRunning programs(folder, running);
      // At once, with no box waiting for an answer and no program run that it left.
      EXPECT_EQ(pkg::RunAndWaitForChildren(pkg::SetupExe(), "/S", 30000), 2u);
      for (const std::string name : {"kivoconf.exe", "kivoshow.exe"}) {
        const bool ran = std::find(running.begin(), running.end(), name) != running.end();
        EXPECT_EQ(kt::ReadFileBytes(folder + "\\" + name), earlier) << name << " was replaced";
        EXPECT_EQ(Starts(folder + "\\" + name), ran ? 1u : 0u) << name;
      }
      // The record of the last install stays, and the refusal, naming each
      // program that runs, follows it.
      const std::string log = InstallLogBytes(folder);
      ASSERT_EQ(log.substr(0, lastInstall.size()), lastInstall) << InstallLog(folder);
      const std::string refusal = FromUtf16(std::string_view(log).substr(lastInstall.size()));
      for (const auto& name : running) EXPECT_NE(refusal.find(name), std::string::npos) << refusal;
    }
    // Once they have ended, the upgrade goes through, and its log is its own.
    Install();
    ExpectPackagedFilesIn(folder);
    EXPECT_EQ(Occurrences(InstallLog(folder), "Kivorama " + pkg::Version()), 1u)
        << InstallLog(folder);
    Forget();
  }
}

TEST_F(Installer, ARefusedInstallAddsToTheLogOnlyUntilItIsLarge) {
  const size_t limit = 65536;
  for (const size_t size : {limit - 2, limit}) {
    SCOPED_TRACE(size);
    Install();
    const std::string folder = DefaultFolder();
    // Earlier refusals, in UTF-16, up to this size.
    std::string log = InstallLogBytes(folder);
    while (log.size() < size) log += std::string("-\0", 2);
    kt::WriteFileBytes(folder + "\\install.log", log);
    PutEarlierPrograms(folder);
    const EarlierProgramsRunning programs(folder, {"kivoshow.exe"});
    EXPECT_EQ(pkg::RunAndWaitForChildren(pkg::SetupExe(), "/S", 30000), 2u);
    const std::string after = InstallLogBytes(folder);
    EXPECT_EQ(after.substr(0, log.size()), log);
    if (size < limit) {
      EXPECT_NE(FromUtf16(std::string_view(after).substr(log.size())).find("kivoshow.exe"),
                std::string::npos);
    } else {
      EXPECT_EQ(after.size(), log.size());
    }
    Forget();
  }
}

// The box names the programs that run when it is shown: one started by the timer
// while the user reads about the other is named at the next Retry, before
// anything is copied, and not met by the copy.
TEST_F(Installer, UpgradeAsksUntilBothProgramsAreClosedAndFindsOneStartedMeanwhile) {
  Install();
  const std::string folder = DefaultFolder();
  PutEarlierPrograms(folder);
  const std::string earlier = kt::ReadFileBytes(pkg::EarlierProgram());
  EarlierProgramsRunning programs(folder, {"kivoconf.exe"});
  kt::Process setup(pkg::SetupExe(), "");
  HWND box = ClickThroughInstaller(setup.Id());
  ASSERT_NE(box, nullptr);
  ExpectBoxNaming(box, false, {"kivoconf.exe"});

  programs.Start("kivoshow.exe");
  box = PressForNextBox(box, IDRETRY, setup.Id());
  ASSERT_NE(box, nullptr);
  ExpectBoxNaming(box, false, {"kivoconf.exe", "kivoshow.exe"});
  programs.Close("kivoconf.exe");
  box = PressForNextBox(box, IDRETRY, setup.Id());
  ASSERT_NE(box, nullptr);
  ExpectBoxNaming(box, false, {"kivoshow.exe"});
  for (const std::string name : {"kivoconf.exe", "kivoshow.exe"}) {
    EXPECT_EQ(kt::ReadFileBytes(folder + "\\" + name), earlier) << name << " was replaced";
  }

  programs.Close("kivoshow.exe");
  EXPECT_EQ(PressForNextBox(box, IDRETRY, setup.Id()), nullptr);
  EXPECT_EQ(ClickThroughInstaller(setup.Id()), nullptr);
  EXPECT_EQ(setup.Wait(30000), 0u);
  ExpectPackagedFilesIn(folder);
  EXPECT_EQ(Starts(folder + "\\kivoconf.exe"), 1u);
  EXPECT_EQ(Starts(folder + "\\kivoshow.exe"), 1u);
}

TEST_F(Installer, CancelInTheBoxSaysThatNothingWasChanged) {
  Install();
  const std::string folder = DefaultFolder();
  const std::string lastInstall = InstallLogBytes(folder);
  PutEarlierPrograms(folder);
  const EarlierProgramsRunning programs(folder, {"kivoshow.exe"});
  kt::Process setup(pkg::SetupExe(), "");
  const HWND box = ClickThroughInstaller(setup.Id());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(PressForNextBox(box, IDCANCEL, setup.Id()), nullptr);
  const HWND wizard = KivoramaDialog(setup.Id(), false);
  ASSERT_NE(wizard, nullptr);
  EXPECT_TRUE(kt::WaitFor([&] {
    return HeaderText(wizard) ==
           "何も変えていません\n何もコピーせずにやめました。Kivorama は前のままです。";
  })) << HeaderText(wizard);
  EXPECT_EQ(kt::ReadFileBytes(folder + "\\kivoconf.exe"), kt::ReadFileBytes(pkg::EarlierProgram()));
  EXPECT_EQ(InstallLogBytes(folder).substr(0, lastInstall.size()), lastInstall);
  PostMessageA(GetDlgItem(wizard, IDCANCEL), BM_CLICK, 0, 0);
  EXPECT_EQ(setup.Wait(30000), 2u);
}

// A section's head line.
std::string Head(const std::string& name) {
  return std::string("[").append(name).append("]\r\n");
}

// The user's section as kivoconf's OK saves it at once in a dialog that shows the
// folder, with every kind of picture and the shuffle.
std::string FirstSection(const std::string& folder, int mode) {
  const std::string m = std::to_string(mode);
  std::string section = Head(kt::UserName());
  section.append("Folder=").append(folder).append("\r\nDisp=").append(m);
  section.append("\r\nRule=0\r\nSmall=").append(m).append("\r\nMiddle=").append(m);
  section.append("\r\nBig=").append(m).append("\r\nBigger=").append(m);
  return section.append("\r\nDLSC=0\r\nAutoDesktopColor=0\r\nAllPictures=1\r\nShuffle=1\r\n");
}

// The user's name in capitals.
std::string UpperUserName() {
  std::wstring upper = kt::Widen(CP_ACP, kt::UserName());
  CharUpperW(upper.data());
  return kt::Narrow(CP_ACP, upper);
}

TEST_F(Installer, FirstInstallSetsThePicturesFolderThatTheStartupShortcutWalks) {
  const kt::DesktopGuard desktop;
  kt::WriteDesktop({"", "0", "2"});  // stretched: the mode that the settings start from
  const std::string pictures = pkg::EmptyPicturesFolder();
  // A PNG of two pixels, RGB 10 20 30 and C0 B0 A0: taken only with every kind.
  static const char kPng[] =
      "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
      "\x00\x01\x08\x02\x00\x00\x00\x7B\x40\xE8\xDD\x00\x00\x00\x0F\x49\x44\x41\x54\x78\x9C\x63"
      "\x10\x50\x30\x38\xB0\x61\x01\x00\x06\x07\x02\x71\x07\xF1\x2F\xB8\x00\x00\x00\x00\x49\x45"
      "\x4E\x44\xAE\x42\x60\x82";
  kt::WriteFileBytes(pictures + "\\shot.png", std::string(kPng, sizeof kPng - 1));
  // Pictures elsewhere on the drive, which a walk of the whole drive would meet.
  const kt::TempDir elsewhere;
  for (int i = 0; i < 4; ++i) {
    kt::WriteBmp24(elsewhere / ("other" + std::to_string(i) + ".bmp"), kt::SolidImage(2, 1, i));
  }

  Install();
  EXPECT_EQ(kt::ReadFileBytes(DefaultFolder() + "\\KIVO.INI"), FirstSection(pictures, 2));
  EXPECT_EQ(FirstSettingCode(DefaultFolder()), 0);
  const std::optional<std::string> wallpaper = WallpaperAfterLogon();
  ASSERT_TRUE(wallpaper.has_value());
  EXPECT_EQ(kt::ReadBmp24(*wallpaper), (kt::Image{2, 1, {0x302010, 0xA0B0C0}}));
  pkg::EmptyPicturesFolder();
}

TEST_F(Installer, FirstSettingOnlyForAUserWithoutASection) {
  const kt::DesktopGuard desktop;
  kt::WriteDesktop({"", "0", "0"});
  const std::string pictures = pkg::EmptyPicturesFolder();
  const std::string others = "[someone else]\r\nFolder=C:\\theirs\r\n";
  const struct {
    const char* what;
    std::optional<std::string> before;  // KIVO.INI before the first install
    std::string after;                  // empty: as before
  } cases[] = {
      {"no file", std::nullopt, FirstSection(pictures, 0)},
      {"another user's section", others, others + FirstSection(pictures, 0)},
      // Section names are matched in any case; an empty section is the user's all the same.
      {"the user's section", others + Head(kt::UserName()) + "Disp=1\r\n", ""},
      {"the user's empty section in capitals", Head(UpperUserName()), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string settings = DefaultFolder() + "\\KIVO.INI";
    if (c.before) {
      kt::MakeDir(DefaultFolder());
      kt::WriteFileBytes(settings, *c.before);
    }
    const std::string after = c.after.empty() ? *c.before : c.after;
    Install();
    EXPECT_EQ(kt::ReadFileBytes(settings), after);
    // A second install leaves it as the first made it.
    Install();
    EXPECT_EQ(kt::ReadFileBytes(settings), after);
    Forget();
  }
}

// Wine's own link to a host folder carries no tag of a junction or a symbolic
// link, which the first setting takes: its default Pictures folder is one.
TEST_F(Installer, NoFirstSettingFromAPicturesFolderThatIsMissingOrWinesLinkToTheHost) {
  const std::string pictures = pkg::PicturesFolder();
  // Pictures that a walk through the link would take.
  const kt::TempDir elsewhere;
  kt::WriteBmp24(elsewhere / "other.bmp", kt::SolidImage(2, 1, 5));
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "Wine's link to a host folder" : "missing");
    kt::RemoveTree(pictures);
    if (link) kt::MakeFolderLink(pictures, elsewhere.Path());
    Install();
    EXPECT_FALSE(kt::PathExists(DefaultFolder() + "\\KIVO.INI"));
    EXPECT_EQ(FirstSettingCode(DefaultFolder()), 2) << InstallLog(DefaultFolder());
    pkg::EmptyPicturesFolder();
    Forget();
  }
}

TEST_F(Installer, ReinstallRegistersTheTimerThatTheKeptSettingsAskFor) {
  const std::wstring task = kt::UserTaskName();
  const struct {
    const char* what;
    const char* interval;
    bool taskOfAnotherCopy;  // registered before the reinstall, without a description
    bool refused;            // the scheduler refuses a new task
    bool taskAfter;
    int code;
  } cases[] = {
      {"a kept timer", "60", false, false, true, 0},
      {"no timer", "0", false, false, false, 0},
      {"a task that another copy made", "60", true, false, true, 0},
      {"a scheduler that refuses it", "60", false, true, false, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Install();
    const std::string settings = DefaultFolder() + "\\KIVO.INI";
    WritePrivateProfileStringA(kt::UserName().c_str(), "Interval", c.interval, settings.c_str());
    UninstallQuietly();  // which removes the task and keeps the settings
    ASSERT_FALSE(kt::TaskExists(task));
    if (c.taskOfAnotherCopy) pkg::RegisterTask(task);
    const std::optional<std::wstring> before = kt::StoredTaskXml(task);
    {
      std::optional<kt::ImmutableFile> locked;
      if (c.refused) locked.emplace(kt::Narrow(CP_ACP, kt::TasksFolder()));
      Install();  // the programs are installed all the same, without a box
    }
    EXPECT_EQ(kt::TaskExists(task), c.taskAfter);
    const std::optional<std::wstring> after = kt::StoredTaskXml(task);
    if (c.taskOfAnotherCopy) {
      EXPECT_EQ(after, before) << "the other copy's task was replaced";
    } else if (after) {
      EXPECT_NE(kt::TaskElement(*after, L"Description"), L"(missing)") << "not kivoconf's task";
    }
    EXPECT_EQ(FirstSettingCode(DefaultFolder()), c.code) << InstallLog(DefaultFolder());
    kt::DeleteStoredTask(task);
    Forget();
  }
}

TEST_F(Installer, AnInstallOnScreenSaysSoWhenTheKeptTimerCannotBeRegistered) {
  Install();
  const std::string settings = DefaultFolder() + "\\KIVO.INI";
  WritePrivateProfileStringA(kt::UserName().c_str(), "Interval", "60", settings.c_str());
  UninstallQuietly();
  const kt::ImmutableFile locked(kt::Narrow(CP_ACP, kt::TasksFolder()));
  kt::Process setup(pkg::SetupExe(), "");
  const HWND box = ClickThroughInstaller(setup.Id());
  ASSERT_NE(box, nullptr) << "no box for the timer";
  // A notice alone: the programs are installed all the same.
  EXPECT_NE(GetDlgItem(box, IDOK), nullptr);
  EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr);
  kt::PressOk(box);
  ASSERT_TRUE(kt::WaitFor([&] { return !IsWindow(box); }));
  EXPECT_EQ(ClickThroughInstaller(setup.Id()), nullptr);
  EXPECT_EQ(setup.Wait(30000), 0u);
  ExpectPackagedFilesIn(DefaultFolder());
  EXPECT_FALSE(kt::TaskExists(kt::UserTaskName()));
}

TEST_F(Installer, NoFirstSettingSwitchWritesNoSettings) {
  Install("/S /NOFIRSTSETTING");
  ExpectPackagedFilesIn(DefaultFolder());
  EXPECT_FALSE(kt::PathExists(DefaultFolder() + "\\KIVO.INI"));
}

TEST_F(Installer, InstallsIntoTheFolderGivenAndUpdatesItThere) {
  const kt::TempDir base;
  const std::string folder = base / "My Programs\\Kivorama";
  // /D= comes last and is not quoted, spaces included.
  Install("/S /D=" + folder);
  ExpectPackagedFilesIn(folder);
  ExpectShortcutsAndMenuTo(folder);
  EXPECT_EQ(pkg::UninstallText("InstallLocation"), folder);
  EXPECT_FALSE(kt::PathExists(DefaultFolder()));

  // Without /D=, a later install goes where the earlier one is.
  kt::WriteFileBytes(folder + "\\kivoconf.exe", "an older program");
  Install();
  ExpectPackagedFilesIn(folder);
  EXPECT_FALSE(kt::PathExists(DefaultFolder()));
  UninstallQuietly(" /DELETESETTINGS");  // and the first setting
  EXPECT_FALSE(kt::PathExists(folder));
}

TEST_F(Installer, SilentUninstallKeepsOnlyTheSettingsFile) {
  const std::string settings = "[user]\r\nDisp=2\r\n";
  for (const bool withSettings : {true, false}) {
    SCOPED_TRACE(withSettings ? "with KIVO.INI" : "without KIVO.INI");
    Install(withSettings ? "/S" : "/S /NOFIRSTSETTING");
    const std::string folder = DefaultFolder();
    if (withSettings) kt::WriteFileBytes(folder + "\\KIVO.INI", settings);

    UninstallQuietly();
    ExpectNoWayIn();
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
  ExpectShortcutsAndMenuTo(DefaultFolder(), kEnglish);
  Install();
  ExpectShortcutsAndMenuTo(DefaultFolder(), kJapanese);
}

TEST_F(Installer, UninstallRemovesTheShortcutsOfAnEnglishInstall) {
  InstallIn("en_US.UTF-8");
  ExpectShortcutsAndMenuTo(DefaultFolder(), kEnglish);
  UninstallQuietly(" /DELETESETTINGS");  // and the first setting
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

TEST_F(Installer, UninstallRemovesTheHistoryAndTheExcludedPicturesOnlyWithTheSettings) {
  const std::string history = pkg::LocalAppData() + "\\Kivorama";
  // What the runner keeps there: the history, the list of pictures never to show
  // again, and the pictures' sizes.
  const std::pair<const char*, std::string> kept[] = {
      {"History.dat", "changes recorded by the runner"},
      {"Excluded.txt",
       "\xEF\xBB\xBF"
       "C:\\Pictures\\blurry.jpg\r\nC:\\Pictures\\Screenshots\\\r\n"},
      {"Sizes.dat", "sizes kept by the runner"}};
  // A folder that a link in the history's place names is the user's, whatever they chose.
  const kt::TempDir linked;
  kt::WriteFileBytes(linked / "theirs.txt", "their notes");
  const struct {
    const char* switches;
    bool link;
    bool kept;
  } cases[] = {
      {"", false, true}, {" /DELETESETTINGS", false, false}, {" /DELETESETTINGS", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.switches) + (c.link ? " over a link" : ""));
    Install();
    if (c.link) {
      kt::MakeFolderLink(history, linked.Path());
    } else {
      kt::MakeDir(history);
      for (const auto& [name, bytes] : kept) kt::WriteFileBytes(history + "\\" + name, bytes);
    }
    UninstallQuietly(c.switches);
    if (c.link) {
      EXPECT_EQ(pkg::FolderEntries(linked.Path()), std::vector<std::string>{"theirs.txt"});
      kt::RunUnixShell("rm -f " + kt::UnixPath(history));  // the link alone, if it is still there
    } else if (c.kept) {
      for (const auto& [name, bytes] : kept) {
        EXPECT_EQ(kt::ReadFileBytes(history + "\\" + name), bytes) << name;
      }
    } else {
      EXPECT_FALSE(kt::PathExists(history));
    }
    kt::RemoveTree(history);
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

TEST_F(Installer, UninstallersChoicePageSaysNothingOfSpace) {
  Install();
  kt::Process uninstaller(DefaultFolder() + "\\uninstall.exe", "");
  HWND window = nullptr;
  ASSERT_TRUE(kt::WaitFor([&] { return (window = UninstallerWindow()) != nullptr; }));
  // From the confirmation page to the choice of what to remove.
  PostMessageA(GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
  HWND page = nullptr;
  ASSERT_TRUE(kt::WaitFor([&] {
    page = FindWindowExA(window, nullptr, "#32770", nullptr);
    // The list of choices, on a page that has been shown.
    return page != nullptr && GetDlgItem(page, 1032) != nullptr && IsWindowVisible(page);
  }));
  // The line that tells the space required, which an uninstall does not need.
  const HWND space = GetDlgItem(page, 1023);
  ASSERT_NE(space, nullptr);
  char text[128] = {};
  GetWindowTextA(space, text, sizeof text);
  EXPECT_EQ(GetWindowLongA(space, GWL_STYLE) & WS_VISIBLE, 0) << text;
  PostMessageA(GetDlgItem(window, IDCANCEL), BM_CLICK, 0, 0);
  // The window belongs to the uninstaller's copy in the temporary folder, whose
  // parent has ended already: its window going is the sign that it has.
  EXPECT_TRUE(kt::WaitFor([] { return UninstallerWindow() == nullptr; }));
  EXPECT_TRUE(kt::PathExists(DefaultFolder() + "\\kivoshow.exe"));
}

TEST_F(Installer, UninstallDeletesTheUsersTimerTaskAndAnUpgradeKeepsIt) {
  const std::wstring mine = kt::UserTaskName();
  // Task names are the machine's: another user's timer has a name of its own.
  const std::wstring others = L"Kivorama S-1-5-21-1-2-3-1001";
  Install();
  pkg::RegisterTask(mine);
  pkg::RegisterTask(others);

  Install();
  EXPECT_TRUE(kt::TaskExists(mine));
  UninstallQuietly();
  EXPECT_FALSE(kt::TaskExists(mine));
  EXPECT_TRUE(kt::TaskExists(others));
  pkg::DeleteTask(mine);
  pkg::DeleteTask(others);
}

// Run in place, as a script does to learn the outcome, the uninstaller stops at
// once while a program runs, and removes nothing: not the timer either.
TEST_F(Installer, SilentUninstallInPlaceStopsWhileAProgramRuns) {
  const std::wstring task = kt::UserTaskName();
  for (const std::string running : {"kivoconf.exe", "kivoshow.exe"}) {
    SCOPED_TRACE(running);
    Install();
    const std::string folder = DefaultFolder();
    const std::string inPlace = "/S _?=" + folder;
    PutEarlierPrograms(folder);
    pkg::RegisterTask(task);
    {
      const EarlierProgramsRunning programs(folder, {running});
      const std::vector<std::string> before = pkg::FolderEntries(folder);
      EXPECT_EQ(pkg::RunAndWaitForChildren(folder + "\\uninstall.exe", inPlace, 30000), 2u);
      EXPECT_EQ(pkg::FolderEntries(folder), before);
      ExpectShortcutsAndMenuTo(folder);
      EXPECT_TRUE(pkg::UninstallEntryExists());
      EXPECT_TRUE(kt::TaskExists(task));
    }
    EXPECT_EQ(pkg::RunAndWaitForChildren(folder + "\\uninstall.exe", inPlace, 30000), 0u);
    ExpectNoWayIn();
    EXPECT_FALSE(kt::TaskExists(task));
    for (const std::string name : {"kivoconf.exe", "kivoshow.exe"}) {
      EXPECT_FALSE(kt::PathExists(folder + "\\" + name)) << name;
    }
    pkg::DeleteTask(task);
    Forget();
  }
}

TEST_F(Installer, UninstallAsksUntilTheProgramIsClosedOrTheUserCancels) {
  const struct {
    const char* running;
    bool cancel;
  } cases[] = {{"kivoconf.exe", false}, {"kivoshow.exe", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.running);
    Install();
    const std::string folder = DefaultFolder();
    PutEarlierPrograms(folder);
    EarlierProgramsRunning programs(folder, {c.running});
    const std::vector<std::string> before = pkg::FolderEntries(folder);
    kt::Process uninstaller(folder + "\\uninstall.exe", "");
    HWND box = ClickThroughUninstaller();
    ASSERT_NE(box, nullptr);
    ExpectBoxNaming(box, true, {c.running});
    // Retry while it still runs asks again.
    box = PressForNextBox(box, IDRETRY, 0);
    ASSERT_NE(box, nullptr);
    ExpectBoxNaming(box, true, {c.running});
    const HWND wizard = UninstallerWindow();
    ASSERT_NE(wizard, nullptr);
    if (c.cancel) {
      EXPECT_EQ(PressForNextBox(box, IDCANCEL, 0), nullptr);
      EXPECT_TRUE(kt::WaitFor([&] {
        return HeaderText(wizard) ==
               "何も削除していません\nKivorama はインストールされたままです。";
      })) << HeaderText(wizard);
      EXPECT_EQ(pkg::FolderEntries(folder), before);
      ExpectShortcutsAndMenuTo(folder);
      EXPECT_TRUE(pkg::UninstallEntryExists());
      PostMessageA(GetDlgItem(wizard, IDCANCEL), BM_CLICK, 0, 0);
    } else {
      programs.Close(c.running);
      EXPECT_EQ(PressForNextBox(box, IDRETRY, 0), nullptr);
      EXPECT_EQ(ClickThroughUninstaller(), nullptr);
      ExpectNoWayIn();
      for (const std::string name : {"kivoconf.exe", "kivoshow.exe"}) {
        EXPECT_FALSE(kt::PathExists(folder + "\\" + name)) << name;
      }
      PostMessageA(GetDlgItem(wizard, IDOK), BM_CLICK, 0, 0);  // Close
    }
    EXPECT_TRUE(kt::WaitFor([] { return UninstallerWindow() == nullptr; }));
    Forget();
  }
}

// The uninstaller runs from a copy of itself in the temporary folder, which
// uninstall.exe starts and then ends, so the copy may come to uninstall.exe
// before the process has let go of its file. Here the file is held as a running
// program's is, readable and not to be deleted, until the copy has come to it.
TEST_F(Installer, UninstallRemovesTheFolderOfAnUninstallerThatEndsLate) {
  Install();
  const std::string folder = DefaultFolder();
  const std::string uninstaller = folder + "\\uninstall.exe";
  UniqueFile held = AdoptFile(CreateFileA(uninstaller.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                          nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held);
  kt::Process process(uninstaller, "/S /DELETESETTINGS");
  ASSERT_EQ(process.Wait(120000), 0u);
  // The copy deletes the licence shortly before it comes to uninstall.exe.
  ASSERT_TRUE(kt::WaitFor([&] { return !kt::PathExists(folder + "\\LICENSE.txt"); }));
  Sleep(500);
  EXPECT_TRUE(kt::PathExists(uninstaller));
  held.reset();
  pkg::WaitForChildren(process.Id());
  ExpectNothingLeft();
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
  ExpectShortcutsAndMenuTo(DefaultFolder(), kEnglish);
  UninstallQuietly(" /DELETESETTINGS");  // and the first setting
  ExpectNothingLeft();
}

TEST_F(InEnglish, UpgradeFromAJapaneseInstallLeavesTheEnglishShortcuts) {
  InstallIn("ja_JP.UTF-8");
  // Named in Japanese, which this code page cannot show.
  ASSERT_EQ(pkg::FolderEntries(MenuFolder()).size(), kJapanese.Sorted().size());
  ASSERT_FALSE(kt::PathExists(MenuLink(kEnglish.Settings)));
  Install();
  ExpectShortcutsAndMenuTo(DefaultFolder(), kEnglish);
}

TEST_F(InEnglish, UninstallRemovesTheShortcutsOfAJapaneseInstall) {
  InstallIn("ja_JP.UTF-8");
  ASSERT_EQ(pkg::FolderEntries(MenuFolder()).size(), kJapanese.Sorted().size());
  UninstallQuietly(" /DELETESETTINGS");  // and the first setting
  ExpectNothingLeft();
}

}  // namespace
