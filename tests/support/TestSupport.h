// Helpers for tests that run under wine: folders, processes, message boxes,
// bitmaps and the desktop values of the registry.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kt {

// --- Texts ---

// Conversions between UTF-16 and a code page (CP_ACP, CP_UTF8).
std::wstring Widen(UINT codePage, std::string_view text);
std::string Narrow(UINT codePage, std::wstring_view text);

// --- Files and folders ---

// A fresh folder in the system's temporary folder, removed with its contents when destroyed.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

void MakeDir(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);
bool PathExists(const std::string& path);  // any entry, folders and hidden ones included
void RemoveTree(const std::string& path);
// What a test puts where a kept file should be: the bytes, or no file, or a
// folder; the bytes made read-only.
struct StandIn {
  const char* what;
  std::optional<std::string> bytes;  // none: no file
  bool folder, readOnly;
};
// Removes whatever is at path and puts standIn there.
void PutInPlace(const std::string& path, const StandIn& standIn);
// count bytes of noise, the same for the same seed.
std::string RandomBytes(size_t count, unsigned seed);
// The Unix path of a Windows path, in single quotes for the Unix shell.
std::string UnixPath(const std::string& path);
// Runs a command line of the Unix shell (without double quotes) and waits for it;
// throws when it fails. For trees that wine's own calls would build slowly.
void RunUnixShell(const std::string& command);
// Makes link a Unix symbolic link to the folder target, which wine shows as a
// folder with FILE_ATTRIBUTE_REPARSE_POINT.
void MakeFolderLink(const std::string& link, const std::string& target);

// Makes a file immutable (chattr +i), so that even root cannot delete or change
// it, until the object goes away.
class ImmutableFile {
 public:
  explicit ImmutableFile(std::string path);
  ~ImmutableFile();
  ImmutableFile(const ImmutableFile&) = delete;
  ImmutableFile& operator=(const ImmutableFile&) = delete;

 private:
  std::string path_;
};

// The Windows path of a program the build made, named by an environment variable
// that ctest sets (KIVOSHOW_EXE, KIVOCONF_EXE).
std::string BuiltProgram(const char* variable);

// Copies a built program into folder, so that it has a settings file of its own there.
std::string InstallProgram(const char* variable, const std::string& folder);

// --- Processes and windows ---

// The user name that GetUserNameA gives this process, or empty text.
std::string UserName();

// Whether the platform is Wine, whose own means (a Unix shell, its per-program
// library overrides, its scheduler's files) some tests need; on Windows they skip.
bool OnWine();

using Environment = std::vector<std::pair<std::string, std::string>>;  // overrides
// Overrides in UTF-16, for values that the ANSI code page lacks.
using WideEnvironment = std::vector<std::pair<std::wstring, std::wstring>>;

struct RunResult {
  DWORD ExitCode = 0;
  std::vector<std::string> ErrorBoxes;  // UTF-8 texts of the "Kivorama" boxes shown, each dismissed
};

// Runs "exe" args in the current environment changed by env, answering each
// message box titled boxTitle with OK (recording its text), until it exits.
RunResult RunProgram(const std::string& exe, const std::string& args, const Environment& env = {},
                     const char* boxTitle = "Kivorama", DWORD timeoutMs = 120000);
// The same with the arguments in UTF-16, for names that the ANSI code page lacks.
RunResult RunProgram(const std::string& exe, const std::wstring& args, const Environment& env = {},
                     const char* boxTitle = "Kivorama", DWORD timeoutMs = 120000);
// The same with the program's path and the environment in UTF-16 too.
RunResult RunProgram(const std::wstring& exe, const std::wstring& args,
                     const WideEnvironment& env = {}, const char* boxTitle = "Kivorama",
                     DWORD timeoutMs = 120000);

// A started process that is ended when the object goes away.
class Process {
 public:
  Process(const std::string& exe, const std::string& args, const Environment& env = {});
  Process(const std::string& exe, const std::wstring& args, const Environment& env = {});
  // With a UTF-16 environment, for paths and values that the ANSI code page lacks.
  Process(const std::wstring& exe, const std::wstring& args, const WideEnvironment& env = {});
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  DWORD Id() const { return info_.dwProcessId; }
  HANDLE Handle() const { return info_.hProcess; }
  // The exit code, or nothing when the process is still running after timeoutMs.
  std::optional<DWORD> Wait(DWORD timeoutMs);

 private:
  PROCESS_INFORMATION info_{};
};

// Waits up to timeoutMs for condition to hold; true when it did.
template <class Condition>
bool WaitFor(Condition condition, DWORD timeoutMs = 15000) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(10);
  }
}

// The first top-level window, of any process, for which test holds.
HWND FindTopWindowWhere(const std::function<bool(HWND window, DWORD process)>& test);
// A visible or hidden top-level window of process pid with exactly this title, or null.
HWND FindProcessWindow(DWORD pid, const std::string& title);
HWND WaitForProcessWindow(DWORD pid, const std::string& title, DWORD timeoutMs = 30000);

// The text of a message box (its static control, id 0xFFFF), in UTF-8 whatever the
// code page, as the wide interface reads it.
std::string MessageBoxText(HWND box);
// Presses the box's OK button as a click would.
void PressOk(HWND box);

// --- Pictures ---

// Pixels as colour values red + green * 256 + blue * 65536, rows top first.
struct Image {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<int32_t> Pixels;
  int32_t At(int32_t x, int32_t y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
  bool operator==(const Image&) const = default;
};

// Every pixel a different colour, so a shifted or cropped copy shows.
Image DistinctImage(int32_t width, int32_t height);
Image SolidImage(int32_t width, int32_t height, int32_t colour);

// Reads a 24-bit BI_RGB bitmap file; fails the test for anything else.
Image ReadBmp24(const std::string& path);
// The test's own 24-bit bottom-up BMP writer, independent of the product's.
void WriteBmp24(const std::string& path, const Image& image);
// Encodes with WIC's JPEG encoder and returns what WIC decodes from the file.
Image WriteJpeg(const std::string& path, const Image& image);
// Encodes the grey levels (0 to 255, one a pixel) as a greyscale JPEG.
void WriteGreyJpeg(const std::string& path, const Image& levels);
// Decodes any picture with WIC.
Image DecodeWithWic(const std::string& path);
// The pixel format of frame 0 as WIC decodes it.
GUID PixelFormatOf(const std::string& path);

// --- Desktop state ---

// HKCU\Control Panel\desktop values; nothing sets or reads a missing value.
void SetDesktopValue(const char* name, const std::optional<std::string>& text);
std::optional<std::string> GetDesktopValue(const char* name);
// The wallpaper path and desktop colour as the running wineserver keeps them,
// read by a fresh process (a process caches what it read once).
struct DesktopState {
  std::string Wallpaper;
  int32_t Colour;
};
DesktopState ProbeDesktop();

// "Wallpaper", "TileWallpaper" and "WallpaperStyle", in that order.
using DesktopValues = std::array<std::optional<std::string>, 3>;
DesktopValues ReadDesktop();
void WriteDesktop(const DesktopValues& values);

// Puts the three desktop values back as they were when it was made.
class DesktopGuard {
 public:
  DesktopGuard() : saved_(ReadDesktop()) {}
  ~DesktopGuard() { WriteDesktop(saved_); }
  DesktopGuard(const DesktopGuard&) = delete;
  DesktopGuard& operator=(const DesktopGuard&) = delete;

 private:
  DesktopValues saved_;
};  // as the running wineserver keeps it (SPI_GETDESKWALLPAPER)

// A raw registry value: its type and its bytes.
struct RegValue {
  DWORD Type = REG_NONE;
  std::string Bytes;
  static RegValue Dword(uint32_t value);
  static RegValue Text(const std::string& text);  // REG_SZ with its NUL
  bool operator==(const RegValue&) const = default;
};

// The user's theme values "SystemUsesLightTheme" and "AppsUseLightTheme" under
// HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize; nothing
// sets or reads a missing value. The guard starts with both missing and puts back
// what was there when it was made.
void SetThemeValue(const wchar_t* name, const std::optional<RegValue>& value);
std::optional<RegValue> GetThemeValue(const wchar_t* name);
class ThemeGuard {
 public:
  ThemeGuard();
  ~ThemeGuard();
  ThemeGuard(const ThemeGuard&) = delete;
  ThemeGuard& operator=(const ThemeGuard&) = delete;
  // SystemUsesLightTheme 0 or 1, AppsUseLightTheme left missing.
  static void SetDark(bool dark);

 private:
  std::optional<RegValue> system_, apps_;
};

struct ScreenSize {
  int32_t Width;
  int32_t Height;
};
ScreenSize Screen();

}  // namespace kt
