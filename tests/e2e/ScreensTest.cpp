// kivoshow over several monitors, on an X server whose outputs wine reports as
// monitors: the bitmap of the virtual screen and the desktop values, for the
// Windows 7 wrap and the Windows 10 span.
#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KivoError.h"
#include "KivoshowFixture.h"
#include "PictureBytes.h"
#include "WinHandles.h"
#include "frmWallpaper.h"

namespace {

struct Monitor {
  int32_t X, Y, Width, Height;  // virtual-screen pixels, the primary at (0, 0)
  bool operator==(const Monitor&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Monitor& m) {
  return out << m.Width << "x" << m.Height << "+" << m.X << "+" << m.Y;
}

// The monitors that wine reports to a program started now, the primary first.
std::vector<Monitor> ReportedMonitors() {
  std::vector<Monitor> monitors;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, RECT*, LPARAM list) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (GetMonitorInfoW(monitor, &info)) {
          const RECT& r = info.rcMonitor;
          auto& found = *reinterpret_cast<std::vector<Monitor>*>(list);
          const Monitor m{r.left, r.top, r.right - r.left, r.bottom - r.top};
          found.insert((info.dwFlags & MONITORINFOF_PRIMARY) != 0 ? found.begin() : found.end(), m);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

// Lays out the X server's first two outputs: DUMMY0 the 1024 x 768 primary,
// DUMMY1 placed relative to it (or off), then waits until wine reports the
// monitors as placed, so that a run cannot read the layout before.
void LayOut(const std::string& second, const std::vector<Monitor>& placed) {
  kt::RunUnixShell(
      "xrandr --addmode DUMMY1 640x480 2>/dev/null; "
      "xrandr --output DUMMY0 --mode 1024x768 --pos 0x0 --primary --output DUMMY1 " +
      second + " && xrandr >/dev/null");
  std::vector<Monitor> reported;
  kt::WaitFor([&] { return (reported = ReportedMonitors()) == placed; }, 10000);
  ASSERT_EQ(reported, placed) << "wine does not report the layout " << second;
}

constexpr Monitor kPrimary{0, 0, 1024, 768};
// The second monitor beside the primary, on its right.
constexpr Monitor kRight{1024, 0, 640, 480};
const char* const kRightLayout = "--mode 640x480 --pos 1024x0";

// A second monitor left of the primary, and one above it reaching past its left
// edge: the places Windows 7's wrap splits across the bitmap's edges.
const struct {
  const char* second;
  Monitor placed;
} kLeftAndAboveLayouts[] = {
    {"--mode 640x480 --pos 0x0 --output DUMMY0 --pos 640x0", {-640, 0, 640, 480}},
    {"--mode 640x480 --pos 0x0 --output DUMMY0 --pos 200x480", {-200, -480, 640, 480}},
};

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
  // A larger picture shows its middle from (w - W) \ 2 on, as on one screen.
  const int32_t left = (W - p.Width) >= 0 ? (W - p.Width) / 2 : -((p.Width - W) / 2);
  const int32_t top = (H - p.Height) >= 0 ? (H - p.Height) / 2 : -((p.Height - H) / 2);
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

// What a counting decoder saw: how many were opened, and how many passes
// they were read in. A read whose top lies above the one before starts a
// forward-only decoder, as Windows' JPEG decoder is, again from the top.
struct DecoderReads {
  int Opened = 0;
  int Passes = 0;
};

// The references and the interfaces of an object of the test's own that stands
// in for one of the platform's: Interface and the further ones that Offers names.
template <typename Interface>
class StandIn : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (id != IID_IUnknown && id != __uuidof(Interface) && !Offers(id)) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = static_cast<Interface*>(this);
    this->AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~StandIn() = default;
  virtual bool Offers(REFIID) const { return false; }

 private:
  ULONG references_ = 1;
};

// A picture's frame that counts the passes made over it.
class CountingFrame final : public StandIn<IWICBitmapFrameDecode> {
 public:
  CountingFrame(Microsoft::WRL::ComPtr<IWICBitmapFrameDecode> inner, DecoderReads& reads)
      : inner_(std::move(inner)), reads_(reads) {}
  bool Offers(REFIID id) const override { return id == IID_IWICBitmapSource; }
  HRESULT STDMETHODCALLTYPE GetSize(UINT* w, UINT* h) override { return inner_->GetSize(w, h); }
  HRESULT STDMETHODCALLTYPE GetPixelFormat(WICPixelFormatGUID* format) override {
    return inner_->GetPixelFormat(format);
  }
  HRESULT STDMETHODCALLTYPE GetResolution(double* x, double* y) override {
    return inner_->GetResolution(x, y);
  }
  HRESULT STDMETHODCALLTYPE CopyPalette(IWICPalette* palette) override {
    return inner_->CopyPalette(palette);
  }
  HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rect, UINT stride, UINT size,
                                       BYTE* pixels) override {
    const INT top = rect != nullptr ? rect->Y : 0;
    if (lastTop_ < 0 || top < lastTop_) ++reads_.Passes;
    lastTop_ = top;
    return inner_->CopyPixels(rect, stride, size, pixels);
  }
  HRESULT STDMETHODCALLTYPE GetMetadataQueryReader(IWICMetadataQueryReader** reader) override {
    return inner_->GetMetadataQueryReader(reader);
  }
  HRESULT STDMETHODCALLTYPE GetColorContexts(UINT count, IWICColorContext** contexts,
                                             UINT* actual) override {
    return inner_->GetColorContexts(count, contexts, actual);
  }
  HRESULT STDMETHODCALLTYPE GetThumbnail(IWICBitmapSource** thumbnail) override {
    return inner_->GetThumbnail(thumbnail);
  }

 private:
  Microsoft::WRL::ComPtr<IWICBitmapFrameDecode> inner_;
  DecoderReads& reads_;
  INT lastTop_ = -1;
};

// The platform's decoder, whose frames count their passes.
class CountingDecoder final : public StandIn<IWICBitmapDecoder> {
 public:
  CountingDecoder(Microsoft::WRL::ComPtr<IWICBitmapDecoder> inner, DecoderReads& reads)
      : inner_(std::move(inner)), reads_(reads) {}
  HRESULT STDMETHODCALLTYPE QueryCapability(IStream* stream, DWORD* capability) override {
    return inner_->QueryCapability(stream, capability);
  }
  HRESULT STDMETHODCALLTYPE Initialize(IStream* stream, WICDecodeOptions options) override {
    return inner_->Initialize(stream, options);
  }
  HRESULT STDMETHODCALLTYPE GetContainerFormat(GUID* format) override {
    return inner_->GetContainerFormat(format);
  }
  HRESULT STDMETHODCALLTYPE GetDecoderInfo(IWICBitmapDecoderInfo** info) override {
    return inner_->GetDecoderInfo(info);
  }
  HRESULT STDMETHODCALLTYPE CopyPalette(IWICPalette* palette) override {
    return inner_->CopyPalette(palette);
  }
  HRESULT STDMETHODCALLTYPE GetMetadataQueryReader(IWICMetadataQueryReader** reader) override {
    return inner_->GetMetadataQueryReader(reader);
  }
  HRESULT STDMETHODCALLTYPE GetPreview(IWICBitmapSource** preview) override {
    return inner_->GetPreview(preview);
  }
  HRESULT STDMETHODCALLTYPE GetColorContexts(UINT count, IWICColorContext** contexts,
                                             UINT* actual) override {
    return inner_->GetColorContexts(count, contexts, actual);
  }
  HRESULT STDMETHODCALLTYPE GetThumbnail(IWICBitmapSource** thumbnail) override {
    return inner_->GetThumbnail(thumbnail);
  }
  HRESULT STDMETHODCALLTYPE GetFrameCount(UINT* count) override {
    return inner_->GetFrameCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetFrame(UINT index, IWICBitmapFrameDecode** frame) override {
    Microsoft::WRL::ComPtr<IWICBitmapFrameDecode> inner;
    const HRESULT hr = inner_->GetFrame(index, &inner);
    *frame = SUCCEEDED(hr) ? new CountingFrame(inner, reads_) : nullptr;
    return hr;
  }

 private:
  Microsoft::WRL::ComPtr<IWICBitmapDecoder> inner_;
  DecoderReads& reads_;
};

// Opens pictures as the runner does, through decoders that count their passes.
DecoderOpener CountingOpener(DecoderReads& reads) {
  return
      [&reads](IWICImagingFactory& factory, const std::wstring& path, IWICBitmapDecoder** decoder) {
        Microsoft::WRL::ComPtr<IWICBitmapDecoder> inner;
        const HRESULT hr = OpenDecoderFromFile(factory, path, &inner);
        if (FAILED(hr)) return hr;
        ++reads.Opened;
        *decoder = new CountingDecoder(inner, reads);
        return hr;
      };
}

// The process's temporary folder, for a wallpaper applied inside the test.
class TempFolderOf {
 public:
  explicit TempFolderOf(const std::string& folder) {
    for (const char* name : {"TMP", "TEMP"}) SetEnvironmentVariableA(name, folder.c_str());
  }
  ~TempFolderOf() {
    for (const char* name : {"TMP", "TEMP"}) SetEnvironmentVariableA(name, nullptr);
  }
  TempFolderOf(const TempFolderOf&) = delete;
  TempFolderOf& operator=(const TempFolderOf&) = delete;
};

class Screens : public kt::KivoshowTest {
 protected:
  Screens() { ReportWindows("win7"); }
  ~Screens() override {
    ReportWindows("win7");
    LayOut("--off", {kPrimary});
  }

  // The bitmap expected over the monitors (the primary first), each showing
  // modes[i] of picture, black where no monitor lies; across, each monitor
  // shows its part of the picture composed once for the monitors' bounding box.
  static kt::Image Expected(const std::vector<Monitor>& monitors, const std::vector<int32_t>& modes,
                            const kt::Image& picture, bool wrap, int32_t back,
                            bool across = false) {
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
              across ? ShownAt(modes[i], picture, right - left, bottom - top, m.X + x - left,
                               m.Y + y - top, back)
                     : ShownAt(modes[i], picture, m.Width, m.Height, x, y, back);
        }
      }
    }
    return bitmap;
  }

  void ExpectValues(const char* tile, const char* style) {
    EXPECT_EQ(kt::GetDesktopValue("TileWallpaper"), tile);
    EXPECT_EQ(kt::GetDesktopValue("WallpaperStyle"), style);
  }

  // The values of a wrapped tile, or of the spanned picture.
  void ExpectWrapValues(bool wrap) { wrap ? ExpectValues("1", "0") : ExpectValues("0", "22"); }

  static int64_t Differences(const kt::Image& a, const kt::Image& b) {
    if (a.Width != b.Width || a.Height != b.Height) return -1;
    int64_t wrong = 0;
    for (size_t i = 0; i < a.Pixels.size(); ++i) wrong += a.Pixels[i] != b.Pixels[i];
    return wrong;
  }

  // Runs a random change (or kivoshow with args) over the 1024 x 768 primary and
  // the 640 x 480 monitor right of it, in mode 0, and checks that each monitor's
  // middle shows a different one of colours; returns the two colours, the
  // primary's first.
  std::pair<int32_t, int32_t> ChangeShowsTwoOf(const std::vector<int32_t>& colours,
                                               const std::string& args = "") {
    const kt::RunResult result = Run(args);
    EXPECT_EQ(result.ExitCode, 0u) << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
    const kt::Image written = kt::ReadBmp24(Written());
    if (written.Width != 1664) {
      ADD_FAILURE() << "a bitmap " << written.Width << " wide";
      return {-1, -1};
    }
    const int32_t primary = written.At(512, 384), second = written.At(1024 + 320, 240);
    EXPECT_NE(primary, second);
    EXPECT_TRUE(std::count(colours.begin(), colours.end(), primary) == 1) << primary;
    EXPECT_TRUE(std::count(colours.begin(), colours.end(), second) == 1) << second;
    return {primary, second};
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
  LayOut(kRightLayout, {kPrimary, kRight});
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
    EXPECT_EQ(
        Differences(written, Expected({kPrimary, kRight}, {c.middle, c.big}, picture, true, kBack)),
        0);
    ExpectValues("1", "0");
  }
}

// A picture at least as large as a screen shows there as its crop: the middle
// for the centred picture and the centred tile (one column more of the left
// side kept where the difference is odd, as on one screen), the corner for the
// tile; the larger screen shows it whole or repeated.
TEST_F(Screens, APictureLargerThanAScreenShowsItsCrop) {
  LayOut(kRightLayout, {kPrimary, kRight});
  SetDesktopColour(kBack);
  const kt::Image picture = kt::DistinctImage(701, 480);
  const std::string path = Picture("a.bmp", picture);
  Configure("Screens", "1");
  for (const int32_t mode : {0, 1, 3}) {
    SCOPED_TRACE(mode);
    Configure("Disp", std::to_string(mode));
    ASSERT_EQ(Run(path).ExitCode, 0u);
    EXPECT_EQ(Differences(kt::ReadBmp24(Written()),
                          Expected({kPrimary, kRight}, {mode, mode}, picture, true, kBack)),
              0);
  }
}

// A screen left of the primary, and one above it reaching past its left edge,
// which the wrap splits across the bitmap's edges; in the centred tile every
// pixel tells where it came from.
TEST_F(Screens, LeftAndAboveTheMainScreenOnWindows7To10) {
  const kt::Image picture = kt::DistinctImage(300, 200);
  const std::string path = Picture("a.bmp", picture);
  Configure("Screens", "1");
  Configure("Disp", "3");
  for (const auto& layout : kLeftAndAboveLayouts) {
    LayOut(layout.second, {kPrimary, layout.placed});
    // Windows 8 (6.2) is the first to span.
    for (const auto& [version, wrap] :
         {std::pair{"win7", true}, std::pair{"win8", false}, std::pair{"win10", false}}) {
      SCOPED_TRACE(layout.second);
      SCOPED_TRACE(version);
      ReportWindows(version);
      ASSERT_EQ(Run(path).ExitCode, 0u);
      EXPECT_EQ(Differences(kt::ReadBmp24(Written()),
                            Expected({kPrimary, layout.placed}, {3, 3}, picture, wrap, 0)),
                0);
      ExpectWrapValues(wrap);
    }
  }
}

// The mean colour of a block of the bitmap, channel by channel.
std::array<double, 3> BlockMean(const kt::Image& image, int32_t left, int32_t top, int32_t width,
                                int32_t height) {
  std::array<double, 3> sum{};
  for (int32_t y = top; y < top + height; ++y) {
    for (int32_t x = left; x < left + width; ++x) {
      const int32_t c = image.At(x, y);
      sum[0] += c & 255, sum[1] += (c >> 8) & 255, sum[2] += (c >> 16) & 255;
    }
  }
  for (double& channel : sum) channel /= static_cast<double>(width) * height;
  return sum;
}

// Each quadrant of the picture, scaled into the rectangle fill, shows its own
// colour; seams between them and the bars are left to the scaler's filter,
// beyond them the colour bar shows. Rectangles are in the bitmap's pixels.
void ExpectScaledQuadrants(const kt::Image& bitmap, const Monitor& screen, const Monitor& fill,
                           const std::array<int32_t, 4>& quadrants, int32_t bar) {
  const auto expectMean = [&](int32_t left, int32_t top, int32_t width, int32_t height,
                              int32_t colour) {
    const std::array<double, 3> mean = BlockMean(bitmap, left, top, width, height);
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(mean[c], (colour >> (8 * c)) & 255, 2.0)
          << "block at " << left << "," << top << " channel " << c;
    }
  };
  const int32_t halfW = fill.Width / 2, halfH = fill.Height / 2, m = 3;  // m: a seam's reach
  for (int32_t q = 0; q < 4; ++q) {
    expectMean(fill.X + (q % 2) * halfW + m, fill.Y + (q / 2) * halfH + m, halfW - 2 * m,
               halfH - 2 * m, quadrants[static_cast<size_t>(q)]);
  }
  // The bar above or left of the picture: every pixel the bar's colour, exactly.
  const auto expectSolid = [&](int32_t left, int32_t top, int32_t width, int32_t height) {
    int64_t wrong = 0;
    for (int32_t y = top; y < top + height; ++y) {
      for (int32_t x = left; x < left + width; ++x) wrong += bitmap.At(x, y) != bar;
    }
    EXPECT_EQ(wrong, 0) << "bar at " << left << "," << top << " is not " << std::hex << bar;
  };
  if (fill.Y > screen.Y + m) expectSolid(screen.X, screen.Y, screen.Width, fill.Y - screen.Y - m);
  if (fill.X > screen.X + m) expectSolid(screen.X, screen.Y, fill.X - screen.X - m, screen.Height);
}

// Stretch and Fill cover each monitor; keep proportions fits the picture inside
// bars of the desktop colour, or of the picture's edge colour when that is asked for.
TEST_F(Screens, StretchAndKeepProportionsPerScreen) {
  LayOut(kRightLayout, {kPrimary, kRight});
  SetDesktopColour(kBack);
  // 450 x 300: Middle on the 1024 x 768 primary, Big on the 640 x 480 screen.
  const std::array<int32_t, 4> quadrants = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
  kt::Image picture = kt::SolidImage(450, 300, 0);
  for (int32_t y = 0; y < 300; ++y) {
    for (int32_t x = 0; x < 450; ++x) {
      picture.Pixels[static_cast<size_t>(y) * 450 + x] =
          quadrants[static_cast<size_t>((y >= 150) * 2 + (x >= 225))];
    }
  }
  const std::string path = Picture("q.bmp", picture);
  Configure("Screens", "1");
  Configure("Rule", "1");
  const Monitor primary = kPrimary, second = kRight;
  // Kept in proportion, 3 : 2 on 4 : 3 screens: the letterbox is 450 x 338 with the
  // picture 19 rows down, which the screens' heights scale.
  const Monitor primaryFit{0, 43, 1024, 682}, secondFit{1024, 27, 640, 426};
  // The grid's border holds 31 samples of each quadrant: red and green channels
  // are 255 in 62 of the 124, blue in 31.
  const int32_t edge = 0x3F7F7F;
  const struct {
    int32_t middle, big, autoColour;
    Monitor primaryFill, secondFill;
    int32_t bar;
  } cases[] = {
      {2, 4, 0, primary, secondFit, kBack},
      {4, 2, 0, primaryFit, second, kBack},
      {4, 4, 1, primaryFit, secondFit, edge},
      // Fill covers its monitor, the quadrants meeting in its middle, no bar.
      {5, 4, 0, primary, secondFit, kBack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.middle);
    SCOPED_TRACE(c.big);
    Configure("Middle", std::to_string(c.middle));
    Configure("Big", std::to_string(c.big));
    Configure("AutoDesktopColor", std::to_string(c.autoColour));
    SetDesktopColour(kBack);  // a run with the option on has set it to the edge colour
    ASSERT_EQ(Run(path).ExitCode, 0u);
    const kt::Image written = kt::ReadBmp24(Written());
    ASSERT_EQ(written.Width, 1664);
    ASSERT_EQ(written.Height, 768);
    if (c.autoColour == 1) {
      EXPECT_EQ(kt::ProbeDesktop().Colour, edge) << "the primary's picture sets the desktop colour";
    }
    ExpectScaledQuadrants(written, primary, c.primaryFill, quadrants, c.bar);
    ExpectScaledQuadrants(written, second, c.secondFill, quadrants, c.bar);
    ExpectValues("1", "0");
  }
}

// Two monitors never show the same file while there are enough; the colour at
// each monitor's middle tells which file it shows.
TEST_F(Screens, ADifferentPictureOnEachScreen) {
  LayOut(kRightLayout, {kPrimary, kRight});
  const std::vector<int32_t> colours = {0x0000FF, 0x00FF00, 0xFF0000};
  for (size_t i = 0; i < colours.size(); ++i) {
    const std::string name[] = {"p0.bmp", "p1.bmp", "p2.bmp"};
    Picture(name[i], kt::SolidImage(64, 64, colours[i]));
  }
  Configure("Folder", pictures_.Path());
  Configure("Screens", "2");
  Configure("Disp", "0");
  std::set<std::pair<int32_t, int32_t>> seen;
  for (int run = 0; run < 8; ++run) seen.insert(ChangeShowsTwoOf(colours));
  EXPECT_GT(seen.size(), 1u) << "every run drew the same pair";
  // One file for two monitors: it shows on both.
  kt::RemoveTree(pictures_ / "p1.bmp");
  kt::RemoveTree(pictures_ / "p2.bmp");
  ASSERT_EQ(Run("").ExitCode, 0u);
  const kt::Image written = kt::ReadBmp24(Written());
  EXPECT_EQ(written.At(512, 384), colours[0]);
  EXPECT_EQ(written.At(1024 + 320, 240), colours[0]);
}

// From the walk, Screens 1 shows the one picture drawn on every monitor, and
// Screens 2 a picture each; either way the primary's sets the desktop colour.
TEST_F(Screens, TheWalksPictureGoesEverywhereUnderScreens1AndThePrimarysSetsTheColour) {
  LayOut(kRightLayout, {kPrimary, kRight});
  const std::vector<int32_t> colours = {0x0000FF, 0x00FF00, 0xFF0000};
  for (size_t i = 0; i < colours.size(); ++i) {
    Picture(std::string("p").append(std::to_string(i)).append(".bmp"),
            kt::SolidImage(64, 64, colours[i]));
  }
  Configure("Folder", pictures_.Path());
  Configure("Disp", "0");
  Configure("AutoDesktopColor", "1");
  for (const char* screens : {"1", "2"}) {
    Configure("Screens", screens);
    for (int run = 0; run < 4; ++run) {
      SCOPED_TRACE(::testing::Message() << "Screens " << screens << ", run " << run);
      ASSERT_EQ(Run("").ExitCode, 0u);
      const kt::Image written = kt::ReadBmp24(Written());
      ASSERT_EQ(written.Width, 1664);
      const int32_t primary = written.At(512, 384), second = written.At(1024 + 320, 240);
      EXPECT_EQ(primary == second, screens[0] == '1');
      // The centred picture's edge is its one colour.
      EXPECT_EQ(kt::ProbeDesktop().Colour, primary);
    }
  }
}

// A file that cannot be loaded, drawn for either monitor, is passed over: each
// change shows the two good pictures, one on each monitor.
TEST_F(Screens, ADamagedFileOnEitherScreenIsPassedOver) {
  LayOut(kRightLayout, {kPrimary, kRight});
  const std::vector<int32_t> colours = {0x0000FF, 0x00FF00};
  Picture("p0.bmp", kt::SolidImage(64, 64, colours[0]));
  Picture("p1.bmp", kt::SolidImage(64, 64, colours[1]));
  kt::WriteFileBytes(pictures_ / "p2.jpg", "these are notes, not a picture");
  Configure("Folder", pictures_.Path());
  Configure("Screens", "2");
  Configure("Disp", "0");
  // The damaged file is drawn for one of the monitors in two runs of three.
  for (int run = 0; run < 8; ++run) ChangeShowsTwoOf(colours);
}

// With the shuffle, any two changes in a row over three pictures show all three,
// two different ones in each: a new round begins on the second monitor with a
// picture that was not showing.
TEST_F(Screens, TheShuffleShowsEveryPictureAcrossTheMonitors) {
  LayOut(kRightLayout, {kPrimary, kRight});
  const std::vector<int32_t> colours = {0x0000FF, 0x00FF00, 0xFF0000};
  for (size_t i = 0; i < colours.size(); ++i) {
    Picture(std::string("p").append(std::to_string(i)).append(".bmp"),
            kt::SolidImage(64, 64, colours[i]));
  }
  Configure("Folder", pictures_.Path());
  Configure("Screens", "2");
  Configure("Disp", "0");
  Configure("Shuffle", "1");
  std::pair<int32_t, int32_t> before = ChangeShowsTwoOf(colours);
  for (int run = 0; run < 10; ++run) {
    const std::pair<int32_t, int32_t> now = ChangeShowsTwoOf(colours);
    const std::set<int32_t> both = {before.first, before.second, now.first, now.second};
    EXPECT_EQ(both.size(), 3u) << run;
    before = now;
  }
}

// /exclude takes the main monitor's picture out of the draws of both monitors,
// with the shuffle and without.
TEST_F(Screens, ExcludeLeavesOutTheMainMonitorsPicture) {
  LayOut(kRightLayout, {kPrimary, kRight});
  const std::vector<int32_t> colours = {0x0000FF, 0x00FF00, 0xFF0000};
  for (size_t i = 0; i < colours.size(); ++i) {
    Picture(std::string("p").append(std::to_string(i)).append(".bmp"),
            kt::SolidImage(64, 64, colours[i]));
  }
  Configure("Folder", pictures_.Path());
  Configure("Screens", "2");
  Configure("Disp", "0");
  const std::string list = appData_ / "Kivorama\\Excluded.txt";
  for (const char* shuffle : {"0", "1"}) {
    SCOPED_TRACE(std::string("Shuffle ") + shuffle);
    Configure("Shuffle", shuffle);
    kt::RemoveTree(list);
    const int32_t main = ChangeShowsTwoOf(colours).first;
    const auto at = std::find(colours.begin(), colours.end(), main) - colours.begin();
    std::vector<int32_t> rest = colours;
    rest.erase(rest.begin() + at);
    ChangeShowsTwoOf(rest, "/exclude");
    EXPECT_EQ(kt::ReadFileBytes(list),
              "\xEF\xBB\xBF" + (pictures_ / ("p" + std::to_string(at) + ".bmp")) + "\r\n");
    for (int run = 0; run < 4; ++run) ChangeShowsTwoOf(rest);
  }
}

// Back puts each monitor's picture of the change before back in its place.
TEST_F(Screens, BackRestoresThePictureOfEachMonitor) {
  LayOut(kRightLayout, {kPrimary, kRight});
  const std::vector<int32_t> colours = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00};
  for (size_t i = 0; i < colours.size(); ++i) {
    Picture(std::string("p").append(std::to_string(i)).append(".bmp"),
            kt::SolidImage(64, 64, colours[i]));
  }
  Configure("Folder", pictures_.Path());
  Configure("Screens", "2");
  Configure("Disp", "0");
  Configure("Shuffle", "1");  // the second change shows the two pictures the first did not
  const std::pair<int32_t, int32_t> first = ChangeShowsTwoOf(colours);
  const std::string composed = kt::ReadFileBytes(Written());
  const std::pair<int32_t, int32_t> second = ChangeShowsTwoOf(colours);
  ASSERT_NE(first, second);
  const kt::RunResult back = Run("/back");
  ASSERT_EQ(back.ExitCode, 0u) << (back.ErrorBoxes.empty() ? "" : back.ErrorBoxes[0]);
  const kt::Image written = kt::ReadBmp24(Written());
  EXPECT_EQ(written.At(512, 384), first.first);
  EXPECT_EQ(written.At(1024 + 320, 240), first.second);
  EXPECT_EQ(kt::ReadFileBytes(Written()), composed);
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
  LayOut("--off", {kPrimary});
  const auto today = runOnce();
  ASSERT_EQ(kt::ReadBmp24(Written()).Width, 300);
  for (const char* screens : {"1", "2", "3"}) {
    Configure("Screens", screens);
    EXPECT_EQ(runOnce(), today) << "one monitor, Screens " << screens;
  }
  LayOut(kRightLayout, {kPrimary, kRight});
  for (const char* screens : {"0", "4", "-1", "abc", ""}) {
    Configure("Screens", screens);
    EXPECT_EQ(runOnce(), today) << "two monitors, Screens " << screens;
  }
}

// Monitors that come and go while the runner reads and applies them: every run
// ends with a whole bitmap of one of the layouts, or with the error box.
TEST_F(Screens, MonitorsChangingDuringTheRunsEndSoundly) {
  const std::string path = Picture("a.bmp", kt::DistinctImage(300, 200));
  Configure("Screens", "1");
  Configure("Disp", "4");
  const kt::TempDir scratch;
  const std::string done = scratch / "done";
  kt::RunUnixShell(
      "(for i in $(seq 10); do xrandr --output DUMMY1 --mode 640x480 --pos 1024x0; "
      "xrandr --output DUMMY1 --off; done; touch " +
      kt::UnixPath(done) + ") >/dev/null 2>&1 &");
  int applied = 0;
  for (int run = 0; run < 6 || !kt::PathExists(done); ++run) {
    ASSERT_LT(run, 200);
    const kt::RunResult result = Run(path);
    if (result.ExitCode != 0) {
      EXPECT_EQ(result.ErrorBoxes.size(), 1u) << "a failed run shows the box";
      continue;
    }
    ++applied;
    const kt::Image written = kt::ReadBmp24(Written());
    EXPECT_TRUE((written.Width == 1664 && written.Height == 768) ||
                (written.Width == 300 && written.Height == 225))
        << written.Width << "x" << written.Height;
  }
  EXPECT_GT(applied, 0) << "no run applied a wallpaper while the monitors changed";
}

// Two monitors of one size show the same composition: it is composed in one
// pass, so that Windows' forward-only decoder reads the picture once, and it
// lands on both, side by side or one above the other, in every kind of mode.
TEST_F(Screens, EqualMonitorsReadThePictureOnce) {
  const kt::Image picture = kt::DistinctImage(300, 200);
  const std::wstring path = kt::Widen(CP_ACP, Picture("a.bmp", picture));
  const TempFolderOf temp(temp_.Path());
  const ComScope com;
  const struct {
    const char* second;
    Monitor placed;
  } layouts[] = {
      {"--mode 1024x768 --pos 1024x0", {1024, 0, 1024, 768}},
      {"--mode 1024x768 --pos 0x768", {0, 768, 1024, 768}},
  };
  for (const auto& layout : layouts) {
    kt::RunUnixShell("xrandr --addmode DUMMY1 1024x768 2>/dev/null; true");
    LayOut(layout.second, {kPrimary, layout.placed});
    const Monitor& m = layout.placed;
    for (const int32_t mode : {0, 3, 4}) {
      SCOPED_TRACE(layout.second);
      SCOPED_TRACE(mode);
      SetDesktopColour(kBack);
      WpConfig config;
      config.Screens = 1;
      config.Disp = mode;
      config.AutoDesktopColor = mode == 4 ? 1 : 0;
      DecoderReads reads;
      frmWallpaper form(CountingOpener(reads));
      form.ApplyWallpaper(config, path);
      EXPECT_EQ(reads.Opened, 1);
      EXPECT_EQ(reads.Passes, 1);
      const kt::Image written = kt::ReadBmp24(Written());
      ASSERT_EQ(written.Width, m.X + m.Width);
      ASSERT_EQ(written.Height, m.Y + m.Height);
      if (mode != 4) {
        EXPECT_EQ(Differences(written, Expected({kPrimary, m}, {mode, mode}, picture, true, kBack)),
                  0);
      }
      // The second monitor's part is the first one's, pixel for pixel.
      int64_t unlike = 0;
      for (int32_t y = 0; y < m.Height; ++y) {
        for (int32_t x = 0; x < m.Width; ++x)
          unlike += written.At(x, y) != written.At(m.X + x, m.Y + y);
      }
      EXPECT_EQ(unlike, 0);
    }
  }
}

// A second picture that cannot be read ends the run before any file is made:
// both temporary bitmaps of earlier runs stay as they were, byte for byte.
TEST_F(Screens, ADamagedSecondPictureKeepsBothTemporaryBitmaps) {
  LayOut(kRightLayout, {kPrimary, kRight});
  const std::string good = Picture("good.bmp", kt::DistinctImage(64, 48));
  const std::string cut = kt::ReadFileBytes(good);
  const struct {
    const char* name;
    std::string bytes;
  } damaged[] = {
      {"not a picture", "no picture here"},
      {"a bitmap cut in its header", cut.substr(0, 20)},
  };
  const TempFolderOf temp(temp_.Path());
  const ComScope com;
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.name);
    const std::string bad = pictures_ / "bad.bmp";
    kt::WriteFileBytes(bad, d.bytes);
    kt::WriteFileBytes(Temp1(), "the first run's bitmap");
    kt::WriteFileBytes(Temp2(), "the second run's bitmap");
    const kt::DesktopValues before = kt::ReadDesktop();
    WpConfig config;
    config.Screens = 2;
    frmWallpaper form;
    form.lstFiles = {kt::Widen(CP_ACP, good), kt::Widen(CP_ACP, bad)};
    EXPECT_THROW(form.ApplyWallpaper(config, form.lstFiles[0]), KivoError);
    EXPECT_EQ(kt::ReadFileBytes(Temp1()), "the first run's bitmap");
    EXPECT_EQ(kt::ReadFileBytes(Temp2()), "the second run's bitmap");
    EXPECT_EQ(kt::ReadDesktop(), before);
  }
}

// A portrait monitor right of the landscape primary.
constexpr Monitor kTall{1024, 0, 480, 640};
const char* const kTallLayout = "--mode 480x640 --pos 1024x0";

class Shapes : public Screens {
 protected:
  Shapes() {
    kt::RunUnixShell(
        "xrandr --newmode 480x640 25 480 496 544 608 640 643 647 656 2>/dev/null; "
        "xrandr --addmode DUMMY1 480x640 2>/dev/null; true");
    Configure("Folder", pictures_.Path());
    Configure("Screens", "2");
    Configure("Disp", "0");
  }

  // Solid pictures of the colours, landscape (64 x 48) or portrait (48 x 64).
  std::vector<int32_t> Pictures(const std::string& prefix, int count, bool portrait,
                                int32_t first) {
    std::vector<int32_t> colours;
    for (int i = 0; i < count; ++i) {
      colours.push_back(first + i * 0x10);
      Picture(prefix + std::to_string(i) + ".bmp",
              kt::SolidImage(portrait ? 48 : 64, portrait ? 64 : 48, colours.back()));
    }
    return colours;
  }

  // Runs a random change; the colours at the middles of the primary and of second.
  std::pair<int32_t, int32_t> Change(const Monitor& second) {
    const kt::RunResult result = Run("");
    EXPECT_EQ(result.ExitCode, 0u);
    EXPECT_TRUE(result.ErrorBoxes.empty()) << result.ErrorBoxes[0];
    const kt::Image written = kt::ReadBmp24(Written());
    if (written.Width != second.X + second.Width) {
      ADD_FAILURE() << "a bitmap " << written.Width << " wide";
      return {-1, -1};
    }
    return {written.At(512, 384), written.At(second.X + second.Width / 2, second.Height / 2)};
  }

  std::string SizesFile() const {
    const std::string history = appData_.HistoryFile();
    return history.substr(0, history.rfind('\\')) + "\\Sizes.dat";
  }

  static bool Holds(const std::vector<int32_t>& colours, int32_t colour) {
    return std::find(colours.begin(), colours.end(), colour) != colours.end();
  }
};

// Every change puts a portrait picture on the portrait monitor and a landscape
// one on the other; with the shuffle each shape goes round on its own.
TEST_F(Shapes, EachMonitorShowsPicturesOfItsShape) {
  LayOut(kTallLayout, {kPrimary, kTall});
  const std::vector<int32_t> wide = Pictures("w", 9, false, 0x200000);
  const std::vector<int32_t> tall = Pictures("t", 3, true, 0x000080);
  for (const char* shuffle : {"0", "1"}) {
    SCOPED_TRACE(::testing::Message() << "Shuffle " << shuffle);
    Configure("Shuffle", shuffle);
    std::vector<int32_t> primaries, seconds;
    for (int change = 0; change < 9; ++change) {
      const auto [primary, second] = Change(kTall);
      EXPECT_TRUE(Holds(wide, primary)) << change << ": " << std::hex << primary;
      EXPECT_TRUE(Holds(tall, second)) << change << ": " << std::hex << second;
      primaries.push_back(primary);
      seconds.push_back(second);
    }
    if (shuffle[0] == '1') {
      // The changes without the shuffle kept no round: the first change here
      // starts the rounds of both shapes.
      EXPECT_EQ(std::set<int32_t>(primaries.begin(), primaries.end()).size(), 9u);
      for (size_t at = 0; at < 9; at += 3) {
        EXPECT_EQ(std::set<int32_t>(seconds.begin() + at, seconds.begin() + at + 3).size(), 3u)
            << "changes " << at << " to " << at + 2;
      }
    }
  }
}

// With no portrait picture the portrait monitor draws from all, without a box;
// a file that is no picture, whose size cannot be read, is passed over there.
TEST_F(Shapes, NoPictureOfAMonitorsShapeStillGivesAPicture) {
  LayOut(kTallLayout, {kPrimary, kTall});
  const std::vector<int32_t> wide = Pictures("w", 3, false, 0x200000);
  kt::WriteFileBytes(pictures_ / "notes.jpg", "these are notes, not a picture");
  for (int change = 0; change < 4; ++change) {
    const auto [primary, second] = Change(kTall);
    EXPECT_TRUE(Holds(wide, primary));
    EXPECT_TRUE(Holds(wide, second));
    EXPECT_NE(primary, second);
  }
}

// On two landscape monitors nothing is matched: in the shuffle's two changes
// over four pictures, the portrait ones come too.
TEST_F(Shapes, MonitorsOfOneShapeShowEveryPicture) {
  LayOut(kRightLayout, {kPrimary, kRight});
  std::vector<int32_t> every = Pictures("w", 2, false, 0x200000);
  const std::vector<int32_t> tall = Pictures("t", 2, true, 0x000080);
  every.insert(every.end(), tall.begin(), tall.end());
  Configure("Shuffle", "1");
  std::set<int32_t> seen;
  for (int change = 0; change < 2; ++change) {
    const auto [primary, second] = Change(kRight);
    seen.insert({primary, second});
  }
  EXPECT_EQ(seen, std::set<int32_t>(every.begin(), every.end()));
}

// A photo stored landscape whose Exif orientation turns it a quarter is a
// portrait one: it alone goes on the portrait monitor, never on the other.
TEST_F(Shapes, AnExifTurnedPhotoIsPortrait) {
  LayOut(kTallLayout, {kPrimary, kTall});
  const std::vector<int32_t> wide = Pictures("w", 4, false, 0x200000);
  kt::Image stored = kt::SolidImage(64, 48, 0x808080);
  const std::string jpeg = pictures_ / "turned.jpg";
  kt::WriteJpeg(jpeg, stored);
  kt::WriteFileBytes(jpeg, kt::WithExifOrientation(kt::ReadFileBytes(jpeg), "II", 6));
  const auto grey = [](int32_t c) {
    for (int shift : {0, 8, 16}) {
      if (std::abs(((c >> shift) & 255) - 0x80) > 8) return false;
    }
    return true;
  };
  for (int change = 0; change < 4; ++change) {
    const auto [primary, second] = Change(kTall);
    EXPECT_TRUE(Holds(wide, primary)) << std::hex << primary;
    EXPECT_TRUE(grey(second)) << std::hex << second;
  }
}

// The kept sizes follow the files: a picture rewritten in the other shape, of
// the same number of bytes, is taken in its new shape at the next change.
TEST_F(Shapes, ARewrittenPictureIsTakenInItsNewShape) {
  LayOut(kTallLayout, {kPrimary, kTall});
  const std::string a = Picture("a.bmp", kt::SolidImage(64, 48, 0x0000FF));
  const std::string b = Picture("b.bmp", kt::SolidImage(48, 64, 0x00FF00));
  EXPECT_EQ(Change(kTall), std::make_pair(0x0000FF, 0x00FF00));
  ASSERT_TRUE(kt::PathExists(SizesFile()));
  const std::string kept = kt::ReadFileBytes(SizesFile());
  Picture("a.bmp", kt::SolidImage(48, 64, 0x0000FF));
  Picture("b.bmp", kt::SolidImage(64, 48, 0x00FF00));
  ASSERT_EQ(kt::ReadFileBytes(a).size(), kt::ReadFileBytes(b).size());
  // Written an hour later, whatever the clock's steps.
  for (const std::string& path : {a, b}) {
    const UniqueFile file = AdoptFile(CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER later{{now.dwLowDateTime, now.dwHighDateTime}};
    later.QuadPart += 36000000000ull;
    const FILETIME written{later.LowPart, later.HighPart};
    ASSERT_TRUE(SetFileTime(file.get(), nullptr, nullptr, &written));
  }
  EXPECT_EQ(Change(kTall), std::make_pair(0x00FF00, 0x0000FF));
  EXPECT_NE(kt::ReadFileBytes(SizesFile()), kept);
}

// Kept sizes that cannot be read or written cost the change nothing: it is
// applied, matched, without a box.
TEST_F(Shapes, NoSoundSizesFileStopsAChange) {
  LayOut(kTallLayout, {kPrimary, kTall});
  const std::vector<int32_t> wide = Pictures("w", 2, false, 0x200000);
  const std::vector<int32_t> tall = Pictures("t", 2, true, 0x000080);
  Change(kTall);
  const std::string sound = kt::ReadFileBytes(SizesFile());
  ASSERT_FALSE(sound.empty());
  const kt::StandIn cases[] = {
      {"missing", std::nullopt, false, false},
      {"cut short", sound.substr(0, sound.size() - 9), false, false},
      {"random bytes", kt::RandomBytes(sound.size(), 5), false, false},
      {"a folder", std::nullopt, true, false},
      {"read-only", sound.substr(0, 40), false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kt::PutInPlace(SizesFile(), c);
    const auto [primary, second] = Change(kTall);
    EXPECT_TRUE(Holds(wide, primary));
    EXPECT_TRUE(Holds(tall, second));
    if (c.readOnly) {
      EXPECT_EQ(kt::ReadFileBytes(SizesFile()), *c.bytes);
      SetFileAttributesA(SizesFile().c_str(), FILE_ATTRIBUTE_NORMAL);
    } else if (!c.folder) {
      EXPECT_EQ(kt::ReadFileBytes(SizesFile()), sound) << "the sizes learned again";
    }
    EXPECT_FALSE(kt::PathExists(SizesFile() + ".new"));
  }
  kt::RemoveTree(SizesFile());
}

// --- One picture across all screens ---

// Beside the primary, the right monitor shows the right part of one composition
// of the 1664 x 768 box, as a screen of that size would show it: centred, with
// the desktop colour round it, or the centred tile; nothing of it lands where no
// monitor lies. The edge colour is the box's: a picture narrower than the box
// and as tall has its sides sampled, while on the primary alone it has none.
TEST_F(Screens, AcrossAllScreensEachMonitorShowsItsPartOfTheBox) {
  LayOut(kRightLayout, {kPrimary, kRight});
  ReportWindows("win10");
  constexpr int32_t kEdge = 0x3060C0;
  const struct {
    const char* name;
    kt::Image picture;
    int32_t mode, autoColour;
  } cases[] = {
      {"the box's size", kt::DistinctImage(1664, 768), 0, 0},
      {"centred, wider than the primary", kt::DistinctImage(1200, 700), 0, 0},
      {"one colour, its edges", kt::SolidImage(1200, 768, kEdge), 0, 1},
      {"the centred tile", kt::DistinctImage(300, 200), 3, 0},
  };
  Configure("Screens", "3");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetDesktopColour(kBack);
    const std::string path = Picture("a.bmp", c.picture);
    Configure("Disp", std::to_string(c.mode));
    Configure("AutoDesktopColor", std::to_string(c.autoColour));
    ASSERT_EQ(Run(path).ExitCode, 0u);
    const int32_t back = c.autoColour == 1 ? kEdge : kBack;
    EXPECT_EQ(Differences(kt::ReadBmp24(Written()), Expected({kPrimary, kRight}, {c.mode, c.mode},
                                                             c.picture, false, back, true)),
              0);
    ExpectValues("0", "22");
    if (c.autoColour == 1) {
      EXPECT_EQ(kt::ProbeDesktop().Colour, kEdge);
    }
  }
}

// Fill covers the box: the picture's quadrants meet at the box's middle, not at
// a monitor's, and what no monitor shows stays black. The edge colour is that of
// the part of the picture that the box shows.
TEST_F(Screens, AcrossAllScreensFillCoversTheBox) {
  LayOut(kRightLayout, {kPrimary, kRight});
  ReportWindows("win10");
  // Red on the left, green on the right, blue at the bottom.
  const std::array<int32_t, 4> quadrants = {0x0000FF, 0x00FF00, 0xFF00FF, 0xFFFF00};
  kt::Image picture = kt::SolidImage(600, 400, 0);
  for (int32_t y = 0; y < 400; ++y) {
    for (int32_t x = 0; x < 600; ++x) {
      picture.Pixels[static_cast<size_t>(y) * 600 + x] =
          quadrants[static_cast<size_t>((y >= 200) * 2 + (x >= 300))];
    }
  }
  Configure("Screens", "3");
  Configure("Disp", "5");
  Configure("AutoDesktopColor", "1");
  ASSERT_EQ(Run(Picture("q.bmp", picture)).ExitCode, 0u);
  const kt::Image written = kt::ReadBmp24(Written());
  ASSERT_EQ(written.Width, 1664);
  ASSERT_EQ(written.Height, 768);
  // Blocks of each quadrant inside the monitors, a seam's reach (3) from the middle.
  const struct {
    int32_t left, top, width, height, quadrant;
  } blocks[] = {
      {3, 3, 826, 378, 0},     {836, 3, 825, 378, 1},   {3, 388, 826, 377, 2},
      {836, 388, 185, 377, 3}, {1024, 388, 637, 89, 3},
  };
  for (const auto& b : blocks) {
    const std::array<double, 3> mean = BlockMean(written, b.left, b.top, b.width, b.height);
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(mean[c], (quadrants[static_cast<size_t>(b.quadrant)] >> (8 * c)) & 255, 2.0)
          << "block at " << b.left << "," << b.top << " channel " << c;
    }
  }
  int64_t uncovered = 0;
  for (int32_t y = kRight.Height; y < 768; ++y) {
    for (int32_t x = kRight.X; x < 1664; ++x) uncovered += written.At(x, y) != 0;
  }
  EXPECT_EQ(uncovered, 0);
  ExpectValues("0", "22");
  // Half the border's samples lie on the left and half on the right; about half at the bottom.
  const int32_t edge = kt::ProbeDesktop().Colour;
  EXPECT_EQ(edge & 0xFFFF, 0x7F7F);
  EXPECT_NEAR(edge >> 16, 127, 5);
}

// Windows 7 tiles the bitmap from the primary's corner: a monitor left of it, or
// above it and past its left edge, shows its part of the box where the wrap puts
// it; Windows 10 spans the same composition.
TEST_F(Screens, AcrossAllScreensWrapsOnWindows7) {
  Configure("Screens", "3");
  Configure("Disp", "0");
  for (const auto& layout : kLeftAndAboveLayouts) {
    LayOut(layout.second, {kPrimary, layout.placed});
    const kt::Image picture =
        kt::DistinctImage(1024 - std::min(0, layout.placed.X), 768 - std::min(0, layout.placed.Y));
    const std::string path = Picture("a.bmp", picture);
    for (const auto& [version, wrap] : {std::pair{"win7", true}, std::pair{"win10", false}}) {
      SCOPED_TRACE(layout.second);
      SCOPED_TRACE(version);
      ReportWindows(version);
      ASSERT_EQ(Run(path).ExitCode, 0u);
      EXPECT_EQ(Differences(kt::ReadBmp24(Written()),
                            Expected({kPrimary, layout.placed}, {0, 0}, picture, wrap, 0, true)),
                0);
      ExpectWrapValues(wrap);
    }
  }
}

// The size rule classes the picture by the box's size: 700 x 500 is Big on the
// primary and Bigger on the right monitor, but Middle on the 1664 x 768 box;
// 1200 x 800 is Bigger on both and Big on the box.
TEST_F(Screens, AcrossAllScreensTheSizeRuleGoesByTheBoxsSize) {
  LayOut(kRightLayout, {kPrimary, kRight});
  ReportWindows("win10");
  SetDesktopColour(kBack);
  Configure("Screens", "3");
  Configure("Rule", "1");
  Configure("Small", "2");
  Configure("Middle", "3");
  Configure("Big", "1");
  Configure("Bigger", "0");
  const struct { int32_t width, height, mode; } cases[] = {{700, 500, 3}, {1200, 800, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    const kt::Image picture = kt::DistinctImage(c.width, c.height);
    ASSERT_EQ(Run(Picture("a.bmp", picture)).ExitCode, 0u);
    EXPECT_EQ(Differences(kt::ReadBmp24(Written()), Expected({kPrimary, kRight}, {c.mode, c.mode},
                                                             picture, false, kBack, true)),
              0);
  }
}

// Across all screens the picture is read once, top down, whatever the monitors'
// sizes and places: Windows' forward-only decoder would start again for each
// further reading.
TEST_F(Screens, AcrossAllScreensReadsThePictureOnce) {
  ReportWindows("win10");
  const kt::Image picture = kt::DistinctImage(900, 700);
  const std::wstring path = kt::Widen(CP_ACP, Picture("a.bmp", picture));
  const TempFolderOf temp(temp_.Path());
  const ComScope com;
  const struct {
    const char* second;
    Monitor placed;
  } layouts[] = {
      {kRightLayout, kRight},
      {"--mode 640x480 --pos 0x768", {0, 768, 640, 480}},
  };
  for (const auto& layout : layouts) {
    LayOut(layout.second, {kPrimary, layout.placed});
    for (const int32_t mode : {0, 3, 5}) {
      SCOPED_TRACE(layout.second);
      SCOPED_TRACE(mode);
      WpConfig config;
      config.Screens = 3;
      config.Disp = mode;
      DecoderReads reads;
      frmWallpaper form(CountingOpener(reads));
      form.ApplyWallpaper(config, path);
      EXPECT_EQ(reads.Opened, 1);
      EXPECT_EQ(reads.Passes, 1);
      if (mode != 5) {
        EXPECT_EQ(Differences(kt::ReadBmp24(Written()),
                              Expected({kPrimary, layout.placed}, {mode, mode}, picture, false,
                                       static_cast<int32_t>(GetSysColor(COLOR_DESKTOP)), true)),
                  0);
      }
    }
  }
}

// A change across all screens is one picture in the history: Back applies it
// again with the Screens value of the moment, across all screens as it was
// composed, or on each monitor under Screens 2.
TEST_F(Screens, BackAfterAChangeAcrossAllScreens) {
  LayOut(kRightLayout, {kPrimary, kRight});
  ReportWindows("win10");
  const std::vector<int32_t> colours = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00};
  for (size_t i = 0; i < colours.size(); ++i) {
    Picture(std::string("p").append(std::to_string(i)).append(".bmp"),
            kt::SolidImage(64, 64, colours[i]));
  }
  Configure("Folder", pictures_.Path());
  Configure("Disp", "0");
  Configure("Shuffle", "1");  // the second change shows another picture
  // The 64 x 64 picture centred on the box lies in the primary, at (800, 352).
  const auto shownOnTheBox = [&] {
    const kt::RunResult result = Run("");
    EXPECT_EQ(result.ExitCode, 0u);
    const kt::Image written = kt::ReadBmp24(Written());
    EXPECT_EQ(written.At(512, 384), written.At(1024 + 320, 240)) << "the back round it";
    return written.At(832, 384);
  };
  for (const char* screensAtBack : {"3", "2"}) {
    SCOPED_TRACE(screensAtBack);
    Configure("Screens", "3");
    const int32_t first = shownOnTheBox();
    const std::string composed = kt::ReadFileBytes(Written());
    ASSERT_NE(shownOnTheBox(), first);
    Configure("Screens", screensAtBack);
    const kt::RunResult back = Run("/back");
    ASSERT_EQ(back.ExitCode, 0u) << (back.ErrorBoxes.empty() ? "" : back.ErrorBoxes[0]);
    if (screensAtBack[0] == '3') {
      EXPECT_EQ(kt::ReadFileBytes(Written()), composed);
    } else {
      const kt::Image written = kt::ReadBmp24(Written());
      EXPECT_EQ(written.At(512, 384), first);
      EXPECT_EQ(written.At(1024 + 320, 240), first) << "the change kept one picture";
    }
  }
}

}  // namespace
