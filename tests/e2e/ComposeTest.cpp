// kivoshow's compositions run as a process under wine: the centred tile, the
// letterbox, the edge colour of the desktop and the size rule. Expectations are
// what the screen that wine reports to this process must show.
#include <algorithm>
#include <cmath>
#include <string>

#include "KivoshowFixture.h"

namespace {

void SetDesktopColour(int32_t colour) {
  const INT element = COLOR_DESKTOP;
  const COLORREF value = static_cast<COLORREF>(colour);
  ASSERT_TRUE(SetSysColors(1, &element, &value));
}

// What the screen shows when the system tiles the wallpaper from its top-left corner.
kt::Image TiledScreen(const kt::Image& tile, kt::ScreenSize screen) {
  kt::Image shown = kt::SolidImage(screen.Width, screen.Height, 0);
  for (int32_t y = 0; y < screen.Height; ++y) {
    for (int32_t x = 0; x < screen.Width; ++x) {
      shown.Pixels[static_cast<size_t>(y) * screen.Width + x] =
          tile.At(x % tile.Width, y % tile.Height);
    }
  }
  return shown;
}

// Tiled over the screen, the written tile shows the picture centred: whole where
// the screen is larger, its middle where the picture is (one column or row more
// left out on the right or bottom); a tile is never larger than it must be.
void ExpectCentredWhenTiled(const kt::Image& written, const kt::Image& picture,
                            kt::ScreenSize screen) {
  SCOPED_TRACE(std::to_string(picture.Width) + "x" + std::to_string(picture.Height));
  ASSERT_EQ(written.Width, std::min(picture.Width, screen.Width));
  ASSERT_EQ(written.Height, std::min(picture.Height, screen.Height));
  const kt::Image shown = TiledScreen(written, screen);
  // The centred picture's corner; negative where it is larger than the screen.
  const int32_t left = (screen.Width - picture.Width) / 2;
  const int32_t top = (screen.Height - picture.Height) / 2;
  int64_t wrong = 0;
  for (int32_t y = std::max(0, top); y < std::min(screen.Height, top + picture.Height); ++y) {
    for (int32_t x = std::max(0, left); x < std::min(screen.Width, left + picture.Width); ++x) {
      wrong += shown.At(x, y) != picture.At(x - left, y - top);
    }
  }
  EXPECT_EQ(wrong, 0) << "screen pixels that differ from the centred picture";
}

// The letterbox: the smallest canvas around the picture with the screen's
// proportions to the nearest pixel, the picture unscaled in its middle (an odd
// pixel more to the right or bottom bar), bars of colour bar everywhere else.
void ExpectLetterbox(const kt::Image& written, const kt::Image& picture, kt::ScreenSize screen,
                     int32_t bar) {
  SCOPED_TRACE(std::to_string(picture.Width) + "x" + std::to_string(picture.Height) + " gave " +
               std::to_string(written.Width) + "x" + std::to_string(written.Height));
  const int32_t cw = written.Width, ch = written.Height, w = picture.Width, h = picture.Height;
  const double widthForHeight = static_cast<double>(ch) * screen.Width / screen.Height;
  const double heightForWidth = static_cast<double>(cw) * screen.Height / screen.Width;
  const bool widened = ch == h && cw >= w && std::abs(cw - widthForHeight) <= 0.5;
  const bool heightened = cw == w && ch >= h && std::abs(ch - heightForWidth) <= 0.5;
  ASSERT_TRUE(widened || heightened);
  const int32_t left = (cw - w) / 2, top = (ch - h) / 2;
  int64_t wrongPicture = 0, wrongBar = 0;
  for (int32_t y = 0; y < ch; ++y) {
    for (int32_t x = 0; x < cw; ++x) {
      const bool inside = x >= left && x < left + w && y >= top && y < top + h;
      if (inside) {
        wrongPicture += written.At(x, y) != picture.At(x - left, y - top);
      } else {
        wrongBar += written.At(x, y) != bar;
      }
    }
  }
  EXPECT_EQ(wrongPicture, 0) << "pixels that differ from the centred picture";
  EXPECT_EQ(wrongBar, 0) << "bar pixels not of colour " << bar;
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
// Fill on a picture wider than the screen shows every row and a middle part of
// the columns: its border is the top and bottom rows (blue) and two inner
// columns (green), 64 and 60 of the 124 points.
constexpr int32_t kFillWide = 60 * 248 / 124 * 256 + 64 * 248 / 124 * 65536;

// Smooth in every direction, yet different wherever one looks: red and green
// ramps across and down, blue waves of a few dozen pixels. Block means of it
// tell where each part of the picture went, whatever a fair scaler does at a pixel.
kt::Image SmoothPicture(int32_t w, int32_t h) {
  kt::Image image = kt::SolidImage(w, h, 0);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const int32_t red = x * 255 / std::max(1, w - 1), green = y * 255 / std::max(1, h - 1);
      const auto blue =
          static_cast<int32_t>(std::lround(128 + 60 * std::sin(x / 40.0) * std::cos(y / 30.0)));
      image.Pixels[static_cast<size_t>(y) * w + x] = red + green * 256 + blue * 65536;
    }
  }
  return image;
}

struct Area {
  int32_t X, Y, Width, Height;
};

// The mean of each channel of a picture over a rectangle given in fractions of
// its pixels: sums over the rectangle's whole pixels and the parts of its edge ones.
struct Means {
  double Channel[3];
};
Means AreaMeans(const kt::Image& image, double x0, double y0, double x1, double y1) {
  Means sum{};
  double area = 0;
  for (auto y = static_cast<int32_t>(y0); y < y1 && y < image.Height; ++y) {
    const double dy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
    for (auto x = static_cast<int32_t>(x0); x < x1 && x < image.Width; ++x) {
      const double share = dy * (std::min<double>(x + 1, x1) - std::max<double>(x, x0));
      const int32_t c = image.At(x, y);
      for (int k = 0; k < 3; ++k) sum.Channel[k] += share * ((c >> (8 * k)) & 255);
      area += share;
    }
  }
  for (double& channel : sum.Channel) channel /= area;
  return sum;
}

// The picture scaled by (scaleX, scaleY) with its pixel (0, 0) at (left, top) of
// the written bitmap: each 16 x 16 block inside inner has the mean colour of
// the picture's area that it shows, to within 2 of 255 per channel.
void ExpectBlockMeans(const kt::Image& written, const kt::Image& picture, double scaleX,
                      double scaleY, double left, double top, const Area& inner) {
  constexpr int32_t kBlock = 16;
  int32_t blocks = 0, wrong = 0;
  std::string first;
  for (int32_t by = inner.Y; by + kBlock <= inner.Y + inner.Height; by += kBlock) {
    for (int32_t bx = inner.X; bx + kBlock <= inner.X + inner.Width; bx += kBlock) {
      const Means shown = AreaMeans(written, bx, by, bx + kBlock, by + kBlock);
      const Means want = AreaMeans(picture, (bx - left) / scaleX, (by - top) / scaleY,
                                   (bx + kBlock - left) / scaleX, (by + kBlock - top) / scaleY);
      ++blocks;
      for (int k = 0; k < 3; ++k) {
        if (std::abs(shown.Channel[k] - want.Channel[k]) <= 2.0) continue;
        if (wrong++ == 0) {
          first = "block at " + std::to_string(bx) + "," + std::to_string(by) + " channel " +
                  std::to_string(k) + ": " + std::to_string(shown.Channel[k]) + " for " +
                  std::to_string(want.Channel[k]);
        }
        break;
      }
    }
  }
  EXPECT_GT(blocks, 0);
  EXPECT_EQ(wrong, 0) << "of " << blocks << " blocks; first " << first;
}

// Every pixel of written outside the rectangle, grown by one pixel for the
// rounding of its sides, is colour.
void ExpectBarsOutside(const kt::Image& written, const Area& picture, int32_t colour) {
  int64_t wrong = 0;
  for (int32_t y = 0; y < written.Height; ++y) {
    for (int32_t x = 0; x < written.Width; ++x) {
      const bool nearPicture = x >= picture.X - 1 && x <= picture.X + picture.Width &&
                               y >= picture.Y - 1 && y <= picture.Y + picture.Height;
      if (!nearPicture) wrong += written.At(x, y) != colour;
    }
  }
  EXPECT_EQ(wrong, 0) << "bar pixels not of colour " << colour;
}

// The part of a rectangle that a scaled picture fills away from its sides,
// where a pixel of rounding moves no block mean.
Area Inside(const Area& r) {
  return {r.X + 2, r.Y + 2, r.Width - 4, r.Height - 4};
}

class Compose : public kt::KivoshowTest {
 protected:
  void SetUp() override { colour_ = static_cast<int32_t>(GetSysColor(COLOR_DESKTOP)); }
  void TearDown() override { SetDesktopColour(colour_); }

  // Runs kivoshow on image with only these settings; returns the bitmap it wrote.
  kt::Image Render(const kt::Image& image,
                   const std::vector<std::pair<const char*, std::string>>& keys) {
    const std::string picture = Picture("p.bmp", image);
    kt::RemoveTree(home_ / "KIVO.INI");
    for (const auto& [key, value] : keys) Configure(key, value);
    const kt::RunResult result = Run(picture);
    EXPECT_EQ(result.ExitCode, 0u) << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
    return kt::ReadBmp24(Written());
  }
  static std::pair<std::string, std::string> Layout() {
    return {kt::GetDesktopValue("TileWallpaper").value_or("(none)"),
            kt::GetDesktopValue("WallpaperStyle").value_or("(none)")};
  }

  const kt::ScreenSize screen_ = kt::Screen();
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
    ExpectCentredWhenTiled(Render(picture, {{"Disp", "3"}}), picture, screen_);
    EXPECT_EQ(Layout(), kTiled) << c.w << 'x' << c.h;
  }
}

TEST_F(Compose, StretchAspectWritesTheLetterboxAndRecordsStretched) {
  const int32_t W = screen_.Width, H = screen_.Height;
  SetDesktopColour(0x123456);
  const struct {
    int32_t w, h;
  } cases[] = {
      {W - 48, H / 3},     // bars above and below, crossing bands of rows
      {W / 4, H / 2 + 1},  // bars left and right, one column more on the right
      {W / 2, H / 2},      // the screen's proportions: no bars
      {W, H - 1},          // one row of bar, at the bottom
  };
  for (const auto& c : cases) {
    const kt::Image picture = kt::DistinctImage(c.w, c.h);
    ExpectLetterbox(Render(picture, {{"Disp", "4"}}), picture, screen_, 0x123456);
    EXPECT_EQ(Layout(), kStretched) << c.w << 'x' << c.h;
  }
  // With the option off the desktop colour is left as it was.
  EXPECT_EQ(kt::ProbeDesktop().Colour, 0x123456);
}

TEST_F(Compose, LetterboxBarsTakeTheEdgeColourWhenTheOptionIsOn) {
  SetDesktopColour(0x123456);
  const int32_t W = screen_.Width, H = screen_.Height;
  const kt::Image picture = EdgePicture(W - 40, H / 2);
  // Larger than the screen, the picture is scaled into bars of the same colour:
  // 2W x H / 2 fills the screen's width and half its height.
  const kt::Image larger = EdgePicture(2 * W, H / 2);
  const Area scaled{0, H / 4, W, H / 2};
  for (const char* option : {"0", "2", "1"}) {
    const int32_t bar = std::string(option) == "1" ? kAllBorder : 0x123456;
    SCOPED_TRACE(std::string("AutoDesktopColor ") + option);
    ExpectLetterbox(Render(picture, {{"Disp", "4"}, {"AutoDesktopColor", option}}), picture,
                    screen_, bar);
    EXPECT_EQ(kt::ProbeDesktop().Colour, bar) << "AutoDesktopColor " << option;
    SetDesktopColour(0x123456);  // the run above may have set it to the bars' colour
    const kt::Image written = Render(larger, {{"Disp", "4"}, {"AutoDesktopColor", option}});
    ASSERT_EQ(written.Width, W);
    ASSERT_EQ(written.Height, H);
    ExpectBarsOutside(written, scaled, bar);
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
      // Cut or scaled to the screen, the picture is sampled as before.
      {"0", W + 7, H / 2, kEndsOnly},
      {"1", W / 2, H + 3, kSidesOnly},
      {"2", W + 7, H / 2, kAllBorder},
      {"4", W / 2, H + 3, kAllBorder},
      // Fill samples the border of the part it shows.
      {"5", 2 * W, H, kFillWide},
  };
  for (const auto& c : cases) {
    SetDesktopColour(0x010203);
    Render(EdgePicture(c.w, c.h), {{"Disp", c.disp}, {"AutoDesktopColor", "1"}});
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
    Render(*c.picture, fields(c.rule, c.chosen));
    EXPECT_EQ(Layout(), c.layout) << "Rule " << c.rule << ", " << c.picture->Width << 'x'
                                  << c.picture->Height;
  }
}

TEST_F(Compose, ClassFieldsAreModesAsTheyStand) {
  const kt::Image small = kt::DistinctImage(screen_.Width / 4, screen_.Height / 5);
  SetDesktopColour(0x123456);
  const auto fields = [](const char* mode) {
    return std::vector<std::pair<const char*, std::string>>{
        {"Rule", "1"}, {"Disp", "1"}, {"Small", mode}};
  };
  ExpectCentredWhenTiled(Render(small, fields("3")), small, screen_);
  EXPECT_EQ(Layout(), kTiled);
  ExpectLetterbox(Render(small, fields("4")), small, screen_, 0x123456);
  EXPECT_EQ(Layout(), kStretched);
  EXPECT_TRUE(Render(small, fields("7")) == small);
  EXPECT_EQ(Layout(), kCentred);
}

// A mode the lists do not carry, in Disp or in a class field, is written as the
// centre is, never larger than the screen, and recorded as it stands (centred).
TEST_F(Compose, AModeTheListsDoNotCarryIsWrittenAsTheCentre) {
  const int32_t W = screen_.Width, H = screen_.Height;
  const kt::Image larger = kt::DistinctImage(W + 257, H + 259);
  const kt::Image wider = kt::DistinctImage(W + 7, H / 2);
  const kt::Image centredLarger = Render(larger, {{"Disp", "0"}});
  const kt::Image centredWider = Render(wider, {{"Disp", "0"}});
  const struct {
    const char* key;
    const char* mode;
  } cases[] = {
      {"Disp", "10"}, {"Disp", "6"},  {"Disp", "22"},
      {"Disp", "-1"}, {"Disp", "99"}, {"Bigger", "10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.mode);
    std::vector<std::pair<const char*, std::string>> keys{{c.key, c.mode}};
    if (std::string(c.key) != "Disp") keys.insert(keys.end(), {{"Rule", "1"}, {"Disp", "0"}});
    const kt::Image written = Render(larger, keys);
    EXPECT_LE(written.Width, W);
    EXPECT_LE(written.Height, H);
    EXPECT_TRUE(written == centredLarger) << written.Width << "x" << written.Height;
    EXPECT_EQ(Layout(), kCentred);
    if (std::string(c.key) == "Disp") {
      EXPECT_TRUE(Render(wider, keys) == centredWider);
    }
  }
}

TEST_F(Compose, LetterboxNoBitmapCouldHoldIsShownAtTheScreensSize) {
  // 65535 columns on one row: the letterbox would need tens of thousands of rows
  // of 192 KiB each, beyond the 4 GiB a bitmap file can describe.
  const int32_t w = 65535;
  const double rows = static_cast<double>(w) * screen_.Height / screen_.Width;
  ASSERT_GT(rows * ((w * 3 + 3) / 4 * 4), 4294967295.0);
  SetDesktopColour(0x123456);
  const kt::Image written = Render(kt::SolidImage(w, 1, 0x808080), {{"Disp", "4"}});
  ASSERT_EQ(written.Width, screen_.Width);
  ASSERT_EQ(written.Height, screen_.Height);
  ExpectBarsOutside(written, {0, screen_.Height / 2, screen_.Width, 1}, 0x123456);
  EXPECT_EQ(written.At(screen_.Width / 2, screen_.Height / 2), 0x808080);
  EXPECT_EQ(Layout(), kStretched);
}

// Sizes against the screen (1024 x 768 under wine): smaller, equal, wider only,
// taller only, larger both ways, larger by one column, by odd amounts, and as
// wide as the screen but taller (one side needs no scaling, the other does).
struct Size {
  int32_t w, h;
};
std::vector<Size> SizesAround(kt::ScreenSize s) {
  const int32_t W = s.Width, H = s.Height;
  return {{W / 2 + 1, H / 2 + 3}, {W, H},     {W + 7, H - 101}, {W - 201, H + 3},
          {W + 257, H + 259},     {W + 1, H}, {W, H + 301}};
}
bool Fits(const Size& size, kt::ScreenSize s) {
  return size.w <= s.Width && size.h <= s.Height;
}

// Centre keeps the middle of a larger picture (an odd column or row more off
// on the right or bottom), tile its corner; nothing else changes.
TEST_F(Compose, CentreAndTileKeepWhatTheScreenShowsOfALargerPicture) {
  const int32_t W = screen_.Width, H = screen_.Height;
  for (const char* mode : {"0", "1"}) {
    for (const Size& size : SizesAround(screen_)) {
      SCOPED_TRACE(std::string("mode ") + mode + ", " + std::to_string(size.w) + "x" +
                   std::to_string(size.h));
      const kt::Image picture = kt::DistinctImage(size.w, size.h);
      const kt::Image written = Render(picture, {{"Disp", mode}});
      EXPECT_EQ(Layout(), std::string(mode) == "0" ? kCentred : kTiled);
      if (Fits(size, screen_)) {
        EXPECT_TRUE(written == picture) << "not the picture as loaded";
        continue;
      }
      ASSERT_EQ(written.Width, std::min(size.w, W));
      ASSERT_EQ(written.Height, std::min(size.h, H));
      const bool centred = std::string(mode) == "0";
      const int32_t cx = centred && size.w > W ? (size.w - W) / 2 : 0;
      const int32_t cy = centred && size.h > H ? (size.h - H) / 2 : 0;
      int64_t wrong = 0;
      for (int32_t y = 0; y < written.Height; ++y) {
        for (int32_t x = 0; x < written.Width; ++x) {
          wrong += written.At(x, y) != picture.At(x + cx, y + cy);
        }
      }
      EXPECT_EQ(wrong, 0) << "pixels that differ from the picture's part from " << cx << "," << cy;
    }
  }
}

// Stretch scales a larger picture to the screen; keep proportions scales it to
// fit, centred between bars of the letterbox's colour. Smaller ones are as before.
TEST_F(Compose, StretchAndKeepProportionsScaleALargerPictureToTheScreen) {
  const int32_t W = screen_.Width, H = screen_.Height;
  SetDesktopColour(0x123456);
  for (const char* mode : {"2", "4"}) {
    for (const Size& size : SizesAround(screen_)) {
      SCOPED_TRACE(std::string("mode ") + mode + ", " + std::to_string(size.w) + "x" +
                   std::to_string(size.h));
      const kt::Image picture = SmoothPicture(size.w, size.h);
      const kt::Image written = Render(picture, {{"Disp", mode}});
      EXPECT_EQ(Layout(), kStretched);
      const bool stretch = std::string(mode) == "2";
      if (Fits(size, screen_)) {
        if (stretch) {
          EXPECT_TRUE(written == picture) << "not the picture as loaded";
        } else {
          ExpectLetterbox(written, picture, screen_, 0x123456);
        }
        continue;
      }
      ASSERT_EQ(written.Width, W);
      ASSERT_EQ(written.Height, H);
      if (stretch) {
        ExpectBlockMeans(written, picture, static_cast<double>(W) / size.w,
                         static_cast<double>(H) / size.h, 0, 0, Inside({0, 0, W, H}));
        continue;
      }
      const double scale =
          std::min(static_cast<double>(W) / size.w, static_cast<double>(H) / size.h);
      const double left = (W - size.w * scale) / 2, top = (H - size.h * scale) / 2;
      const Area shown{static_cast<int32_t>(left), static_cast<int32_t>(top),
                       static_cast<int32_t>(std::lround(size.w * scale)),
                       static_cast<int32_t>(std::lround(size.h * scale))};
      ExpectBarsOutside(written, shown, 0x123456);
      ExpectBlockMeans(written, picture, scale, scale, left, top, Inside(shown));
    }
  }
}

// Fill scales the picture, proportions kept, until it covers the screen, and
// shows its middle; it is recorded as stretched, whatever the picture's size.
TEST_F(Compose, FillCoversTheScreenWithTheMiddleOfThePicture) {
  const int32_t W = screen_.Width, H = screen_.Height;
  const Size sizes[] = {
      {W + 301, H / 2},    // wider than the screen's proportions: cut left and right
      {W / 2, H + 77},     // taller: cut above and below
      {W / 4 + 1, H / 5},  // smaller: enlarged, then cut
      {2 * W, 2 * H},      // the screen's proportions: only shrunk
  };
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    const kt::Image picture = SmoothPicture(size.w, size.h);
    const kt::Image written = Render(picture, {{"Disp", "5"}});
    EXPECT_EQ(Layout(), kStretched);
    ASSERT_EQ(written.Width, W);
    ASSERT_EQ(written.Height, H);
    const double scale = std::max(static_cast<double>(W) / size.w, static_cast<double>(H) / size.h);
    ExpectBlockMeans(written, picture, scale, scale, (W - size.w * scale) / 2,
                     (H - size.h * scale) / 2, Inside({0, 0, W, H}));
  }
}

}  // namespace
