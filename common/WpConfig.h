// The settings record of one user and the display-mode codes.
#pragma once

#include <cstdint>
#include <string>

// Display modes; values outside 0 to 5 are carried unchecked.
enum WpMode : int32_t {
  wpCenter = 0,
  wpTile = 1,
  wpStretch = 2,
  wpTileCenter = 3,
  wpStretchAspect = 4,
  wpFill = 5,  // scaled with its proportions until it covers the screen, cropped centrally
};

// One user's settings. Flags count as on only when exactly 1.
struct WpConfig {
  std::string Folder;  // ANSI text, as the settings file stores it
  int32_t Disp = 0;
  int32_t Rule = 0;
  int32_t Small = 0;
  int32_t Middle = 0;
  int32_t Big = 0;
  int32_t Bigger = 0;
  int32_t DLSC = 0;
  int32_t AutoDesktopColor = 0;
  // Kept after the nine keys only when set, so a file without them is unchanged.
  int32_t Interval = 0;      // minutes between timed changes; 0 or less: no timer (kivoconf only)
  int32_t AllPictures = 0;   // 1: every picture kind, not only BMP and JPG
  int32_t Screens = 0;       // 1: one picture fitted to each monitor, 2: one each; else the primary
  int32_t Shuffle = 0;       // 1: every picture of the list once before any comes again
  std::string DarkFolder{};  // ANSI, as Folder; walked instead while Windows is dark; empty: none

  bool operator==(const WpConfig&) const = default;
};
