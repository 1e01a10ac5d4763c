// The Exif orientation of a JPEG's head, and the upright picture of each orientation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JpegBytes.h"
#include "Orientation.h"

namespace {

// An Exif body whose IFD0 holds a make and then the entry tag, of type and value.
std::string Exif(bool big, uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
  const auto put = [big](uint32_t v, int bytes) { return big ? Be(v, bytes) : Le(v, bytes); };
  std::string tiff = std::string(big ? "MM" : "II") + put(42, 2) + put(8, 4) + put(2, 2);
  tiff += put(0x010F, 2) + put(2, 2) + put(5, 4) + put(38, 4);
  tiff += put(tag, 2) + put(type, 2) + put(count, 4) + put(value, 2) + put(0, 2);
  tiff += put(0, 4) + std::string("Kivo", 5);
  return std::string("Exif\0\0", 6) + tiff;
}

const std::string kStart("\xFF\xD8", 2);
const std::string kJfif = Segment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
const std::string kScan = Segment(0xDA, std::string("\1\1\0\0\x3F\0", 6)) + "\x12\x34";

int32_t OrientationOf(const std::string& bytes) {
  return ExifOrientation(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

TEST(ExifOrientation, ReadsTheTagOfTheFirstExifSegment) {
  const std::string six = Segment(0xE1, Exif(false, 0x0112, 3, 1, 6));
  const std::string xmp = Segment(0xE1, std::string("http://ns.adobe.com/xap/1.0/\0<x/>", 34));
  const struct {
    const char* name;
    std::string bytes;
    int32_t orientation;
  } cases[] = {
      {"little-endian, right after the start", kStart + six + kScan, 6},
      {"big-endian", kStart + Segment(0xE1, Exif(true, 0x0112, 3, 1, 8)) + kScan, 8},
      {"after JFIF", kStart + kJfif + six + kScan, 6},
      {"after an APP1 that is not Exif", kStart + xmp + six + kScan, 6},
      {"fill bytes before the marker", kStart + "\xFF\xFF" + six, 6},
      {"only the first Exif segment counts",
       kStart + Segment(0xE1, Exif(false, 0x0110, 2, 4, 0)) + six, 1},
      {"no Exif segment", kStart + kJfif + kScan, 1},
      {"Exif only after the scan", kStart + kScan.substr(0, 10) + six, 1},
      {"not a JPEG", "\x89PNG\r\n\x1a\n" + six, 1},
      {"empty", "", 1},
      {"value 0", kStart + Segment(0xE1, Exif(false, 0x0112, 3, 1, 0)), 1},
      {"value 9", kStart + Segment(0xE1, Exif(true, 0x0112, 3, 1, 9)), 1},
      {"a LONG, not a SHORT", kStart + Segment(0xE1, Exif(false, 0x0112, 4, 1, 6)), 1},
      {"two values", kStart + Segment(0xE1, Exif(false, 0x0112, 3, 2, 6)), 1},
      {"head cut inside IFD0", (kStart + six).substr(0, 4 + 4 + 6 + 8 + 2 + 12 + 6), 1},
      {"segment length past the head", kStart + "\xFF\xE1\xFF\xFF" + "Exif", 1},
      {"length below two", kStart + "\xFF\xE0\x00\x01" + six, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(OrientationOf(c.bytes), c.orientation) << c.name;
  for (int32_t value = 1; value <= 8; ++value) {
    for (const bool big : {false, true}) {
      const std::string bytes =
          kStart + Segment(0xE1, Exif(big, 0x0112, 3, 1, static_cast<uint32_t>(value))) + kScan;
      EXPECT_EQ(OrientationOf(bytes), value) << (big ? "MM " : "II ") << value;
    }
  }
}

TEST(ExifOrientation, IfdZeroIsReadWithinItsSegmentOnly) {
  // IFD0 claims 0xFFFF entries, and the bytes after the segment hold an orientation
  // entry where its fourth would be (TIFF offset 46; the segment's TIFF data ends at 43).
  std::string exif = Exif(false, 0x0113, 3, 1, 6);
  exif[6 + 8] = '\xFF';
  exif[6 + 9] = '\xFF';
  const std::string after = std::string(3, '\0') + Le(0x0112, 2) + Le(3, 2) + Le(1, 4) + Le(6, 4);
  EXPECT_EQ(OrientationOf(kStart + Segment(0xE1, exif) + after), 1);
  std::string farOffset = Exif(true, 0x0112, 3, 1, 6);
  farOffset[6 + 4] = '\x7F';  // IFD0 far beyond the segment
  EXPECT_EQ(OrientationOf(kStart + Segment(0xE1, farOffset)), 1);
}

// The stored frame  a b c  as each orientation shows it, by the Exif definition
//                   d e f  of where the stored 0th row and 0th column belong.
TEST(StoredRow, EachOrientationShowsTheStoredFrameUpright) {
  const std::vector<std::string> stored{"abc", "def"};
  const struct {
    int32_t orientation;
    std::vector<std::string> shown;
  } cases[] = {
      {1, {"abc", "def"}},     {2, {"cba", "fed"}},     {3, {"fed", "cba"}},
      {4, {"def", "abc"}},     {5, {"ad", "be", "cf"}}, {6, {"da", "eb", "fc"}},
      {7, {"fc", "eb", "da"}}, {8, {"cf", "be", "ad"}}, {0, {"abc", "def"}},
      {9, {"abc", "def"}},
  };
  for (const auto& c : cases) {
    const Turn turn = TurnOf(c.orientation);
    const int32_t w = turn.Transpose ? 2 : 3, h = turn.Transpose ? 3 : 2;
    std::vector<std::string> shown;
    for (int32_t y = 0; y < h; ++y) {
      std::string row;
      // Rows started from each column, so a run's start is checked everywhere.
      for (int32_t x = 0; x < w; ++x) {
        const StoredRun run = StoredRow(turn, w, h, x, y);
        if (x == 0) {
          for (int32_t i = 0; i < w; ++i) row += stored[run.Y + i * run.DY][run.X + i * run.DX];
        } else {
          EXPECT_EQ(stored[run.Y][run.X], row[x]) << c.orientation << " at " << x << ',' << y;
        }
      }
      shown.push_back(row);
    }
    EXPECT_EQ(shown, c.shown) << "orientation " << c.orientation;
  }
}

}  // namespace
