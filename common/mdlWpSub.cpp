// Settings file and desktop access shared by kivoshow and kivoconf.
#include "mdlWpSub.h"

#include <array>
#include <string_view>
#include <vector>

#include "AnsiText.h"
#include "DesktopRules.h"
#include "SystemFolders.h"
#include "WinHandles.h"

namespace {

// Moves one user's settings between the record and the profile file, and the wallpaper values
// between the caller and the registry. LoadConfig and SaveConfig both take the file from
// ConfigFilePath and the section from GetSectionName, so that one finds what the other wrote.
// Loading asks the desktop first, because its mode becomes the default for missing mode keys. The
// desktop functions open the registry key for a single call and report only whether it opened;
// SetDesktopLayout stores values and does not itself redraw the wallpaper.
constexpr const char* kDesktopKey = "Control Panel\\desktop";
constexpr const char* kDlscTitle = "DLSC! for Windows95";
constexpr UINT kDlscTimeoutMs = 5000;

int32_t ReadIniInt(const std::string& section, const char* key, int32_t defaultValue,
                   const std::string& file) {
  // The routine returns an unsigned number; the cast gives a negative setting its sign back, so
  // 4294967295 becomes -1.
  return static_cast<int32_t>(
      GetPrivateProfileIntA(section.c_str(), key, defaultValue, file.c_str()));
}

}  // namespace

std::string ConfigFilePath() {
  return ProgramFolder() + "\\" + kIniFileName;
}

std::string GetSectionName() {
  std::array<char, 256> buffer{};
  DWORD size = static_cast<DWORD>(buffer.size());
  const bool ok = GetUserNameA(buffer.data(), &size) != 0;
  return SectionNameFrom(ok, std::string_view(buffer.data(), buffer.size()));
}

std::string ReadIniString(const std::string& section, const std::string& key,
                          const std::string& defaultText, const std::string& file) {
  // A path's room in the code page; the routine cuts a longer value, so the dialog
  // saves no folder longer than this.
  std::vector<char> buffer(AnsiPathTextBytes(), '\0');
  const DWORD n =
      GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultText.c_str(), buffer.data(),
                               static_cast<DWORD>(buffer.size()), file.c_str());
  return std::string(buffer.data(), n);
}

void LoadConfig(WpConfig& record) {
  const std::string file = ConfigFilePath();
  const std::string section = GetSectionName();
  std::string path;
  int32_t mode = 0;
  if (GetDesktopWallpaper(path, mode) == -1) mode = 0;
  mode = DefaultModeFromDesktop(mode);

  record.Folder = ReadIniString(section, "Folder", "", file);
  record.Disp = ReadIniInt(section, "Disp", mode, file);
  record.Rule = ReadIniInt(section, "Rule", 0, file);
  record.Small = ReadIniInt(section, "Small", mode, file);
  record.Middle = ReadIniInt(section, "Middle", mode, file);
  record.Big = ReadIniInt(section, "Big", mode, file);
  record.Bigger = ReadIniInt(section, "Bigger", mode, file);
  record.DLSC = ReadIniInt(section, "DLSC", 0, file);
  record.AutoDesktopColor = ReadIniInt(section, "AutoDesktopColor", 0, file);
  record.Interval = ReadIniInt(section, "Interval", 0, file);
  record.AllPictures = ReadIniInt(section, "AllPictures", 0, file);
  record.Screens = ReadIniInt(section, "Screens", 0, file);
  record.Shuffle = ReadIniInt(section, "Shuffle", 0, file);
  record.DarkFolder = ReadIniString(section, "DarkFolder", "", file);
}

bool HasUserSection() {
  const std::string file = ConfigFilePath();
  std::vector<char> names(4096);
  for (;;) {
    const DWORD n = GetPrivateProfileSectionNamesA(names.data(), static_cast<DWORD>(names.size()),
                                                   file.c_str());
    // A list cut to the buffer is given as its size less two.
    if (n + 2 < names.size()) {
      names.resize(n);
      break;
    }
    names.resize(names.size() * 2);
  }
  // The profile routines widen names by the ANSI code page and compare them
  // ordinally, ignoring case; a byte-wise comparison would miss full-width letters
  // (the other ways of comparing letters are set beside this one at PathKey).
  const std::wstring wanted = WideFromAnsi(GetSectionName());
  for (size_t at = 0; at < names.size();) {
    const std::string_view name(names.data() + at);
    const std::wstring wide = WideFromAnsi(name);
    if (CompareStringOrdinal(wide.data(), static_cast<int>(wide.size()), wanted.data(),
                             static_cast<int>(wanted.size()), TRUE) == CSTR_EQUAL) {
      return true;
    }
    at += name.size() + 1;
  }
  return false;
}

bool SaveConfig(const WpConfig& record) {
  const std::string file = ConfigFilePath();
  const std::string section = GetSectionName();
  return WriteSettings(SettingsWrites(record), [&](const SettingWrite& write) {
    // A Text that is present but empty still writes the key, with an empty value.
    const char* text = write.Text ? write.Text->c_str() : nullptr;  // null removes the key
    return WritePrivateProfileStringA(section.c_str(), write.Key, text, file.c_str()) != FALSE;
  });
}

std::string RegReadString(HKEY key, const char* name) {
  std::array<char, 260> buffer{};
  // Goes in as the buffer's room and comes back as the number of bytes the value holds.
  DWORD length = static_cast<DWORD>(buffer.size());
  DWORD type = REG_SZ;  // the type that comes back is not examined
  const LONG result =
      RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &length);
  if (result != ERROR_SUCCESS) return {};
  // Buffer and byte count go on together, because a registry string may be stored with or without
  // its closing NUL.
  return RegTextFromBuffer(std::string_view(buffer.data(), buffer.size()), length);
}

// The size passed counts the closing NUL, as REG_SZ data requires: the text "2" is written as 2
// bytes.
void RegWriteString(HKEY key, const char* name, const std::string& text) {
  // The result is not examined: a failed write is not reported.
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(text.size() + 1));
}

int32_t GetDesktopWallpaper(std::string& path, int32_t& mode) {
  HKEY raw = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_READ, &raw) != ERROR_SUCCESS) return -1;
  // From here the owner closes the key on every way out, also when building a string throws.
  const UniqueHkey key(raw);
  path = RegReadString(key.get(), "Wallpaper");
  mode = DesktopValueToInt(RegReadString(key.get(), "TileWallpaper"));
  // WallpaperStyle counts only when TileWallpaper gave 0, so a tiled desktop keeps its mode
  // whatever style is stored beside it.
  if (mode == 0) mode = DesktopValueToInt(RegReadString(key.get(), "WallpaperStyle"));
  return 0;
}

int32_t SetDesktopWallpaper(const std::string& path, int32_t mode) {
  return SetDesktopLayout(path, LayoutForMode(mode));
}

int32_t SetDesktopLayout(const std::string& path, const DesktopLayout& layout) {
  HKEY raw = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_WRITE, &raw) != ERROR_SUCCESS) return -1;
  const UniqueHkey key(raw);
  RegWriteString(key.get(), "Wallpaper", path);
  RegWriteString(key.get(), "TileWallpaper", layout.TileWallpaper);
  RegWriteString(key.get(), "WallpaperStyle", layout.WallpaperStyle);
  return 0;
}

int32_t SetDesktopColor(int32_t element, int32_t color) {
  const INT elements[1] = {element};
  const COLORREF colors[1] = {static_cast<COLORREF>(color)};
  return SetSysColors(1, elements, colors);
}

void NotifyDLSC() {
  // With null for the class, the title alone decides which window is found.
  HWND window = FindWindowA(nullptr, kDlscTitle);
  if (window == nullptr) return;
  // Sent, not posted, but given up on after a while: a window whose thread hangs
  // must not keep the run, and every run after it, from ending. The result is not used.
  DWORD_PTR result = 0;
  // SMTO_BLOCK keeps this thread from handling other incoming requests while it waits.
  SendMessageTimeoutA(window, WM_WININICHANGE, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kDlscTimeoutMs,
                      &result);
}
