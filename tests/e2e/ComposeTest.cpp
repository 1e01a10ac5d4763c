// kivoshow's compositions run as a process under wine: the centred tile, the
// letterbox, the edge colour of the desktop and the size rule. Expectations are
// worked out from the screen size that wine reports to this process.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TestSupport.h"

namespace {

void SetDesktopColour(int32_t colour) {
  const INT element = COLOR_DESKTOP;
  const COLORREF value = static_cast<COLORREF>(colour);
  ASSERT_TRUE(SetSysColors(1, &element, &value));
}

int32_t Mod(int32_t a, int32_t n) {
  return (a % n + n) % n;
}

// The tile as the system's tiling needs it: canvas point (x, y) shows picture point
// (cx + (x - sx) mod cw, cy + (y - sy) mod ch); shifted where the screen is larger,
// cropped to the middle elsewhere.
kt::Image TileCanvas(const kt::Image& p, kt::ScreenSize screen) {
  struct Axis {
    int32_t size, crop, shift;
  };
  const auto axis = [](int32_t side, int32_t screenSide) {
    return screenSide > side ? Axis{side, 0, (screenSide - side) / 2 % side}
                             : Axis{screenSide, (side - screenSide) / 2, 0};
  };
  const Axis x = axis(p.Width, screen.Width), y = axis(p.Height, screen.Height);
  kt::Image canvas{x.size, y.size, std::vector<int32_t>(static_cast<size_t>(x.size) * y.size)};
  for (int32_t j = 0; j < y.size; ++j) {
    for (int32_t i = 0; i < x.size; ++i) {
      canvas.Pixels[static_cast<size_t>(j) * x.size + i] =
          p.At(x.crop + Mod(i - x.shift, x.size), y.crop + Mod(j - y.shift, y.size));
    }
  }
  return canvas;
}

// The picture unscaled and centred in bars of colour bar, the canvas taking the
// screen's proportions; an odd free space puts the extra pixel right or below.
kt::Image LetterboxCanvas(const kt::Image& p, kt::ScreenSize screen, int32_t bar) {
  const double wide = static_cast<double>(p.Height) * screen.Width / screen.Height;
  const double tall = static_cast<double>(p.Width) * screen.Height / screen.Width;
  const int32_t cw = wide > p.Width ? static_cast<int32_t>(std::lround(wide)) : p.Width;
  const int32_t ch = tall > p.Height ? static_cast<int32_t>(std::lround(tall)) : p.Height;
  const int32_t ox = (cw - p.Width) / 2, oy = (ch - p.Height) / 2;
  kt::Image canvas = kt::SolidImage(cw, ch, bar);
  for (int32_t j = 0; j < p.Height; ++j) {
    for (int32_t i = 0; i < p.Width; ++i) {
      canvas.Pixels[static_cast<size_t>(j + oy) * cw + i + ox] = p.At(i, j);
    }
  }
  return canvas;
}

// Green inside; the grid's side columns (x = 0 and (31 * w) \ 32) in red 248, and its
// top and bottom rows (y = 0 and (31 * h) \ 32) in blue 248 except where they cross
// the side columns. Whichever border points are read shows in the average.
constexpr int32_t kSide = 248, kEnd = 248 * 65536, kInside = 248 * 256;
kt::Image EdgePicture(int32_t w, int32_t h) {
  kt::Image image = kt::SolidImage(w, h, kInside);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const bool side = x == 0 || x == 31 * w / 32;
      const bool end = y == 0 || y == 31 * h / 32;
      if (side) {
        image.Pixels[static_cast<size_t>(y) * w + x] = kSide;
      } else if (end) {
        image.Pixels[static_cast<size_t>(y) * w + x] = kEnd;
      }
    }
  }
  return image;
}
// The three samplings of EdgePicture: the whole border, 64 side points on their own,
// and the top and bottom rows (4 of their 64 points on the side columns).
constexpr int32_t kAllBorder = 64 * 248 / 124 + 60 * 248 / 124 * 65536;  // red 128, blue 120
constexpr int32_t kSidesOnly = kSide;
constexpr int32_t kEndsOnly = 4 * 248 / 64 + 60 * 248 / 64 * 65536;  // red 15, blue 232

class Compose : public ::testing::Test {
 protected:
  void SetUp() override {
    kt::WriteDesktop({"", "0", "0"});
    exe_ = kt::InstallProgram("KIVOSHOW_EXE", home_.Path());
    colour_ = static_cast<int32_t>(GetSysColor(COLOR_DESKTOP));
  }
  void TearDown() override { SetDesktopColour(colour_); }

  // Runs kivoshow on picture with the given settings; returns the bitmap it wrote.
  kt::Image Run(const kt::Image& image,
                const std::vector<std::pair<const char*, std::string>>& keys,
                const std::string& name = "p.bmp") {
    const std::string picture = pictures_ / name;
    kt::WriteBmp24(picture, image);
    kt::RemoveTree(home_ / "KIVO.INI");
    for (const auto& [key, value] : keys) {
      WritePrivateProfileStringA(kt::UserName().c_str(), key, value.c_str(),
                                 (home_ / "KIVO.INI").c_str());
    }
    const kt::RunResult result = RunRaw(picture);
    EXPECT_EQ(result.ExitCode, 0u) << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
    const std::string written = kt::PathExists(Temp1()) ? Temp1() : Temp2();
    return kt::ReadBmp24(written);
  }
  kt::RunResult RunRaw(const std::string& picture) {
    return kt::RunProgram(exe_, picture, {{"TEMP", temp_.Path()}, {"TMP", temp_.Path()}});
  }
  std::string Temp1() const { return temp_ / "_TEMPKV1.BMP"; }
  std::string Temp2() const { return temp_ / "_TEMPKV2.BMP"; }
  static std::pair<std::string, std::string> Layout() {
    return {kt::GetDesktopValue("TileWallpaper").value_or("(none)"),
            kt::GetDesktopValue("WallpaperStyle").value_or("(none)")};
  }

  const kt::ScreenSize screen_ = kt::Screen();
  kt::DesktopGuard desktop_;
  kt::TempDir home_, temp_, pictures_;
  std::string exe_;
  int32_t colour_ = 0;
};

const std::pair<std::string, std::string> kTiled{"1", "0"}, kStretched{"0", "2"},
    kCentred{"0", "0"};

TEST_F(Compose, TileCenterWritesTheShiftedOrCroppedTileAndRecordsTiled) {
  const int32_t W = screen_.Width, H = screen_.Height;
  const struct {
    int32_t w, h;
  } cases[] = {
      {W / 3 + 1, H / 3 + 5},  // shifted both ways: all four copies
      {W + 7, H + 5},          // cropped both ways, one column more off on the right
      {W + 3, H / 3},          // cropped across, shifted down
      {W / 2 - 3, H},          // shifted across; exactly the screen's height, not cropped
      {W - 1, H - 1},          // half the difference is 0: the picture itself
      {W / 4, H / 2 + 1},      // (W - w) \ 2 a whole multiple of w for even W
  };
  for (const auto& c : cases) {
    const kt::Image picture = kt::DistinctImage(c.w, c.h);
    const kt::Image written = Run(picture, {{"Disp", "3"}});
    EXPECT_TRUE(written == TileCanvas(picture, screen_))
        << c.w << 'x' << c.h << " gave " << written.Width << 'x' << written.Height;
    EXPECT_EQ(Layout(), kTiled) << c.w << 'x' << c.h;
  }
}

TEST_F(Compose, StretchAspectWritesTheLetterboxAndRecordsStretched) {
  const int32_t W = screen_.Width, H = screen_.Height;
  SetDesktopColour(0x123456);
  const struct {
    int32_t w, h;
  } cases[] = {
      {2 * W - 48, 300},       // bars above and below, crossing bands of rows
      {W / 2 + 1, 2 * H + 1},  // bars left and right
      {W / 2, H / 2},          // the screen's proportions: no bars
      {W, H - 1},              // one row of bar, at the bottom
  };
  for (const auto& c : cases) {
    const kt::Image picture = kt::DistinctImage(c.w, c.h);
    const kt::Image written = Run(picture, {{"Disp", "4"}});
    EXPECT_TRUE(written == LetterboxCanvas(picture, screen_, 0x123456))
        << c.w << 'x' << c.h << " gave " << written.Width << 'x' << written.Height;
    EXPECT_EQ(Layout(), kStretched) << c.w << 'x' << c.h;
  }
  // With the option off the desktop colour is left as it was.
  EXPECT_EQ(kt::ProbeDesktop().Colour, 0x123456);
}

TEST_F(Compose, LetterboxBarsTakeTheEdgeColourWhenTheOptionIsOn) {
  SetDesktopColour(0x123456);
  const kt::Image picture = EdgePicture(screen_.Width + 40, screen_.Height / 2);
  for (const char* option : {"0", "2", "1"}) {
    const int32_t bar = std::string(option) == "1" ? kAllBorder : 0x123456;
    const kt::Image written = Run(picture, {{"Disp", "4"}, {"AutoDesktopColor", option}});
    EXPECT_TRUE(written == LetterboxCanvas(picture, screen_, bar)) << "AutoDesktopColor " << option;
    EXPECT_EQ(kt::ProbeDesktop().Colour, bar) << "AutoDesktopColor " << option;
  }
}

TEST_F(Compose, DesktopTakesTheEdgeColourOfTheRecordedMode) {
  const int32_t W = screen_.Width, H = screen_.Height;
  const struct {
    const char* disp;
    int32_t w, h;
    int32_t colour;
  } cases[] = {
      {"2", W + 10, H + 10, kAllBorder},  // stretched: always the whole border
      {"0", W, H, kAllBorder},            // exactly the screen's size
      {"0", W / 2, H / 2, kAllBorder},
      {"0", W / 2, H, kSidesOnly},
      {"1", W / 2, H + 10, kSidesOnly},  // tiled is read like centred
      {"0", W, H / 2, kEndsOnly},
      {"0", W + 10, H + 10, 0},  // nothing read: black
      {"1", W + 10, H, 0},
      {"3", W / 2, H / 2, kAllBorder},  // recorded as tiled
      {"3", W + 10, H / 2, kEndsOnly},
      {"4", W + 10, H + 10, kAllBorder},  // recorded as stretched
  };
  for (const auto& c : cases) {
    SetDesktopColour(0x010203);
    Run(EdgePicture(c.w, c.h), {{"Disp", c.disp}, {"AutoDesktopColor", "1"}});
    EXPECT_EQ(kt::ProbeDesktop().Colour, c.colour)
        << "Disp " << c.disp << ", " << c.w << 'x' << c.h;
  }
}

TEST_F(Compose, SizeRuleTakesTheClassField) {
  const int32_t W = screen_.Width, H = screen_.Height;
  const kt::Image small = kt::SolidImage(W / 3, H, 0x404040);
  const kt::Image middle = kt::SolidImage(W / 3 + 1, H, 0x404040);
  const kt::Image big = kt::SolidImage(W / 2 + 1, H / 2 + 1, 0x404040);
  const kt::Image screenSized = kt::SolidImage(W, H, 0x404040);
  const kt::Image bigger = kt::SolidImage(W + 1, H + 1, 0x404040);
  // The class's own field is tiled, the other three stretched and Disp centred,
  // so the recorded layout tells which was taken.
  const auto fields = [](const char* rule, int chosen) {
    std::vector<std::pair<const char*, std::string>> keys{{"Rule", rule}, {"Disp", "0"}};
    const char* names[] = {"Small", "Middle", "Big", "Bigger"};
    for (int k = 0; k < 4; ++k) keys.emplace_back(names[k], k == chosen ? "1" : "2");
    return keys;
  };
  const struct {
    const kt::Image* picture;
    const char* rule;
    int chosen;
    std::pair<std::string, std::string> layout;
  } cases[] = {
      {&small, "1", 0, kTiled},       {&middle, "1", 1, kTiled}, {&big, "1", 2, kTiled},
      {&screenSized, "1", 2, kTiled}, {&bigger, "1", 3, kTiled}, {&bigger, "2", 3, kCentred},
      {&small, "0", 0, kCentred},
  };
  for (const auto& c : cases) {
    Run(*c.picture, fields(c.rule, c.chosen));
    EXPECT_EQ(Layout(), c.layout) << "Rule " << c.rule << ", " << c.picture->Width << 'x'
                                  << c.picture->Height;
  }
}

TEST_F(Compose, ClassFieldsAreModesAsTheyStand) {
  const kt::Image small = kt::DistinctImage(screen_.Width / 4, screen_.Height / 4);
  const struct {
    const char* mode;
    kt::Image bitmap;
    std::pair<std::string, std::string> layout;
  } cases[] = {
      {"3", TileCanvas(small, screen_), kTiled},
      {"4", LetterboxCanvas(small, screen_, 0x123456), kStretched},
      {"7", small, kCentred},
  };
  SetDesktopColour(0x123456);
  for (const auto& c : cases) {
    const kt::Image written = Run(small, {{"Rule", "1"}, {"Disp", "1"}, {"Small", c.mode}});
    EXPECT_TRUE(written == c.bitmap) << "Small " << c.mode;
    EXPECT_EQ(Layout(), c.layout) << "Small " << c.mode;
  }
}

TEST_F(Compose, LetterboxTooLargeForABitmapShowsTheErrorBoxAndWritesNothing) {
  // 65535 columns on one row: the letterbox needs tens of thousands of rows of
  // 192 KiB each, beyond the 4 GiB a bitmap file can describe.
  const int32_t w = 65535;
  const double rows = static_cast<double>(w) * screen_.Height / screen_.Width;
  ASSERT_GT(rows * ((w * 3 + 3) / 4 * 4), 4294967295.0);
  const std::string picture = pictures_ / "wide.bmp";
  kt::WriteBmp24(picture, kt::SolidImage(w, 1, 0x808080));
  WritePrivateProfileStringA(kt::UserName().c_str(), "Disp", "4", (home_ / "KIVO.INI").c_str());
  const kt::DesktopValues before = kt::ReadDesktop();
  const kt::RunResult result = RunRaw(picture);
  EXPECT_NE(result.ExitCode, 0u);
  ASSERT_EQ(result.ErrorBoxes.size(), 1u);
  EXPECT_NE(result.ErrorBoxes[0].find("の壁紙は BMP ファイルには大きすぎます"), std::string::npos)
      << result.ErrorBoxes[0];
  EXPECT_FALSE(kt::PathExists(Temp1()));
  EXPECT_FALSE(kt::PathExists(Temp2()));
  EXPECT_EQ(kt::ReadDesktop(), before);
}

}  // namespace
