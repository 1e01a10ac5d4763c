// Picture files written byte by byte: the containers' own layouts, stored
// without compression (PNG, TIFF) or with the plainest LZW stream (GIF).
#include "PictureBytes.h"

#include <array>
#include <stdexcept>

#include "TestSupport.h"

namespace kt {

namespace {

// Builds complete picture files in memory as byte strings, so that tests know the exact pixels a
// decoder must find. Each builder asks a callback for its samples, except the JPEG one, which
// takes a pixel list and goes through scratch files and cjpeg. The integer writers lie under all
// of them: low byte first for GIF, TIFF and BMP, high byte first for PNG and JPEG markers, and
// either one inside Exif. PNG rows pass through filtering, the zlib wrapper and then the chunk
// writer, each adding its own checksum or length. No state is kept between calls.
std::string Le(uint32_t value, int bytes) {
  std::string text;
  for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> (8 * i));
  return text;
}

// High byte first: Be(0x1234, 2) gives 12 34. Bits above the requested bytes are dropped, which
// lets a 24-bit colour be written with 3.
std::string Be(uint32_t value, int bytes) {
  std::string text;
  for (int i = bytes - 1; i >= 0; --i) text += static_cast<char>(value >> (8 * i));
  return text;
}

// Bit-by-bit CRC with the reflected polynomial, as PNG chunks need it. The register starts as all
// ones and is inverted at the end.
uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// The checksum that ends a zlib stream: a sums the bytes from 1, b sums the successive values of
// a, both modulo 65521. Empty input gives 1.
uint32_t Adler32(const std::string& bytes) {
  uint32_t a = 1, b = 0;
  for (const char c : bytes) {
    a = (a + static_cast<uint8_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

// A zlib stream of stored deflate blocks.
std::string StoredZlib(const std::string& data) {
  std::string out = "\x78\x01";
  size_t at = 0;
  // The body runs at least once, so empty data still gets the final block a stream must have.
  // 70000 bytes become blocks of 65535 and 4465, only the second marked last.
  do {
    const size_t size = std::min<size_t>(65535, data.size() - at);
    const bool last = at + size == data.size();
    out += static_cast<char>(last ? 1 : 0);
    // A stored block gives its length in 16 bits, then the complement of that length, which
    // decoders check.
    out += Le(static_cast<uint32_t>(size), 2) + Le(static_cast<uint32_t>(~size & 0xFFFF), 2);
    out += data.substr(at, size);
    at += size;
  } while (at < data.size());
  return out + Be(Adler32(data), 4);
}

// The length counts the data alone, while the CRC covers the type and the data.
std::string PngChunk(const char* type, const std::string& data) {
  const std::string body = type + data;
  return Be(static_cast<uint32_t>(data.size()), 4) + body + Be(Crc32(body), 4);
}

// The rows of the pixels from (x0, y0) every (dx, dy), each after filter byte 0;
// samples of fewer than 8 bits are packed from the high bits, each row to a whole byte.
std::string PngRows(const PngPicture& p, int32_t x0, int32_t y0, int32_t dx, int32_t dy) {
  std::string rows;
  for (int32_t y = y0; y < p.Height; y += dy) {
    // A pass without columns writes nothing, not even filter bytes: in a picture 4 wide, the pass
    // starting at x = 4 is left out.
    if (x0 >= p.Width) break;
    rows += '\0';
    uint32_t bits = 0;
    int filled = 0;
    for (int32_t x = x0; x < p.Width; x += dx) {
      for (const uint32_t sample : p.Samples(x, y)) {
        if (p.Depth >= 8) {
          rows += Be(sample, p.Depth / 8);
          continue;
        }
        bits = bits << p.Depth | sample;
        filled += p.Depth;
        // Depths 1, 2 and 4 all divide 8, so a byte fills exactly and no sample straddles two.
        if (filled == 8) {
          rows += static_cast<char>(bits);
          bits = 0;
          filled = 0;
        }
      }
    }
    // 13 one-bit samples leave 5 bits over, moved up by 3 so that the padding is in the low bits.
    if (filled > 0) rows += static_cast<char>(bits << (8 - filled));
  }
  return rows;
}

}  // namespace

std::string PngFile(const PngPicture& p) {
  std::string rows;
  if (p.Interlaced) {
    // Each pass is x0, y0, dx, dy in Adam7 order; together they visit each pixel once. The rows of
    // all seven form one zlib stream.
    const int32_t passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& pass : passes) rows += PngRows(p, pass[0], pass[1], pass[2], pass[3]);
  } else {
    rows = PngRows(p, 0, 0, 1, 1);
  }
  std::string header = Be(static_cast<uint32_t>(p.Width), 4) +
                       Be(static_cast<uint32_t>(p.Height), 4) + static_cast<char>(p.Depth) +
                       static_cast<char>(p.ColourType) + '\0' + '\0' +
                       static_cast<char>(p.Interlaced ? 1 : 0);
  std::string file = "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", header);
  if (!p.Palette.empty()) {
    std::string table;
    for (const uint32_t c : p.Palette) table += Be(c, 3);
    file += PngChunk("PLTE", table);
  }
  // tRNS must stand after PLTE and before IDAT. Palette entries past its end are opaque.
  if (!p.Alphas.empty()) file += PngChunk("tRNS", std::string(p.Alphas.begin(), p.Alphas.end()));
  return file + PngChunk("IDAT", StoredZlib(rows)) + PngChunk("IEND", "");
}

namespace {

// LZW codes of 5 bits for 4-bit literals: a clear code before the table could
// grow past 5 bits, so no code is ever more than a literal.
std::string GifPixels(int32_t width, int32_t height,
                      const std::function<uint8_t(int32_t, int32_t)>& index) {
  constexpr uint32_t kClear = 16, kEnd = 17, kBits = 5;
  std::string packed;
  uint32_t buffer = 0;
  int filled = 0;
  // Codes are packed from the low bits up. Clear (16) followed by index 3 gives 16 + 3 * 32 = 0x70
  // as the first byte, with two bits kept for the next.
  const auto put = [&](uint32_t code) {
    buffer |= code << filled;
    filled += kBits;
    while (filled >= 8) {
      packed += static_cast<char>(buffer & 0xFF);
      buffer >>= 8;
      filled -= 8;
    }
  };
  int sinceClear = 0;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      if (sinceClear == 0) put(kClear);
      // The index must be below 16, since 16 and 17 would be read as the clear and end codes.
      put(index(x, y));
      // After a clear the first literal adds no table entry and the next nine add codes 18 to 26,
      // well short of the 32 at which the decoder would go to 6 bits.
      sinceClear = (sinceClear + 1) % 10;
    }
  }
  put(kEnd);
  if (filled > 0) packed += static_cast<char>(buffer & 0xFF);
  std::string blocks = "\x04";  // the minimum code size
  // Sub-blocks hold at most 255 bytes because their length is one byte; a zero length ends the
  // list.
  for (size_t at = 0; at < packed.size(); at += 255) {
    const std::string block = packed.substr(at, 255);
    blocks += static_cast<char>(block.size()) + block;
  }
  return blocks + '\0';
}

}  // namespace

std::string GifFile(int32_t width, int32_t height, const std::vector<uint32_t>& palette,
                    const std::vector<GifFrame>& frames, int transparent) {
  if (palette.size() != 16) throw std::invalid_argument("a GIF here has 16 colours");
  // A global table of 16 entries, no background colour, square pixels.
  std::string file = "GIF89a";
  file += Le(static_cast<uint32_t>(width), 2) + Le(static_cast<uint32_t>(height), 2);
  // The low three bits of 0xF3 are 3, meaning 2^(3 + 1) = 16 entries, hence the check on the
  // palette's size. The explicit length keeps the NULs in the string.
  file += std::string("\xF3\0\0", 3);
  for (const uint32_t c : palette) file += Be(c, 3);
  for (const GifFrame& frame : frames) {
    // A graphic control extension: a tenth of a second, the frame left in place,
    // and the transparent entry when there is one.
    file += std::string("\x21\xF9\x04", 3) + static_cast<char>(transparent < 0 ? 0x04 : 0x05);
    file += Le(10, 2) + static_cast<char>(transparent < 0 ? 0 : transparent) + '\0';
    file += '\x2C';
    file += Le(0, 4);  // at the top-left corner
    file += Le(static_cast<uint32_t>(width), 2) + Le(static_cast<uint32_t>(height), 2);
    file += '\0';
    file += GifPixels(width, height, frame.Index);
  }
  return file + "\x3B";
}

std::string TiffFile(int32_t width, int32_t height, const std::vector<SampleAt>& pages) {
  const auto w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
  const uint32_t stripSize = w * h * 3;
  constexpr uint32_t kEntries = 11;
  const uint32_t ifdSize = 2 + kEntries * 12 + 4;
  // Must equal the bytes the loop appends for a page, because the link to the next IFD is computed
  // from it before that page is written.
  const uint32_t pageSize = ifdSize + 6 + 16 + stripSize;  // IFD, samples, resolutions, strip
  std::string file = "II" + Le(42, 2) + Le(8, 4);
  for (size_t page = 0; page < pages.size(); ++page) {
    const auto ifd = static_cast<uint32_t>(file.size());
    // Offsets count from the start of the file. For 4 x 2 pixels the first IFD is at 8, bits at
    // 146, resolutions at 152 and the strip at 168; its 24 bytes end at 192, which is also 8 +
    // pageSize.
    const uint32_t bits = ifd + ifdSize, resolution = bits + 6, strip = resolution + 16;
    const uint32_t next = page + 1 < pages.size() ? ifd + pageSize : 0;
    const auto entry = [](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
      // A 16-bit value written as four little-endian bytes lands in the first two of the field,
      // where TIFF expects it.
      return Le(tag, 2) + Le(type, 2) + Le(count, 4) + Le(value, 4);
    };
    // Entries must stay in ascending tag order and match kEntries in number. The three bit depths
    // and the resolutions exceed four bytes, so their entries hold offsets.
    file += Le(kEntries, 2) + entry(256, 4, 1, w) + entry(257, 4, 1, h) + entry(258, 3, 3, bits) +
            entry(259, 3, 1, 1) + entry(262, 3, 1, 2) + entry(273, 4, 1, strip) +
            entry(277, 3, 1, 3) + entry(278, 4, 1, h) + entry(279, 4, 1, stripSize) +
            entry(282, 5, 1, resolution) + entry(283, 5, 1, resolution + 8) + Le(next, 4);
    file += Le(8, 2) + Le(8, 2) + Le(8, 2) + Le(72, 4) + Le(1, 4) + Le(72, 4) + Le(1, 4);
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        // Each pixel must give exactly three samples, or the strip size and later offsets no
        // longer fit.
        for (const uint32_t sample : pages[page](x, y)) file += static_cast<char>(sample);
      }
    }
  }
  return file;
}

std::string BmpWithAlpha(int32_t width, int32_t height, const SampleAt& samples) {
  std::string rows;
  // A positive height in the header means the bottom row comes first. Pixels of four bytes need no
  // row padding.
  for (int32_t y = height - 1; y >= 0; --y) {
    for (int32_t x = 0; x < width; ++x) {
      for (const uint32_t sample : samples(x, y)) rows += static_cast<char>(sample);
    }
  }
  const auto size = static_cast<uint32_t>(rows.size());
  // The fields must add up to the 124 bytes stated first, as the pixel offset relies on it. The
  // masks put blue in the lowest byte and alpha in the highest, matching the order of the samples.
  std::string header =
      Le(124, 4) + Le(static_cast<uint32_t>(width), 4) + Le(static_cast<uint32_t>(height), 4) +
      Le(1, 2) + Le(32, 2) + Le(3, 4) /* BI_BITFIELDS */ + Le(size, 4) + Le(2835, 4) + Le(2835, 4) +
      Le(0, 4) + Le(0, 4) + Le(0x00FF0000, 4) + Le(0x0000FF00, 4) + Le(0x000000FF, 4) +
      Le(0xFF000000, 4) + Le(0x73524742, 4) /* sRGB */ + std::string(36 + 12, '\0') +
      Le(4, 4) /* LCS_GM_IMAGES */ + Le(0, 4) + Le(0, 4) + Le(0, 4);
  const uint32_t offset = 14 + 124;
  return "BM" + Le(offset + size, 4) + Le(0, 4) + Le(offset, 4) + header + rows;
}

// Writes the pixels as a binary PPM, has cjpeg convert it and reads the result back. The list must
// hold width * height colours, since the PPM header promises that many.
std::string JpegFile(int32_t width, int32_t height, const std::vector<int32_t>& pixels) {
  const TempDir scratch;
  std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  for (const int32_t c : pixels) {
    ppm += static_cast<char>(c & 255);
    ppm += static_cast<char>((c >> 8) & 255);
    ppm += static_cast<char>((c >> 16) & 255);
  }
  WriteFileBytes(scratch / "in.ppm", ppm);
  RunUnixShell("cjpeg -quality 95 -sample 1x1 -outfile " + UnixPath(scratch / "out.jpg") + " " +
               UnixPath(scratch / "in.ppm"));
  return ReadFileBytes(scratch / "out.jpg");
}

std::string WithExifOrientation(const std::string& jpeg, const char* byteOrder,
                                uint16_t orientation) {
  const bool big = std::string(byteOrder) == "MM";
  const auto put = [big](uint32_t value, int bytes) {
    return big ? Be(value, bytes) : Le(value, bytes);
  };
  // IFD0: the camera's make (its text after the IFD), then the orientation.
  std::string tiff = std::string(byteOrder) + put(42, 2) + put(8, 4) + put(2, 2);
  // The text takes five bytes with its NUL, too many for the value field, so the entry points past
  // the IFD: 8 + 2 + 2 * 12 + 4 = 38.
  tiff += put(0x010F, 2) + put(2, 2) + put(5, 4) + put(8 + 2 + 2 * 12 + 4, 4);
  // The 16-bit orientation is written first and then padded; as one four-byte number it would land
  // in the wrong half under "MM".
  tiff += put(0x0112, 2) + put(3, 2) + put(1, 4) + put(orientation, 2) + put(0, 2);
  tiff += put(0, 4) + std::string("Kivo", 5);
  const std::string body = std::string("Exif\0\0", 6) + tiff;
  // Marker lengths are big-endian whatever the Exif byte order, and count their own two bytes.
  const std::string segment = "\xFF\xE1" + Be(static_cast<uint32_t>(body.size() + 2), 2) + body;
  // The first two bytes are the start marker, so the input must hold at least those; substr(2)
  // throws on anything shorter.
  return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

}  // namespace kt
