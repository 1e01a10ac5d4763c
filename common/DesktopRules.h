// Pure rules of the settings file and the desktop values: texts in, values out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The settings file's name beside the program, and the section used when no user name is known.
inline constexpr const char* kIniFileName = "KIVO.INI";
inline constexpr const char* kAppTitle = "Kivorama";

// An optionally signed decimal number in the signed 32-bit range, with blanks
// allowed around it; anything else has no value.
std::optional<int32_t> ParseRegInteger(std::string_view text);

// A desktop layout value as a mode number: a missing, empty or malformed value
// counts as 0, the system's own default (not tiled, centred).
int32_t DesktopValueToInt(std::string_view text);

// Base-ten text with a leading "-" when negative, no blanks, no leading zeros.
std::string DecimalText(int32_t value);

// The section name from what GetUserNameA left in its buffer: the bytes before
// the first NUL, or the application title when the call failed, the name is
// empty or the buffer holds no NUL.
std::string SectionNameFrom(bool callSucceeded, std::string_view buffer);

// The two registry texts that record a display mode: 1 is tiled, 2 stretched,
// every other code centred.
struct DesktopLayout {
  const char* TileWallpaper;
  const char* WallpaperStyle;
};
DesktopLayout LayoutForMode(int32_t mode);

// The text of a fixed-size buffer that the system filled, by the length it
// reported, after the value's terminating NUL has been cut (0 when empty).
std::string RegTextFromBuffer(std::string_view buffer, uint32_t reportedLength);
