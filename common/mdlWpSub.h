// Settings file and desktop access shared by kivoshow and kivoconf.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "DesktopRules.h"
#include "WpConfig.h"

// --- Settings file "KIVO.INI" beside the program, one section per user ---

// Fills every field from the user's section; missing keys take their defaults
// (the current desktop mode for the five mode fields, 0 for the rest).
// Throws KivoError when the code page cannot hold the program's folder.
void LoadConfig(WpConfig& record);

// Whether "KIVO.INI" has the current user's section, in any case, as the profile
// routines match names; an empty section counts.
bool HasUserSection();

// Writes the nine keys in order, each with its own call, whatever an earlier
// write did, then writes or removes the additions. Returns whether every write
// succeeded. Throws as LoadConfig does.
[[nodiscard]] bool SaveConfig(const WpConfig& record);

std::string GetSectionName();
std::string ReadIniString(const std::string& section, const std::string& key,
                          const std::string& defaultText, const std::string& file);

// The full path of "KIVO.INI" in the folder that holds the running program.
std::string ConfigFilePath();

// --- Desktop values under HKEY_CURRENT_USER\Control Panel\desktop ---

// 0 when the values were read, -1 when the key cannot be opened (outputs untouched).
int32_t GetDesktopWallpaper(std::string& path, int32_t& mode);

// 0 when the key was opened and the three values written, -1 when it cannot be
// opened (nothing written). Individual write results are not examined.
int32_t SetDesktopWallpaper(const std::string& path, int32_t mode);
// The same with the two layout texts given.
int32_t SetDesktopLayout(const std::string& path, const DesktopLayout& layout);

// The text of a value, without its NUL; empty when missing or longer than 259 bytes.
std::string RegReadString(HKEY key, const char* name);
void RegWriteString(HKEY key, const char* name, const std::string& text);

// --- Desktop colour and the DLSC! window ---

// The result of SetSysColors for one display element.
int32_t SetDesktopColor(int32_t element, int32_t color);

// Sends WM_WININICHANGE to the window titled "DLSC! for Windows95", if there is
// one, waiting at most 5 s for it to be handled.
void NotifyDLSC();
