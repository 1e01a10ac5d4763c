// Helpers for the tests of the packages under wine: the built packages, the
// user's shell folders, shortcuts, the uninstall entry and the NSIS programs.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TestSupport.h"

namespace pkg {

// The project's version as CMake gives it ("1.2.0"), and the built packages.
std::string Version();
std::string SetupExe();
std::string ZipFile();
std::string PackagedFiles();  // the folder of the files that both packages hold
// A program that stands for either program of an earlier version: whatever its
// arguments, it opens a window titled "Kivorama" until that is closed, and adds a
// line to "<its path>.starts" at each start.
std::string EarlierProgram();

// The names of the entries of a folder, without "." and "..", sorted.
std::vector<std::string> FolderEntries(const std::string& folder);

// The current user's shell folders.
std::string LocalAppData();
std::string StartMenuPrograms();
std::string Startup();
// The user's Pictures folder, whether it is there or not.
std::string PicturesFolder();
// The user's Pictures folder, empty. A new prefix links it to the host's home
// folder; a link is replaced by a real folder first.
std::string EmptyPicturesFolder();

// A shortcut read back through IShellLink.
struct Shortcut {
  std::string Target;
  std::string Arguments;
  std::string WorkingFolder;
  WORD Hotkey = 0;
};
Shortcut ReadShortcut(const std::string& path);

// HKCU's uninstall entry of Kivorama.
inline constexpr char kUninstallKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kivorama";
bool UninstallEntryExists();
std::optional<std::string> UninstallText(const char* name);
std::optional<DWORD> UninstallNumber(const char* name);

// Waits for the processes that parent started, and for theirs, each up to timeoutMs.
void WaitForChildren(DWORD parent, DWORD timeoutMs = 120000);
// Runs an NSIS program with args and waits for it and for every process it
// started: an uninstaller runs from a copy of itself and returns at once.
// Throws when one of them is still running after timeoutMs.
DWORD RunAndWaitForChildren(const std::string& exe, const std::string& args,
                            DWORD timeoutMs = 120000);

// Runs a program in the locale given, and so in its UI language, and waits for
// it (not for what it starts). Wine takes the locale from the Unix environment
// alone, so the program starts from a Unix shell, as a new wine process.
void RunInLocale(const char* locale, const std::string& exe, const std::string& args);

// Registers a task of this name in the prefix's Task Scheduler, or deletes it, with schtasks.
void RegisterTask(const std::wstring& name);
void DeleteTask(const std::wstring& name);

// Puts one picture into pictures and sets the current user's settings beside
// the programs in programs to apply a picture from there, centred.
kt::Image ConfigureOnePicture(const std::string& programs, const std::string& pictures);

// A text of the UTF-8 test sources in the ANSI code page.
std::string Ansi(std::string_view utf8);

}  // namespace pkg
