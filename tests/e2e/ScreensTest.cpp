// kivoshow over several monitors, on an X server whose outputs wine reports as
// monitors: the bitmap of the virtual screen and the desktop values, for the
// Windows 7 wrap and the Windows 10 span.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "KivoshowFixture.h"

namespace {

struct Monitor {
  int32_t X, Y, Width, Height;  // virtual-screen pixels, the primary at (0, 0)
};

// Lays out the X server's first two outputs: DUMMY0 the primary, DUMMY1 placed
// relative to it (or off), then queries once so that wine sees the change.
void LayOut(const std::string& second) {
  kt::RunUnixShell(
      "xrandr --addmode DUMMY1 640x480 2>/dev/null; "
      "xrandr --output DUMMY0 --mode 1024x768 --pos 0x0 --primary --output DUMMY1 " +
      second + " && xrandr >/dev/null");
}

// The system version that wine reports to programs started from now on.
void ReportWindows(const char* version) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine", 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                 static_cast<DWORD>(strlen(version) + 1));
  RegCloseKey(key);
}

// What a W x H screen shows of picture in a mode, as the desktop would show
// the one-screen wallpaper: centred (0), tiled from the corner (1) or the
// centred picture repeated (3); back where the centred picture leaves room.
int32_t ShownAt(int32_t mode, const kt::Image& p, int32_t W, int32_t H, int32_t x, int32_t y,
                int32_t back) {
  const auto mod = [](int32_t a, int32_t m) { return ((a % m) + m) % m; };
  const int32_t left = (W - p.Width) >= 0 ? (W - p.Width) / 2 : -((p.Width - W + 1) / 2);
  const int32_t top = (H - p.Height) >= 0 ? (H - p.Height) / 2 : -((p.Height - H + 1) / 2);
  if (mode == 1) return p.At(x % p.Width, y % p.Height);
  if (mode == 3) {
    // Where the screen is larger the centred copy repeats; where smaller, its middle shows.
    const int32_t px = W > p.Width ? mod(x - left, p.Width) : x + (p.Width - W) / 2;
    const int32_t py = H > p.Height ? mod(y - top, p.Height) : y + (p.Height - H) / 2;
    return p.At(px, py);
  }
  const int32_t px = x - left, py = y - top;
  return px >= 0 && py >= 0 && px < p.Width && py < p.Height ? p.At(px, py) : back;
}

class Screens : public kt::KivoshowTest {
 protected:
  Screens() { ReportWindows("win7"); }
  ~Screens() override {
    ReportWindows("win7");
    LayOut("--off");
  }

  // The bitmap expected over the monitors (the primary first), each showing
  // modes[i] of picture, black where no monitor lies.
  static kt::Image Expected(const std::vector<Monitor>& monitors, const std::vector<int32_t>& modes,
                            const kt::Image& picture, bool wrap, int32_t back) {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    for (const Monitor& m : monitors) {
      left = std::min(left, m.X);
      top = std::min(top, m.Y);
      right = std::max(right, m.X + m.Width);
      bottom = std::max(bottom, m.Y + m.Height);
    }
    kt::Image bitmap = kt::SolidImage(right - left, bottom - top, 0);
    for (size_t i = 0; i < monitors.size(); ++i) {
      const Monitor& m = monitors[i];
      for (int32_t y = 0; y < m.Height; ++y) {
        for (int32_t x = 0; x < m.Width; ++x) {
          int32_t bx = m.X + x - left, by = m.Y + y - top;
          if (wrap) {
            bx = ((m.X + x) % bitmap.Width + bitmap.Width) % bitmap.Width;
            by = ((m.Y + y) % bitmap.Height + bitmap.Height) % bitmap.Height;
          }
          bitmap.Pixels[static_cast<size_t>(by) * bitmap.Width + bx] =
              ShownAt(modes[i], picture, m.Width, m.Height, x, y, back);
        }
      }
    }
    return bitmap;
  }

  void ExpectValues(const char* tile, const char* style) {
    EXPECT_EQ(kt::GetDesktopValue("TileWallpaper"), tile);
    EXPECT_EQ(kt::GetDesktopValue("WallpaperStyle"), style);
  }

  static int64_t Differences(const kt::Image& a, const kt::Image& b) {
    if (a.Width != b.Width || a.Height != b.Height) return -1;
    int64_t wrong = 0;
    for (size_t i = 0; i < a.Pixels.size(); ++i) wrong += a.Pixels[i] != b.Pixels[i];
    return wrong;
  }
};

constexpr int32_t kBack = 0x204080;

void SetDesktopColour(int32_t colour) {
  const INT element = COLOR_DESKTOP;
  const COLORREF value = static_cast<COLORREF>(colour);
  ASSERT_TRUE(SetSysColors(1, &element, &value));
}

// 400 x 300 is Middle on the 1024 x 768 primary and Big on the 640 x 480 screen.
TEST_F(Screens, SideBySideEachRectangleShowsItsOwnClasssMode) {
  LayOut("--mode 640x480 --pos 1024x0");
  SetDesktopColour(kBack);
  const kt::Image picture = kt::DistinctImage(400, 300);
  const std::string path = Picture("a.bmp", picture);
  Configure("Screens", "1");
  Configure("Rule", "1");
  const struct { int32_t middle, big; } cases[] = {{0, 1}, {1, 3}, {3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.middle);
    SCOPED_TRACE(c.big);
    Configure("Middle", std::to_string(c.middle));
    Configure("Big", std::to_string(c.big));
    ASSERT_EQ(Run(path).ExitCode, 0u);
    const kt::Image written = kt::ReadBmp24(Written());
    EXPECT_EQ(Differences(written, Expected({{0, 0, 1024, 768}, {1024, 0, 640, 480}},
                                            {c.middle, c.big}, picture, true, kBack)),
              0);
    ExpectValues("1", "0");
  }
}

// A screen left of the primary, and one above it reaching past its left edge,
// which the wrap splits across the bitmap's edges; in the centred tile every
// pixel tells where it came from.
TEST_F(Screens, LeftAndAboveTheMainScreenOnWindows7And10) {
  const kt::Image picture = kt::DistinctImage(300, 200);
  const std::string path = Picture("a.bmp", picture);
  Configure("Screens", "1");
  Configure("Disp", "3");
  const struct {
    const char* second;
    Monitor placed;
  } layouts[] = {
      {"--mode 640x480 --pos 0x0 --output DUMMY0 --pos 640x0", {-640, 0, 640, 480}},
      {"--mode 640x480 --pos 0x0 --output DUMMY0 --pos 200x480", {-200, -480, 640, 480}},
  };
  for (const auto& layout : layouts) {
    LayOut(layout.second);
    for (const bool wrap : {true, false}) {
      SCOPED_TRACE(layout.second);
      SCOPED_TRACE(wrap ? "Windows 7" : "Windows 10");
      ReportWindows(wrap ? "win7" : "win10");
      ASSERT_EQ(Run(path).ExitCode, 0u);
      EXPECT_EQ(Differences(kt::ReadBmp24(Written()),
                            Expected({{0, 0, 1024, 768}, layout.placed}, {3, 3}, picture, wrap, 0)),
                0);
      if (wrap) {
        ExpectValues("1", "0");
      } else {
        ExpectValues("0", "22");
      }
    }
  }
}

// Two monitors never show the same file while there are enough; the colour at
// each monitor's middle tells which file it shows.
TEST_F(Screens, ADifferentPictureOnEachScreen) {
  LayOut("--mode 640x480 --pos 1024x0");
  const std::vector<int32_t> colours = {0x0000FF, 0x00FF00, 0xFF0000};
  for (size_t i = 0; i < colours.size(); ++i) {
    const std::string name[] = {"p0.bmp", "p1.bmp", "p2.bmp"};
    Picture(name[i], kt::SolidImage(64, 64, colours[i]));
  }
  Configure("Folder", pictures_.Path());
  Configure("Screens", "2");
  Configure("Disp", "0");
  std::set<std::pair<int32_t, int32_t>> seen;
  for (int run = 0; run < 8; ++run) {
    ASSERT_EQ(Run("").ExitCode, 0u);
    const kt::Image written = kt::ReadBmp24(Written());
    ASSERT_EQ(written.Width, 1664);
    const int32_t primary = written.At(512, 384), second = written.At(1024 + 320, 240);
    EXPECT_NE(primary, second) << run;
    EXPECT_TRUE(std::count(colours.begin(), colours.end(), primary) == 1) << primary;
    EXPECT_TRUE(std::count(colours.begin(), colours.end(), second) == 1) << second;
    seen.insert({primary, second});
  }
  EXPECT_GT(seen.size(), 1u) << "every run drew the same pair";
  // One file for two monitors: it shows on both.
  kt::RemoveTree(pictures_ / "p1.bmp");
  kt::RemoveTree(pictures_ / "p2.bmp");
  ASSERT_EQ(Run("").ExitCode, 0u);
  const kt::Image written = kt::ReadBmp24(Written());
  EXPECT_EQ(written.At(512, 384), colours[0]);
  EXPECT_EQ(written.At(1024 + 320, 240), colours[0]);
}

// With one monitor every Screens value gives today's bytes and values; with two,
// a missing or unknown value does.
TEST_F(Screens, TodaysResultWithOneMonitorOrWithoutTheKey) {
  const std::string path = Picture("a.bmp", kt::DistinctImage(300, 200));
  Configure("Disp", "3");
  const auto runOnce = [&] {
    EXPECT_EQ(Run(path).ExitCode, 0u);
    return std::make_pair(kt::ReadFileBytes(Written()),
                          kt::ReadDesktop()[1].value_or("") + kt::ReadDesktop()[2].value_or(""));
  };
  LayOut("--off");
  const auto today = runOnce();
  ASSERT_EQ(kt::ReadBmp24(Written()).Width, 300);
  for (const char* screens : {"1", "2"}) {
    Configure("Screens", screens);
    EXPECT_EQ(runOnce(), today) << "one monitor, Screens " << screens;
  }
  LayOut("--mode 640x480 --pos 1024x0");
  for (const char* screens : {"0", "3", "-1", "abc", ""}) {
    Configure("Screens", screens);
    EXPECT_EQ(runOnce(), today) << "two monitors, Screens " << screens;
  }
}

}  // namespace
