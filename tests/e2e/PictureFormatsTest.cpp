// Every common kind of BMP and JPEG that the platform decodes becomes the wallpaper;
// the fixtures are written here, byte by byte or with WIC's own encoder.
#include <wincodec.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "KivoshowFixture.h"

namespace {

std::string Le(uint32_t value, int bytes) {
  std::string text;
  for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> (8 * i));
  return text;
}

constexpr int32_t kWidth = 13, kHeight = 7;  // odd, so rows need padding

// The rows bottom-up, each padded to four bytes, pixels of bits packed high bits first.
std::string Rows(int bits, const std::function<uint32_t(int32_t, int32_t)>& value) {
  const size_t stride = (static_cast<size_t>(kWidth) * bits + 31) / 32 * 4;
  std::string rows;
  for (int32_t y = kHeight - 1; y >= 0; --y) {
    std::string row(stride, '\0');
    for (int32_t x = 0; x < kWidth; ++x) {
      const uint32_t v = value(x, y);
      if (bits >= 8) {
        for (int b = 0; b < bits / 8; ++b) row[x * bits / 8 + b] = static_cast<char>(v >> (8 * b));
      } else {
        const int bit = x * bits;
        row[bit / 8] = static_cast<char>(row[bit / 8] | (v << (8 - bits - bit % 8)));
      }
    }
    rows += row;
  }
  return rows;
}

std::string BmpFile(const std::string& header, const std::string& table, const std::string& rows) {
  const auto offset = static_cast<uint32_t>(14 + header.size() + table.size());
  return "BM" + Le(offset + static_cast<uint32_t>(rows.size()), 4) + Le(0, 4) + Le(offset, 4) +
         header + table + rows;
}

std::string InfoHeader(int bits, uint32_t compression, uint32_t colours) {
  return Le(40, 4) + Le(kWidth, 4) + Le(kHeight, 4) + Le(1, 2) +
         Le(static_cast<uint32_t>(bits), 2) + Le(compression, 4) + Le(0, 4) + Le(2835, 4) +
         Le(2835, 4) + Le(colours, 4) + Le(0, 4);
}

// OS/2's BITMAPCOREHEADER: 16-bit sizes, and a colour table of three-byte entries.
std::string CoreHeader(int bits) {
  return Le(12, 4) + Le(kWidth, 2) + Le(kHeight, 2) + Le(1, 2) + Le(static_cast<uint32_t>(bits), 2);
}

struct Fixture {
  std::string name;
  std::string bytes;
  GUID format;      // what WIC must see in it, so the fixture is the kind it claims
  kt::Image image;  // the picture it holds
};

// A palettised picture using every entry of its table.
Fixture Palettised(const char* name, int bits, bool os2) {
  const uint32_t colours = 1u << bits;
  const kt::Image palette = kt::DistinctImage(static_cast<int32_t>(colours), 1);
  std::string table;
  for (const int32_t c : palette.Pixels) {
    table += Le(static_cast<uint32_t>(c >> 16) & 255, 1) +
             Le(static_cast<uint32_t>(c >> 8) & 255, 1) + Le(static_cast<uint32_t>(c) & 255, 1);
    if (!os2) table += '\0';
  }
  const auto index = [colours](int32_t x, int32_t y) {
    return static_cast<uint32_t>(x * 7 + y * 5) % colours;
  };
  kt::Image image = kt::SolidImage(kWidth, kHeight, 0);
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      image.Pixels[static_cast<size_t>(y) * kWidth + x] = palette.Pixels[index(x, y)];
    }
  }
  const GUID formats[] = {GUID_WICPixelFormat1bppIndexed, GUID_WICPixelFormat2bppIndexed,
                          GUID_WICPixelFormat4bppIndexed, GUID_WICPixelFormat8bppIndexed};
  const std::string header = os2 ? CoreHeader(bits) : InfoHeader(bits, 0, colours);
  return {name, BmpFile(header, table, Rows(bits, index)),
          formats[bits == 1   ? 0
                  : bits == 2 ? 1
                  : bits == 4 ? 2
                              : 3],
          image};
}

// A 16-bit picture whose channels of greenBits (5 or 6) and 5 bits are widened
// to 8 as the platform widens them, the high bits repeated below.
Fixture SixteenBit(const char* name, int greenBits) {
  const auto channel = [](uint32_t v, int bits) {
    return (v << (8 - bits)) | (v >> (2 * bits - 8));
  };
  const auto value = [](int32_t x, int32_t y) {
    return (static_cast<uint32_t>(x) * 40503u + static_cast<uint32_t>(y) * 9973u) % 65536u;
  };
  kt::Image image = kt::SolidImage(kWidth, kHeight, 0);
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      const uint32_t v = value(x, y);
      const uint32_t green = (v >> 5) & ((1u << greenBits) - 1);
      const uint32_t red = (v >> (5 + greenBits)) & 31;
      image.Pixels[static_cast<size_t>(y) * kWidth + x] = static_cast<int32_t>(
          channel(red, 5) + channel(green, greenBits) * 256 + channel(v & 31, 5) * 65536);
    }
  }
  const auto masked = [greenBits, value](int32_t x, int32_t y) {
    return value(x, y) & (greenBits == 5 ? 0x7FFFu : 0xFFFFu);
  };
  if (greenBits == 5) {
    return {name, BmpFile(InfoHeader(16, 0, 0), "", Rows(16, masked)),
            GUID_WICPixelFormat16bppBGR555, image};
  }
  // BI_BITFIELDS, with the red, green and blue masks after the header.
  const std::string masks = Le(0xF800, 4) + Le(0x07E0, 4) + Le(0x001F, 4);
  return {name, BmpFile(InfoHeader(16, 3, 0), masks, Rows(16, masked)),
          GUID_WICPixelFormat16bppBGR565, image};
}

using PictureFormats = kt::KivoshowTest;

TEST_F(PictureFormats, EveryCommonBmpBecomesTheWallpaperPixelForPixel) {
  const Fixture fixtures[] = {
      Palettised("1-bit.bmp", 1, false), Palettised("4-bit.bmp", 4, false),
      Palettised("8-bit.bmp", 8, false), Palettised("os2-8-bit.bmp", 8, true),
      SixteenBit("16-bit-555.bmp", 5),   SixteenBit("16-bit-565.bmp", 6),
  };
  for (const Fixture& f : fixtures) {
    const std::string path = pictures_ / f.name;
    kt::WriteFileBytes(path, f.bytes);
    ASSERT_TRUE(IsEqualGUID(kt::PixelFormatOf(path), f.format)) << f.name << " is not of its kind";
    const kt::RunResult result = Run(path);
    ASSERT_EQ(result.ExitCode, 0u)
        << f.name << ": " << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
    EXPECT_TRUE(kt::ReadBmp24(Written()) == f.image) << f.name;
  }
}

TEST_F(PictureFormats, GreyscaleJpegBecomesTheWallpaperWithinTheDecodersTolerance) {
  // A smooth ramp, which JPEG keeps within a few levels.
  kt::Image levels = kt::SolidImage(48, 32, 0);
  for (int32_t y = 0; y < levels.Height; ++y) {
    for (int32_t x = 0; x < levels.Width; ++x) {
      levels.Pixels[static_cast<size_t>(y) * levels.Width + x] = 40 + 3 * x + 2 * y;
    }
  }
  const std::string path = pictures_ / "grey.jpg";
  kt::WriteGreyJpeg(path, levels);
  ASSERT_TRUE(IsEqualGUID(kt::PixelFormatOf(path), GUID_WICPixelFormat8bppGray));
  const kt::RunResult result = Run(path);
  ASSERT_EQ(result.ExitCode, 0u) << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
  const kt::Image written = kt::ReadBmp24(Written());
  ASSERT_EQ(written.Width, levels.Width);
  ASSERT_EQ(written.Height, levels.Height);
  int worst = 0;
  for (size_t i = 0; i < levels.Pixels.size(); ++i) {
    const int32_t c = written.Pixels[i];
    const int red = c & 255, green = (c >> 8) & 255, blue = (c >> 16) & 255;
    EXPECT_TRUE(red == green && green == blue) << "pixel " << i << " is not grey";
    worst = std::max(worst, std::abs(red - levels.Pixels[i]));
  }
  EXPECT_LE(worst, 6);
}

}  // namespace
