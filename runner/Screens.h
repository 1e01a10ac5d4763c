// The monitors as the system reports them, and how it lays a bitmap over them.
#pragma once

#include <vector>

#include "ScreenLayout.h"

struct ScreenSet {
  std::vector<PixelRect> Monitors;  // the primary first
  PixelRect Virtual;                // the bounding rectangle of all monitors
  Spread Spreading;
};

// The monitors now, the virtual screen and the system's way to spread a bitmap:
// span from Windows 8 on, else the tiled wrap of Windows 7.
ScreenSet ReadScreens();
