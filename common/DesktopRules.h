// Pure rules of the settings file and the desktop values: texts in, values out.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct WpConfig;

// The settings file's name beside the program, and the section used when no user name is known.
inline constexpr const char* kIniFileName = "KIVO.INI";
inline constexpr const char* kAppTitle = "Kivorama";

// An optionally signed decimal number in the signed 32-bit range, with blanks
// allowed around it; anything else has no value.
std::optional<int32_t> ParseRegInteger(std::string_view text);

// A desktop layout value as a mode number: a missing, empty or malformed value
// counts as 0, the system's own default (not tiled, centred).
int32_t DesktopValueToInt(std::string_view text);

// The default of the five mode fields from the desktop's mode. Windows 7 and
// later store Fill (10, the default theme's), shown as Fill (5), and Fit (6)
// and Span (22), which keep the picture's proportions as mode 4 does; every
// other value is used unchecked.
int32_t DefaultModeFromDesktop(int32_t desktopMode);

// Base-ten text with a leading "-" when negative, no blanks, no leading zeros.
std::string DecimalText(int32_t value);

// The section name from what GetUserNameA left in its buffer: the bytes before
// the first NUL, or the application title when the call failed, the name is
// empty or the buffer holds no NUL.
std::string SectionNameFrom(bool callSucceeded, std::string_view buffer);

// The first setting of a user who has no section: the record that no section
// gives (LoadConfig's defaults), with folder, every kind of picture and the shuffle.
void TakeFirstSetting(WpConfig& record, std::string folder);

// The two registry texts that record a display mode: 1 is tiled, 2 stretched,
// every other code centred.
struct DesktopLayout {
  const char* TileWallpaper;
  const char* WallpaperStyle;
};
DesktopLayout LayoutForMode(int32_t mode);
// One bitmap over the bounding rectangle of all monitors (Windows 8 and later).
DesktopLayout SpanLayout();

// What a stored Screens value asks for: 1 or 2 as they stand, every other value 0.
int32_t ScreensChoice(int32_t stored);
// Whether a stored Screens value asks for one picture across all screens (3):
// the monitors' bounding box composed as one screen.
bool SpansAllScreens(int32_t stored);

// The text of a fixed-size buffer that the system filled, by the length it
// reported, after the value's terminating NUL has been cut (0 when empty).
std::string RegTextFromBuffer(std::string_view buffer, uint32_t reportedLength);

// One key of the user's section and the text to write; no text removes the key.
struct SettingWrite {
  const char* Key;
  std::optional<std::string> Text;
};

// What SaveConfig writes, in order: the nine keys, then the additions, each
// written when set and removed otherwise, so that a file without them is what
// the nine keys make.
std::vector<SettingWrite> SettingsWrites(const WpConfig& record);

// Hands every write to write in order, whatever an earlier one did. True when
// each succeeded; a removal that fails (the key was not there) is no failure.
bool WriteSettings(const std::vector<SettingWrite>& writes,
                   const std::function<bool(const SettingWrite&)>& write);
