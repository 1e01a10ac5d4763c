// Pure rules of Windows' dark mode: whether the desktop is dark, and the folders
// that a random change walks for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct WpConfig;

// Whether Windows is dark by its two theme values (each missing when absent or
// not a DWORD): the taskbar's, SystemUsesLightTheme, when there is one, else the
// apps', AppsUseLightTheme; 0 is dark. With neither, light.
bool IsDarkTheme(std::optional<uint32_t> systemUsesLightTheme,
                 std::optional<uint32_t> appsUseLightTheme);

// The folders a random change walks, in turn until one gives a picture: while
// dark, DarkFolder first when one is set; then Folder. A text that names no
// folder (NamesNoFolder) is left out: an empty search path would walk the
// whole current drive.
std::vector<std::string> FoldersToWalk(const WpConfig& config, bool dark);
