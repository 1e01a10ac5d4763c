// Picture sizes from the headers of JPEG, BMP, PNG and GIF files, and what a
// header that does not tell them gives.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "JpegBytes.h"
#include "PictureHeader.h"

namespace {

// Builds the heads of JPEG, BMP, PNG and GIF files byte by byte and checks what SizeFromHead finds
// in them: a size, nothing certain, or a place to read on from. The small builders return strings
// that the tests join, cut or damage. JpegSizeFrom takes over where a JPEG's head ends before its
// frame, and carries on from the offset and orientation of the finding before it. In the frame
// bytes built here the height comes before the width, the reverse of the argument order.
std::string Frame(uint8_t marker, uint32_t width, uint32_t height) {
  return Segment(marker, std::string("\x08", 1) + Be(height, 2) + Be(width, 2) +
                             std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10));
}

// An Exif segment whose IFD0 holds the orientation, little-endian.
std::string Exif(uint16_t orientation) {
  // One entry of type 3 (a 16-bit number) and count 1: the value fills the first two of its four
  // value bytes, and the other two are padding.
  const std::string tiff = "II" + Le(42, 2) + Le(8, 4) + Le(1, 2) + Le(0x0112, 2) + Le(3, 2) +
                           Le(1, 4) + Le(orientation, 2) + Le(0, 2) + Le(0, 4);
  // The explicit length 6 keeps both NULs after "Exif"; without it the string would end before
  // them.
  return Segment(0xE1, std::string("Exif\0\0", 6) + tiff);
}

const std::string kStart("\xFF\xD8", 2);
// The length 14 is spelled out because the body holds NULs.
const std::string kJfif = Segment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
// Only the lengths of these two segments are like those of tables. The frame behind them is found
// by stepping over each segment by its length.
const std::string kTables =
    Segment(0xDB, std::string(65, '\x01')) + Segment(0xC4, std::string(28, '\x02'));
const std::string kScan = Segment(0xDA, std::string("\1\1\0\0\x3F\0", 6)) + "\x12\x34";

// The file header is 14 bytes, so the header passed in starts at offset 14. Its file size field
// stays 0, and the sizes are still expected to be found.
std::string Bmp(const std::string& header) {
  return "BM" + Le(0, 4) + Le(0, 4) + Le(54, 4) + header + std::string(8, '\0');
}

// The fields written out take 16 bytes and zeros fill the rest, 24 of them for size 40 and 108 for
// 124. A size below 16 would wrap around in the subtraction.
std::string InfoHeader(int32_t width, int32_t height, uint32_t size = 40) {
  return Le(size, 4) + Le(static_cast<uint32_t>(width), 4) + Le(static_cast<uint32_t>(height), 4) +
         Le(1, 2) + Le(24, 2) + std::string(size - 16, '\0');
}

// The width lands at offset 16 and the height at 20. The checksum is left 0, so a size must be
// found without a matching one.
std::string Png(uint32_t width, uint32_t height) {
  return std::string("\x89PNG\r\n\x1A\n", 8) + Be(13, 4) + "IHDR" + Be(width, 4) + Be(height, 4) +
         std::string("\x08\x02\0\0\0", 5) + Be(0, 4);
}

std::string Gif(const char* version, uint32_t width, uint32_t height) {
  return std::string(version) + Le(width, 2) + Le(height, 2) + std::string("\xF3\0\0", 3);
}

// The span only points into text, so a temporary string may be passed only within the expression
// that uses the span.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

using Kind = HeaderFinding::Kind;

HeaderFinding Sized(int32_t width, int32_t height) {
  return {Kind::Size, {width, height}};
}

}  // namespace

// JPEG sizes are those of the upright picture: orientations 5, 6 and 8 swap the frame's sides,
// while 3 keeps them. A negative BMP height means rows stored top-down, so -700 gives 700.
TEST(PictureHeader, SizesOfEachKind) {
  const struct {
    const char* name;
    std::string bytes;
    HeaderFinding found;
  } cases[] = {
      {"baseline JPEG after JFIF and tables",
       kStart + kJfif + kTables + Frame(0xC0, 6000, 4000) + kScan, Sized(6000, 4000)},
      {"progressive JPEG", kStart + Frame(0xC2, 640, 480) + kScan, Sized(640, 480)},
      {"lossless JPEG, the largest sides", kStart + Frame(0xC3, 65535, 65535), Sized(65535, 65535)},
      {"fill bytes before the frame", kStart + "\xFF\xFF" + Frame(0xC1, 3, 2), Sized(3, 2)},
      {"a quarter turn swaps the sides", kStart + Exif(6) + Frame(0xC0, 4000, 3000) + kScan,
       Sized(3000, 4000)},
      {"so does a mirrored quarter turn", kStart + Exif(5) + Frame(0xC0, 400, 300),
       Sized(300, 400)},
      {"a half turn keeps them", kStart + Exif(3) + Frame(0xC0, 400, 300), Sized(400, 300)},
      {"the orientation of the Exif segment after JFIF",
       kStart + kJfif + Exif(8) + Frame(0xC0, 40, 30), Sized(30, 40)},
      {"BMP, bottom-up", Bmp(InfoHeader(1920, 1080)), Sized(1920, 1080)},
      {"BMP, top-down", Bmp(InfoHeader(300, -700)), Sized(300, 700)},
      {"BMP of version 5", Bmp(InfoHeader(5, 9, 124)), Sized(5, 9)},
      {"OS/2 core BMP", Bmp(Le(12, 4) + Le(13, 2) + Le(7, 2) + Le(1, 2) + Le(8, 2)), Sized(13, 7)},
      {"PNG", Png(480, 640), Sized(480, 640)},
      {"GIF 89a", Gif("GIF89a", 200, 100), Sized(200, 100)},
      {"GIF 87a", Gif("GIF87a", 1, 2), Sized(1, 2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SizeFromHead(Bytes(c.bytes)), c.found) << c.name;
  }
}

// Headers that do not tell a size leave it to the decoder; nothing is guessed.
TEST(PictureHeader, UnknownWhereTheHeaderDoesNotTell) {
  // Some cases sit right at a limit. The BMP cut to 24 bytes ends halfway through its height at
  // offsets 22 to 25, and the PNG cut to 20 bytes has its width but no height. The height
  // INT32_MIN has no positive counterpart in 32 bits.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"TIFF", "II*" + std::string(13, '\0')},
      {"text", "these are notes, not a picture"},
      {"a JPEG whose frame's height comes later (DNL)", kStart + Frame(0xC0, 640, 0)},
      {"a JPEG scan before any frame", kStart + kScan + Frame(0xC0, 1, 1)},
      {"a JPEG segment too short for a frame", kStart + Segment(0xC0, "\x08\x01")},
      {"a JPEG with bytes between segments", kStart + "x" + Frame(0xC0, 1, 1)},
      {"a JPEG segment whose length is 1",
       kStart + std::string("\xFF\xE0\x00\x01", 4) + Frame(0xC0, 1, 1)},
      {"a BMP of no width", Bmp(InfoHeader(0, 10))},
      {"a BMP of negative width", Bmp(InfoHeader(-4, 10))},
      {"a BMP of the most negative height", Bmp(InfoHeader(4, INT32_MIN))},
      {"a BMP of an unknown header", Bmp(Le(8, 4) + Le(4, 4) + Le(4, 4))},
      {"a BMP cut in its header", Bmp(InfoHeader(4, 4)).substr(0, 24)},
      {"a PNG whose first chunk is not IHDR", Png(4, 4).replace(12, 4, "IDAT")},
      {"a PNG wider than 2^31 - 1", Png(0x80000000u, 4)},
      {"a PNG cut in its IHDR", Png(4, 4).substr(0, 20)},
      {"a GIF of no height", Gif("GIF89a", 10, 0)},
      {"a GIF of another version", Gif("GIF88a", 10, 10)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SizeFromHead(Bytes(c.bytes)).What, Kind::Unknown) << c.name;
  }
}

// A JPEG whose frame header lies past the head: its segments are stepped over,
// and the read goes on at the next marker with the orientation met.
TEST(PictureHeader, AJpegReadsOnPastLargeSegments) {
  // 60000 bytes and the two of the length field still fit the 16-bit segment length.
  const std::string preview = Segment(0xE2, std::string(60000, 'p'));
  const std::string file = kStart + Exif(6) + preview + preview + Frame(0xC0, 4000, 3000) + kScan;
  const size_t frameAt = file.find(Frame(0xC0, 4000, 3000));
  // The first two heads end inside the first preview. The last two end inside the frame header,
  // after one byte of its length and after one byte of its width.
  for (const size_t head : {size_t{16384}, size_t{60000}, frameAt + 3, frameAt + 8}) {
    SCOPED_TRACE(head);
    const HeaderFinding first = SizeFromHead(Bytes(file.substr(0, head)));
    ASSERT_EQ(first.What, Kind::ReadOn);
    EXPECT_EQ(first.Orientation, 6);
    // A place beyond the frame's marker would make the next read miss the frame.
    ASSERT_LE(first.At, frameAt);
    HeaderFinding next = first;
    // Each read takes what a head holds from the marker asked for.
    for (int reads = 0; next.What == Kind::ReadOn && reads < 4; ++reads) {
      // The offset is passed in so that the next At again counts from the start of the file. The
      // orientation goes along because the Exif segment lies before the bytes read now.
      next = JpegSizeFrom(Bytes(file.substr(next.At, 16384)), next.At, next.Orientation);
    }
    EXPECT_EQ(next, Sized(3000, 4000));
  }
}

// Bytes of every kind, damaged at random, give a size, a read on within the
// bytes' reach, or Unknown, and read nothing outside them.
TEST(PictureHeader, DamagedHeadsAreHarmless) {
  const std::string sound[] = {kStart + Exif(6) + kTables + Frame(0xC0, 30, 20),
                               Bmp(InfoHeader(30, 20)), Png(30, 20), Gif("GIF89a", 30, 20)};
  // A fixed seed gives the same damage on every run, so a failure can be repeated.
  std::mt19937 random(11);
  for (int run = 0; run < 20000; ++run) {
    std::string bytes = sound[static_cast<size_t>(run) % 4];
    // The new length is anything from 0 to the full length, both included.
    bytes.resize(random() % (bytes.size() + 1));
    // Up to three bytes are overwritten. The check for empty also keeps the remainder below from
    // dividing by zero.
    for (int flips = static_cast<int>(random() % 4); flips > 0 && !bytes.empty(); --flips) {
      bytes[random() % bytes.size()] = static_cast<char>(random());
    }
    const HeaderFinding found = SizeFromHead(Bytes(bytes));
    // Damage may change the numbers, so a size need not be 30 by 20, but both sides must be
    // positive.
    if (found.What == Kind::Size) {
      EXPECT_GT(found.Size.Width, 0);
      EXPECT_GT(found.Size.Height, 0);
    }
  }
}
