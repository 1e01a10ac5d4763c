// Settings file and desktop access shared by kivoshow and kivoconf.
#include "mdlWpSub.h"

#include <array>

#include "DesktopRules.h"
#include "WinHandles.h"

namespace {

constexpr const char* kDesktopKey = "Control Panel\\desktop";
constexpr const char* kDlscTitle = "DLSC! for Windows95";

std::string ProgramFolder() {
  // Grow the buffer until the module path fits; GetModuleFileNameA truncates silently.
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  // The folder ends at the last separator; MBCS-safe since it searches by character.
  char* cut = nullptr;
  for (char* p = path.data(); *p != '\0'; p = CharNextA(p)) {
    if (*p == '\\') cut = p;
  }
  return cut == nullptr ? std::string() : std::string(path.data(), cut);
}

int32_t ReadIniInt(const std::string& section, const char* key, int32_t defaultValue,
                   const std::string& file) {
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
  std::array<char, 260> buffer{};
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
}

bool SaveConfig(const WpConfig& record) {
  const std::string file = ConfigFilePath();
  const std::string section = GetSectionName();
  const std::pair<const char*, std::string> keys[] = {
      {"Folder", record.Folder},
      {"Disp", DecimalText(record.Disp)},
      {"Rule", DecimalText(record.Rule)},
      {"Small", DecimalText(record.Small)},
      {"Middle", DecimalText(record.Middle)},
      {"Big", DecimalText(record.Big)},
      {"Bigger", DecimalText(record.Bigger)},
      {"DLSC", DecimalText(record.DLSC)},
      {"AutoDesktopColor", DecimalText(record.AutoDesktopColor)},
  };
  bool allWritten = true;
  for (const auto& [key, text] : keys) {
    if (!WritePrivateProfileStringA(section.c_str(), key, text.c_str(), file.c_str())) {
      allWritten = false;
    }
  }
  // The additions are written only when set and removed otherwise (a null value
  // deletes the key), so that a file without them is what the nine keys make.
  const std::string interval = DecimalText(record.Interval);
  const std::pair<const char*, const char*> additions[] = {
      {"Interval", record.Interval != 0 ? interval.c_str() : nullptr},
      {"AllPictures", record.AllPictures == 1 ? "1" : nullptr},
  };
  for (const auto& [key, text] : additions) {
    if (!WritePrivateProfileStringA(section.c_str(), key, text, file.c_str())) {
      // Removing a key that is not there is no failure.
      if (text != nullptr) allWritten = false;
    }
  }
  return allWritten;
}

std::string RegReadString(HKEY key, const char* name) {
  std::array<char, 260> buffer{};
  DWORD length = static_cast<DWORD>(buffer.size());
  DWORD type = REG_SZ;  // the type that comes back is not examined
  const LONG result =
      RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &length);
  if (result != ERROR_SUCCESS) return {};
  return RegTextFromBuffer(std::string_view(buffer.data(), buffer.size()), length);
}

void RegWriteString(HKEY key, const char* name, const std::string& text) {
  // The result is not examined: a failed write is not reported.
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(text.size() + 1));
}

int32_t GetDesktopWallpaper(std::string& path, int32_t& mode) {
  HKEY raw = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_READ, &raw) != ERROR_SUCCESS) return -1;
  const UniqueHkey key(raw);
  path = RegReadString(key.get(), "Wallpaper");
  mode = DesktopValueToInt(RegReadString(key.get(), "TileWallpaper"));
  if (mode == 0) mode = DesktopValueToInt(RegReadString(key.get(), "WallpaperStyle"));
  return 0;
}

int32_t SetDesktopWallpaper(const std::string& path, int32_t mode) {
  HKEY raw = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_WRITE, &raw) != ERROR_SUCCESS) return -1;
  const UniqueHkey key(raw);
  const DesktopLayout layout = LayoutForMode(mode);
  RegWriteString(key.get(), "Wallpaper", path);
  RegWriteString(key.get(), "TileWallpaper", layout.TileWallpaper);
  RegWriteString(key.get(), "WallpaperStyle", layout.WallpaperStyle);
  return 0;
}

int32_t SetDesktopColor(int32_t element, int32_t colour) {
  const INT elements[1] = {element};
  const COLORREF colours[1] = {static_cast<COLORREF>(colour)};
  return SetSysColors(1, elements, colours);
}

void NotifyDLSC() {
  HWND window = FindWindowA(nullptr, kDlscTitle);
  if (window == nullptr) return;
  SendMessageA(window, WM_WININICHANGE, 0, 0);  // sent, not posted; the result is not used
}
