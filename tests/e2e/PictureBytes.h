// Picture files written byte by byte for the tests, independent of the decoders
// under test: PNG, GIF, TIFF and a BMP with alpha, and JPEGs made by cjpeg.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kt {

// The samples of pixel (x, y), one per channel, in the file's own order and depth.
using SampleAt = std::function<std::vector<uint32_t>(int32_t x, int32_t y)>;

struct PngPicture {
  int32_t Width;
  int32_t Height;
  uint8_t Depth;       // bits per sample: 1, 2 or 4 (grey, palette), 8 or 16
  uint8_t ColourType;  // 0 grey, 2 RGB, 3 palette, 6 RGBA
  bool Interlaced;     // Adam7
  SampleAt Samples;
  std::vector<uint32_t> Palette;     // 0xRRGGBB, for colour type 3
  std::vector<uint8_t> Alphas = {};  // the tRNS chunk's alpha of the first entries, if any
};
// zlib's stored blocks carry the rows, so no compressor is needed.
std::string PngFile(const PngPicture& picture);

// An 8-bit palettised frame, drawn over the whole logical screen.
struct GifFrame {
  std::function<uint8_t(int32_t x, int32_t y)> Index;
};
// frames of width x height with a global table of 16 colours (0xRRGGBB); every
// frame shows the entry transparent (0 to 15) as transparent, none for -1.
std::string GifFile(int32_t width, int32_t height, const std::vector<uint32_t>& palette,
                    const std::vector<GifFrame>& frames, int transparent = -1);

// Uncompressed RGB pages of 8 bits a sample, little-endian, one strip each.
std::string TiffFile(int32_t width, int32_t height, const std::vector<SampleAt>& pages);

// A 32-bit BMP with a version 5 header whose masks include alpha; Samples gives
// blue, green, red and alpha.
std::string BmpWithAlpha(int32_t width, int32_t height, const SampleAt& samples);

// A baseline JPEG made by cjpeg (libjpeg) from an RGB picture, full-resolution
// colour; colours are red + green * 256 + blue * 65536, rows top first.
std::string JpegFile(int32_t width, int32_t height, const std::vector<int32_t>& pixels);

// The JPEG with an APP1 Exif segment, of the given byte order ("II" or "MM"),
// whose IFD0 holds the orientation tag, put right after its start marker.
std::string WithExifOrientation(const std::string& jpeg, const char* byteOrder,
                                uint16_t orientation);

}  // namespace kt
