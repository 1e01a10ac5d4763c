// Every common kind of picture that the platform decodes becomes the wallpaper;
// the fixtures are written here, byte by byte, with cjpeg or with WIC's own encoder.
#include <wincodec.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "KivoshowFixture.h"
#include "PictureBytes.h"

namespace {

// Feeds generated picture files to the program and compares the wallpaper it writes with the
// picture each file holds. A Fixture carries a file's bytes together with the WIC pixel format it
// must be recognised as and the expected image, so a badly built file is told apart from a badly
// handled one. The tests write the file under pictures_, set any options before Run, check the
// exit code and then read Written(). Lossless kinds must match exactly, JPEGs within a few levels
// per channel. Expected colours keep red in the low byte, then green, then blue.
std::string Le(uint32_t value, int bytes) {
  std::string text;
  for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> (8 * i));
  return text;
}

constexpr int32_t kWidth = 13, kHeight = 7;  // odd, so rows need padding

// The rows bottom-up, each padded to four bytes, pixels of bits packed high bits first.
std::string Rows(int bits, const std::function<uint32_t(int32_t, int32_t)>& value) {
  // Rounds the row's bits up to whole 32-bit words. Thirteen pixels take 4 bytes at 1 bit, 8 at 4
  // bits, 16 at 8 bits and 28 at 16 bits.
  const size_t stride = (static_cast<size_t>(kWidth) * bits + 31) / 32 * 4;
  std::string rows;
  // The headers state a positive height, which means the bottom row is stored first.
  for (int32_t y = kHeight - 1; y >= 0; --y) {
    std::string row(stride, '\0');
    for (int32_t x = 0; x < kWidth; ++x) {
      const uint32_t v = value(x, y);
      if (bits >= 8) {
        for (int b = 0; b < bits / 8; ++b) row[x * bits / 8 + b] = static_cast<char>(v >> (8 * b));
      } else {
        const int bit = x * bits;
        // The leftmost pixel takes the highest bits. At 4 bits, x = 2 shifts by 4 into the high
        // half of byte 1 and x = 3 shifts by 0 into the low half. A value wider than bits would
        // spill over its neighbour.
        row[bit / 8] = static_cast<char>(row[bit / 8] | (v << (8 - bits - bit % 8)));
      }
    }
    rows += row;
  }
  return rows;
}

// Derives the pixel offset from the actual sizes of header and table, so it serves both header
// kinds: 14 + 40 + 8 = 62 for a 1-bit picture, 14 + 12 + 768 = 794 for the 8-bit OS/2 one.
std::string BmpFile(const std::string& header, const std::string& table, const std::string& rows) {
  const auto offset = static_cast<uint32_t>(14 + header.size() + table.size());
  return "BM" + Le(offset + static_cast<uint32_t>(rows.size()), 4) + Le(0, 4) + Le(offset, 4) +
         header + table + rows;
}

// A colour count of 0 stands for the full table of the depth, or for no table at 16 bits. The
// positive height matches the bottom-up order of Rows.
std::string InfoHeader(int bits, uint32_t compression, uint32_t colours) {
  return Le(40, 4) + Le(kWidth, 4) + Le(kHeight, 4) + Le(1, 2) +
         Le(static_cast<uint32_t>(bits), 2) + Le(compression, 4) + Le(0, 4) + Le(2835, 4) +
         Le(2835, 4) + Le(colours, 4) + Le(0, 4);
}

// OS/2's BITMAPCOREHEADER: 16-bit sizes, and a colour table of three-byte entries.
std::string CoreHeader(int bits) {
  // There is no field for a colour count, so the table must hold all 2^bits entries.
  return Le(12, 4) + Le(kWidth, 2) + Le(kHeight, 2) + Le(1, 2) + Le(static_cast<uint32_t>(bits), 2);
}

// The name must contain a dot: it is the file name the program is given, and the damaged-file test
// takes the extension from it.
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
    // The image keeps blue in its high byte while the file wants blue first, so the channels are
    // taken from the top down. The longer header's entries get a fourth, zero byte.
    table += Le(static_cast<uint32_t>(c >> 16) & 255, 1) +
             Le(static_cast<uint32_t>(c >> 8) & 255, 1) + Le(static_cast<uint32_t>(c) & 255, 1);
    if (!os2) table += '\0';
  }
  // Used both for the stored rows and for the expected image, so the two cannot drift apart. Steps
  // of 7 and 5 are odd and the table size is even, so adjacent pixels always get different
  // entries.
  const auto index = [colours](int32_t x, int32_t y) {
    return static_cast<uint32_t>(x * 7 + y * 5) % colours;
  };
  kt::Image image = kt::SolidImage(kWidth, kHeight, 0);
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      image.Pixels[static_cast<size_t>(y) * kWidth + x] = palette.Pixels[index(x, y)];
    }
  }
  // Indexed by depth below; any depth other than 1, 2 or 4 selects the 8-bit format.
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
  // Repeating the high bits makes the full value reach 255: with 5 bits, 31 becomes 248 | 7 = 255
  // and 16 becomes 128 | 4 = 132. It holds for 4 to 8 bits, as the second shift must not be
  // negative.
  const auto channel = [](uint32_t v, int bits) {
    return (v << (8 - bits)) | (v >> (2 * bits - 8));
  };
  // Scatters the pixels over the 16-bit range; the modulus keeps the value in two bytes.
  const auto value = [](int32_t x, int32_t y) {
    return (static_cast<uint32_t>(x) * 40503u + static_cast<uint32_t>(y) * 9973u) % 65536u;
  };
  kt::Image image = kt::SolidImage(kWidth, kHeight, 0);
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      const uint32_t v = value(x, y);
      const uint32_t green = (v >> 5) & ((1u << greenBits) - 1);
      // Red starts above green, so its place depends on greenBits. At (1, 0) v is 0x9E37: red is 7
      // with 5 green bits and 19 with 6. The mask drops the spare top bit of the 5-5-5 layout.
      const uint32_t red = (v >> (5 + greenBits)) & 31;
      image.Pixels[static_cast<size_t>(y) * kWidth + x] = static_cast<int32_t>(
          channel(red, 5) + channel(green, greenBits) * 256 + channel(v & 31, 5) * 65536);
    }
  }
  // The file gets the spare top bit cleared in the 5-5-5 layout; the expected colours above do not
  // depend on it.
  const auto masked = [greenBits, value](int32_t x, int32_t y) {
    return value(x, y) & (greenBits == 5 ? 0x7FFFu : 0xFFFFu);
  };
  if (greenBits == 5) {
    // Without masks, an uncompressed 16-bit BMP is read as 5-5-5.
    return {name, BmpFile(InfoHeader(16, 0, 0), "", Rows(16, masked)),
            GUID_WICPixelFormat16bppBGR555, image};
  }
  // BI_BITFIELDS, with the red, green and blue masks after the header.
  const std::string masks = Le(0xF800, 4) + Le(0x07E0, 4) + Le(0x001F, 4);
  // The masks are passed in the table's place, so BmpFile counts their 12 bytes and puts the
  // pixels at 66.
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
    // Checked before the program runs, so a failure here points at the fixture and not at the
    // program.
    ASSERT_TRUE(IsEqualGUID(kt::PixelFormatOf(path), f.format)) << f.name << " is not of its kind";
    const kt::RunResult result = Run(path);
    ASSERT_EQ(result.ExitCode, 0u)
        << f.name << ": " << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
    // These formats lose nothing, so the whole image is compared for equality, without a
    // tolerance.
    EXPECT_TRUE(kt::ReadBmp24(Written()) == f.image) << f.name;
  }
}

TEST_F(PictureFormats, GreyscaleJpegBecomesTheWallpaperWithinTheDecodersTolerance) {
  // A smooth ramp, which JPEG keeps within a few levels.
  kt::Image levels = kt::SolidImage(48, 32, 0);
  for (int32_t y = 0; y < levels.Height; ++y) {
    for (int32_t x = 0; x < levels.Width; ++x) {
      // Levels run from 40 to 40 + 141 + 62 = 243, clear of both ends, so coding errors are not
      // hidden by clipping. A pixel here is a bare grey level, not three packed channels.
      levels.Pixels[static_cast<size_t>(y) * levels.Width + x] = 40 + 3 * x + 2 * y;
    }
  }
  const std::string path = pictures_ / "grey.jpg";
  kt::WriteGreyJpeg(path, levels);
  // Makes sure the file really has one channel; a grey picture stored in colour would not exercise
  // this case.
  ASSERT_TRUE(IsEqualGUID(kt::PixelFormatOf(path), GUID_WICPixelFormat8bppGray));
  const kt::RunResult result = Run(path);
  ASSERT_EQ(result.ExitCode, 0u) << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
  const kt::Image written = kt::ReadBmp24(Written());
  // The sizes are asserted, not just expected, because the loop below indexes the written pixels
  // by the positions in levels.
  ASSERT_EQ(written.Width, levels.Width);
  ASSERT_EQ(written.Height, levels.Height);
  int worst = 0;
  for (size_t i = 0; i < levels.Pixels.size(); ++i) {
    const int32_t c = written.Pixels[i];
    const int red = c & 255, green = (c >> 8) & 255, blue = (c >> 16) & 255;
    EXPECT_TRUE(red == green && green == blue) << "pixel " << i << " is not grey";
    // Comparing red alone is enough, since the line above reports any pixel whose channels differ.
    worst = std::max(worst, std::abs(red - levels.Pixels[i]));
  }
  EXPECT_LE(worst, 6);
}

// --- Kinds beyond BMP and JPG, taken when AllPictures is 1 ---

kt::Image ImageOf(int32_t width, int32_t height,
                  const std::function<int32_t(int32_t, int32_t)>& at) {
  kt::Image image = kt::SolidImage(width, height, 0);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) image.Pixels[static_cast<size_t>(y) * width + x] = at(x, y);
  }
  return image;
}

// At namespace scope, so that the lambdas without captures below can read it.
const kt::Image kColours = kt::DistinctImage(kWidth, kHeight);

std::vector<uint32_t> Rgb(int32_t c) {
  return {static_cast<uint32_t>(c) & 255, static_cast<uint32_t>(c >> 8) & 255,
          static_cast<uint32_t>(c >> 16) & 255};
}

// Alpha over the picture: transparent at (0, 0), opaque at (1, 0), part-transparent elsewhere.
uint32_t AlphaAt(int32_t x, int32_t y) {
  // Pins the two extremes to known pixels; the formula gives the others, such as 82 at (2, 0).
  if (y == 0 && x < 2) return x == 0 ? 0 : 255;
  return static_cast<uint32_t>(x * 41 + y * 29) % 256;
}

// The colour composed over black: each channel round(c * a / 255).
int32_t OverBlack(int32_t c, uint32_t a) {
  int32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const auto channel = static_cast<uint32_t>(c >> shift) & 255;
    // Adding 127 rounds to nearest: 101 at alpha 128 is 12928 / 255 = 50.7, which becomes 51 where
    // plain division gives 50. Alpha 255 returns the channel unchanged and alpha 0 gives black.
    out |= static_cast<int32_t>((channel * a + 127) / 255) << shift;
  }
  return out;
}

// Red rises by 16 from entry to entry, so no two entries are alike and a wrong index shows up as a
// wrong colour. Entry 3 is 0x35D323.
std::vector<uint32_t> SixteenColours() {
  std::vector<uint32_t> palette;
  for (uint32_t i = 0; i < 16; ++i)
    palette.push_back((i * 16 + 5) << 16 | (250 - i * 13) << 8 | (i * 97) % 256);
  return palette;
}

// 0xRRGGBB as red + green * 256 + blue * 65536.
int32_t FromRgb(uint32_t rgb) {
  // Swaps the outer bytes and leaves green where it is: 0x35D323 becomes 0x23D335.
  return static_cast<int32_t>((rgb >> 16) + (rgb & 0xFF00) + ((rgb & 255) << 16));
}

std::vector<Fixture> OtherKinds() {
  const auto colour = [](int32_t x, int32_t y) { return Rgb(kColours.At(x, y)); };
  const auto premultiplied = ImageOf(kWidth, kHeight, [](int32_t x, int32_t y) {
    return OverBlack(kColours.At(x, y), AlphaAt(x, y));
  });
  const std::vector<uint32_t> palette = SixteenColours();
  const auto index = [](int32_t x, int32_t y) {
    return static_cast<uint8_t>((x * 7 + y * 5) % 16);
  };
  const auto paletted =
      ImageOf(kWidth, kHeight, [&](int32_t x, int32_t y) { return FromRgb(palette[index(x, y)]); });
  // 4 x 2 pixels of the palette's first eight entries, each once, and the same
  // composed over black with the alphas of the first entries (the rest opaque).
  const auto eighth = [](int32_t x, int32_t y) { return static_cast<uint8_t>(x + 4 * y); };
  const auto eighthSample = [&](int32_t x, int32_t y) {
    return std::vector<uint32_t>{eighth(x, y)};
  };
  const auto overBlack = [&](const std::vector<uint32_t>& alphas) {
    return ImageOf(4, 2, [&](int32_t x, int32_t y) {
      const uint8_t i = eighth(x, y);
      return OverBlack(FromRgb(palette[i]), i < alphas.size() ? alphas[i] : 255);
    });
  };
  const auto level = [](int32_t x, int32_t y) {
    return static_cast<uint32_t>(x * 17 + y * 9) % 256;
  };
  const auto grey = ImageOf(kWidth, kHeight, [&](int32_t x, int32_t y) {
    return static_cast<int32_t>(level(x, y) * 0x010101u);
  });
  const auto other = [](int32_t x, int32_t y) {
    return Rgb(kColours.At(kWidth - 1 - x, y) ^ 0x5A5A5A);
  };
  return {
      {"rgb.png", kt::PngFile({kWidth, kHeight, 8, 2, false, colour, {}}),
       GUID_WICPixelFormat24bppBGR, kColours},
      {"rgba.png",
       kt::PngFile({kWidth,
                    kHeight,
                    8,
                    6,
                    false,
                    [&](int32_t x, int32_t y) {
                      std::vector<uint32_t> s = colour(x, y);
                      s.push_back(AlphaAt(x, y));
                      return s;
                    },
                    {}}),
       GUID_WICPixelFormat32bppBGRA, premultiplied},
      {"palette.png",
       kt::PngFile({kWidth, kHeight, 8, 3, false,
                    [&](int32_t x, int32_t y) { return std::vector<uint32_t>{index(x, y)}; },
                    palette}),
       GUID_WICPixelFormat8bppIndexed, paletted},
      {"grey.png",
       kt::PngFile({kWidth,
                    kHeight,
                    8,
                    0,
                    false,
                    [&](int32_t x, int32_t y) { return std::vector<uint32_t>{level(x, y)}; },
                    {}}),
       GUID_WICPixelFormat8bppGray, grey},
      // Each sample v * 257 of 65535 is the 8-bit level v exactly.
      {"48-bit.png",
       kt::PngFile({kWidth,
                    kHeight,
                    16,
                    2,
                    false,
                    [&](int32_t x, int32_t y) {
                      std::vector<uint32_t> s = colour(x, y);
                      for (uint32_t& v : s) v *= 257;
                      return s;
                    },
                    {}}),
       GUID_WICPixelFormat48bppRGB, kColours},
      {"interlaced.png", kt::PngFile({kWidth, kHeight, 8, 2, true, colour, {}}),
       GUID_WICPixelFormat24bppBGR, kColours},
      {"animated.gif",
       kt::GifFile(kWidth, kHeight, palette, {{index}, {[](int32_t x, int32_t y) {
                                                return static_cast<uint8_t>((x + 3 * y) % 16);
                                              }}}),
       GUID_WICPixelFormat8bppIndexed, paletted},
      // Transparency in the palette alone: entry 3 is transparent (its colour is not
      // black) and, in the last PNG, entry 1 half transparent.
      {"transparent.gif", kt::GifFile(4, 2, palette, {{eighth}}, 3), GUID_WICPixelFormat8bppIndexed,
       overBlack({255, 255, 255, 0})},
      {"transparent.png",
       kt::PngFile({4, 2, 8, 3, false, eighthSample, palette, {255, 255, 255, 0}}),
       GUID_WICPixelFormat8bppIndexed, overBlack({255, 255, 255, 0})},
      {"half.png", kt::PngFile({4, 2, 8, 3, false, eighthSample, palette, {255, 128}}),
       GUID_WICPixelFormat8bppIndexed, overBlack({255, 128})},
      // Four bits an entry, with the transparency of the 8-bit one.
      {"transparent-4-bit.png",
       kt::PngFile({4, 2, 4, 3, false, eighthSample, palette, {255, 255, 255, 0}}),
       GUID_WICPixelFormat4bppIndexed, overBlack({255, 255, 255, 0})},
      {"two-pages.tif", kt::TiffFile(kWidth, kHeight, {colour, other}), GUID_WICPixelFormat24bppBGR,
       kColours},
      {"alpha.bmp",
       kt::BmpWithAlpha(kWidth, kHeight,
                        [&](int32_t x, int32_t y) {
                          std::vector<uint32_t> s = colour(x, y);
                          std::swap(s[0], s[2]);
                          s.push_back(AlphaAt(x, y));
                          return s;
                        }),
       GUID_WICPixelFormat32bppBGRA, premultiplied},
  };
}

// Used in the failure message to show which format WIC reported. The text takes 23 characters and
// a terminator, well within the buffer.
std::string FormatName(const GUID& g) {
  char text[40];
  snprintf(text, sizeof text, "%08lx-%04x-%04x-%02x%02x", static_cast<unsigned long>(g.Data1),
           g.Data2, g.Data3, g.Data4[0], g.Data4[1]);
  return text;
}

TEST_F(PictureFormats, EveryOtherKindBecomesTheWallpaperPixelForPixel) {
  // Set before the first run, since these kinds are taken only with this option on.
  Configure("AllPictures", "1");
  for (const Fixture& f : OtherKinds()) {
    const std::string path = pictures_ / f.name;
    kt::WriteFileBytes(path, f.bytes);
    const GUID format = kt::PixelFormatOf(path);
    ASSERT_TRUE(IsEqualGUID(format, f.format)) << f.name << " is of kind " << FormatName(format);
    const kt::RunResult result = Run(path);
    ASSERT_EQ(result.ExitCode, 0u)
        << f.name << ": " << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
    const kt::Image written = kt::ReadBmp24(Written());
    EXPECT_TRUE(written == f.image) << f.name;
  }
}

// Gives the picture a uniform half-transparent edge, so that the bars and the desktop colour have
// one predictable value, 0x808080, if they are taken from the composed picture. Taken from the raw
// colours they would be white.
TEST_F(PictureFormats, LetterboxAndDesktopColourSeeTransparencyOverBlackToo) {
  // White at half opacity round the edge, which every border sample reads as grey
  // 128; the colours and alphas of the other pictures inside.
  const auto frame = [](int32_t x, int32_t y) {
    return x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
  };
  const std::string path = pictures_ / "framed.png";
  kt::WriteFileBytes(path, kt::PngFile({kWidth,
                                        kHeight,
                                        8,
                                        6,
                                        false,
                                        [&](int32_t x, int32_t y) {
                                          // Over black this becomes (255 * 128 + 127) / 255 = 128
                                          // in each channel, the 0x80 expected below.
                                          if (frame(x, y))
                                            return std::vector<uint32_t>{255, 255, 255, 128};
                                          std::vector<uint32_t> s = Rgb(kColours.At(x, y));
                                          s.push_back(AlphaAt(x, y));
                                          return s;
                                        },
                                        {}}));
  const kt::Image shown = ImageOf(kWidth, kHeight, [&](int32_t x, int32_t y) {
    return frame(x, y) ? 0x808080 : OverBlack(kColours.At(x, y), AlphaAt(x, y));
  });
  Configure("AllPictures", "1");
  Configure("Disp", "4");
  Configure("AutoDesktopColor", "1");
  const kt::RunResult result = Run(path);
  ASSERT_EQ(result.ExitCode, 0u) << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
  // Wider than any screen's proportions, so the bars lie above and below.
  const kt::Image written = kt::ReadBmp24(Written());
  ASSERT_EQ(written.Width, kWidth);
  ASSERT_GT(written.Height, kHeight);
  // Rounds down, so with an odd number of spare rows the extra one is expected below the picture.
  const int32_t top = (written.Height - kHeight) / 2;
  for (int32_t y = 0; y < written.Height; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      const bool inside = y >= top && y < top + kHeight;
      EXPECT_EQ(written.At(x, y), inside ? shown.At(x, y - top) : 0x808080) << x << ',' << y;
    }
  }
  // The desktop colour must come from the same composed edge as the bars.
  EXPECT_EQ(kt::ProbeDesktop().Colour, 0x808080);
}

// The largest difference of any channel, or INT32_MAX when the sizes differ.
int32_t WorstChannel(const kt::Image& a, const kt::Image& b) {
  // Returning the largest value makes any tolerance check fail, and keeps the loop from indexing
  // past the smaller picture.
  if (a.Width != b.Width || a.Height != b.Height) return INT32_MAX;
  int32_t worst = 0;
  for (size_t i = 0; i < a.Pixels.size(); ++i) {
    for (int shift = 0; shift < 24; shift += 8) {
      worst = std::max(worst,
                       std::abs(((a.Pixels[i] >> shift) & 255) - ((b.Pixels[i] >> shift) & 255)));
    }
  }
  return worst;
}

// A smooth picture that JPEG keeps within a few levels, and that shows any turn or mirror.
kt::Image Ramp(int32_t width, int32_t height) {
  // Red rises with x, green with y, and blue falls with both. The slopes keep red below 210, green
  // below 220 and blue above 40, so no channel carries into the next or is clipped by the coder.
  return ImageOf(width, height, [=](int32_t x, int32_t y) {
    return 30 + x * 180 / width + (40 + y * 180 / height) * 256 +
           (200 - x * 60 / width - y * 100 / height) * 65536;
  });
}
constexpr int32_t kJpegTolerance = 6;

TEST_F(PictureFormats, JpegUnderItsOtherNamesBecomesTheWallpaper) {
  Configure("AllPictures", "1");
  const kt::Image picture = Ramp(40, 24);
  const std::string jpeg = kt::JpegFile(picture.Width, picture.Height, picture.Pixels);
  // The same bytes go under each name, so a failure comes down to the extension; the upper-case
  // one checks that case does not matter.
  for (const char* name : {"photo.jpeg", "photo.JPE", "photo.jfif"}) {
    const std::string path = pictures_ / name;
    kt::WriteFileBytes(path, jpeg);
    const kt::RunResult result = Run(path);
    ASSERT_EQ(result.ExitCode, 0u)
        << name << ": " << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
    EXPECT_LE(WorstChannel(kt::ReadBmp24(Written()), picture), kJpegTolerance) << name;
  }
}

TEST_F(PictureFormats, DamagedPngGifOrTiffShowsTheErrorBoxAndChangesNothing) {
  Configure("AllPictures", "1");
  for (const Fixture& f : OtherKinds()) {
    const std::string extension = f.name.substr(f.name.rfind('.'));
    if (extension == ".bmp") continue;
    // Several fixtures share an extension and so the same cut file name; the trace tells which one
    // failed.
    SCOPED_TRACE(f.name);
    // Cut off inside the first frame's pixels, as a broken download leaves it.
    const std::string path = pictures_ / ("cut" + extension);
    kt::WriteFileBytes(path, f.bytes.substr(0, f.bytes.size() / 3));
    // Read afresh before each run, so the comparison at the end covers this run alone.
    const kt::DesktopValues before = kt::ReadDesktop();
    const kt::RunResult result = Run(path);
    EXPECT_NE(result.ExitCode, 0u);
    // Asserted because the next check indexes the first box; exactly one must appear, and it must
    // name the file.
    ASSERT_EQ(result.ErrorBoxes.size(), 1u);
    EXPECT_NE(result.ErrorBoxes[0].find("cut" + extension), std::string::npos)
        << result.ErrorBoxes[0];
    ExpectNothingChanged(before);
  }
}

// --- Photos the right way up ---

// Where upright pixel (x, y) of a w x h picture is stored, by the Exif definition of
// where the stored 0th row and 0th column are shown.
std::pair<int32_t, int32_t> StoredAt(int orientation, int32_t w, int32_t h, int32_t x, int32_t y) {
  // Takes the upright size, not the stored one; orientations 5 to 8 exchange the axes. For 6 with
  // a 40 x 24 picture, upright (0, 0) is stored at (0, 39), the bottom-left corner, which a
  // quarter turn clockwise brings back to the top left.
  switch (orientation) {
    case 2:
      return {w - 1 - x, y};  // 0th row at the top, 0th column on the right
    case 3:
      return {w - 1 - x, h - 1 - y};  // bottom, right
    case 4:
      return {x, h - 1 - y};  // bottom, left
    case 5:
      return {y, x};  // 0th row on the left, 0th column at the top
    case 6:
      return {y, w - 1 - x};  // right, top
    case 7:
      return {h - 1 - y, w - 1 - x};  // right, bottom
    case 8:
      return {h - 1 - y, x};  // left, bottom
    default:
      return {x, y};
  }
}

// A camera's JPEG of the upright picture, stored as orientation says, tagged with it.
std::string PhotoFile(const kt::Image& upright, int orientation) {
  // Orientations 5 to 8 lay the picture on its side, so a 40 x 24 picture is stored as 24 x 40.
  const bool turned = orientation >= 5;
  const int32_t sw = turned ? upright.Height : upright.Width;
  const int32_t sh = turned ? upright.Width : upright.Height;
  std::vector<int32_t> stored(static_cast<size_t>(sw) * sh);
  for (int32_t y = 0; y < upright.Height; ++y) {
    for (int32_t x = 0; x < upright.Width; ++x) {
      const auto [sx, sy] = StoredAt(orientation, upright.Width, upright.Height, x, y);
      // StoredAt sends different upright pixels to different places, so the loop fills the whole
      // stored picture without gaps.
      stored[static_cast<size_t>(sy) * sw + sx] = upright.At(x, y);
    }
  }
  // Odd orientations are tagged in little-endian order and even ones in big-endian, so the eight
  // photos exercise both.
  return kt::WithExifOrientation(kt::JpegFile(sw, sh, stored), orientation % 2 ? "II" : "MM",
                                 static_cast<uint16_t>(orientation));
}

// The expected image is the same for all eight files; only the stored layout and its tag change.
// AllPictures is not set here, as plain .jpg files do not need it.
TEST_F(PictureFormats, PhotosAreShownUprightWhateverTheirOrientation) {
  const kt::Image upright = Ramp(40, 24);
  for (int orientation = 1; orientation <= 8; ++orientation) {
    const std::string path = pictures_ / ("photo" + std::to_string(orientation) + ".jpg");
    kt::WriteFileBytes(path, PhotoFile(upright, orientation));
    const kt::RunResult result = Run(path);
    ASSERT_EQ(result.ExitCode, 0u)
        << orientation << ": " << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
    EXPECT_LE(WorstChannel(kt::ReadBmp24(Written()), upright), kJpegTolerance)
        << "orientation " << orientation;
  }
}

TEST_F(PictureFormats, TheLetterboxIsBuiltForTheUprightShape) {
  // Stored as a landscape, shown as a portrait: bars on the left and right.
  const kt::Image upright = Ramp(24, 40);
  Configure("Disp", "4");
  // Orientations 6 and 8 are stored as 40 x 24 and shown as 24 x 40, so a letterbox built from the
  // stored size would have the wrong shape. Orientation 3 is a half turn, which keeps the shape.
  for (const int orientation : {3, 6, 8}) {
    const std::string path = pictures_ / ("photo" + std::to_string(orientation) + ".jpg");
    kt::WriteFileBytes(path, PhotoFile(upright, orientation));
    const kt::RunResult result = Run(path);
    ASSERT_EQ(result.ExitCode, 0u) << orientation;
    const kt::Image written = kt::ReadBmp24(Written());
    // The height must match exactly and the width must be larger; both are asserted because the
    // copy below reads the written picture at these positions.
    ASSERT_EQ(written.Height, upright.Height) << orientation;
    ASSERT_GT(written.Width, upright.Width) << orientation;
    // Half the spare width, rounded down, is where the picture is expected to start.
    const int32_t left = (written.Width - upright.Width) / 2;
    kt::Image inside = kt::SolidImage(upright.Width, upright.Height, 0);
    for (int32_t y = 0; y < upright.Height; ++y) {
      for (int32_t x = 0; x < upright.Width; ++x) {
        // Cuts the picture out from between the bars, so that WorstChannel gets two images of
        // equal size and the bars stay out of the comparison.
        inside.Pixels[static_cast<size_t>(y) * upright.Width + x] = written.At(left + x, y);
      }
    }
    EXPECT_LE(WorstChannel(inside, upright), kJpegTolerance) << "orientation " << orientation;
  }
}

// Cut or scaled to the screen, a photo is the wallpaper of its upright shape
// whatever way it is stored: mirrored, turned half or a quarter.
TEST_F(PictureFormats, PhotosCutOrFilledToTheScreenAreUpright) {
  const kt::ScreenSize screen = kt::Screen();
  const struct {
    const char* disp;
    kt::Image upright;
  } cases[] = {
      {"0", Ramp(screen.Width + 101, 30)},  // wider than the screen: its middle is kept
      {"5", Ramp(24, 40)},                  // Fill: enlarged, then cut above and below
      {"5", Ramp(40, 24)},                  // and left and right
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("Disp ") + c.disp);
    Configure("Disp", c.disp);
    kt::Image first;
    for (const int orientation : {1, 2, 3, 6, 8}) {
      const std::string path = pictures_ / ("photo" + std::to_string(orientation) + ".jpg");
      kt::WriteFileBytes(path, PhotoFile(c.upright, orientation));
      ASSERT_EQ(Run(path).ExitCode, 0u) << orientation;
      const kt::Image written = kt::ReadBmp24(Written());
      if (orientation == 1) {
        first = written;
        continue;
      }
      // Each stored way has its own JPEG blocks: twice one file's tolerance.
      EXPECT_LE(WorstChannel(written, first), 2 * kJpegTolerance) << "orientation " << orientation;
    }
    ASSERT_EQ(first.Width, screen.Width);
    if (std::string(c.disp) == "5") {
      ASSERT_EQ(first.Height, screen.Height);
      continue;
    }
    // The middle of the upright picture, from (w - W) \ 2.
    const int32_t left = (c.upright.Width - screen.Width) / 2;
    kt::Image middle = kt::SolidImage(screen.Width, c.upright.Height, 0);
    for (int32_t y = 0; y < middle.Height; ++y) {
      for (int32_t x = 0; x < middle.Width; ++x) {
        middle.Pixels[static_cast<size_t>(y) * middle.Width + x] = c.upright.At(left + x, y);
      }
    }
    EXPECT_LE(WorstChannel(first, middle), kJpegTolerance);
  }
}

}  // namespace
