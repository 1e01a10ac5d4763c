// The bitmap pass: what it asks of the picture, in what order, and the file it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BitmapPass.h"
#include "EdgeSampling.h"
#include "LetterboxPlan.h"
#include "PixelPrint.h"
#include "TilePlan.h"

namespace {

int32_t ColourAt(int32_t x, int32_t y) {
  return static_cast<int32_t>(
      (static_cast<uint32_t>(x) * 40503u + static_cast<uint32_t>(y) * 9973u) % 16777216u);
}

// A picture in memory whose every request is recorded; ColourAt gives the
// picture as shown, so mirrored rows hold it mirrored as read. Four-byte pixels
// carry a fourth byte that must be dropped.
class MemoryPicture final : public RowSource {
 public:
  MemoryPicture(int32_t width, int32_t height, int32_t pixelBytes, Mirroring mirrored = {})
      : width_(width), height_(height), pixelBytes_(pixelBytes), mirrored_(mirrored) {}
  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  Mirroring Mirrored() const override { return mirrored_; }
  int32_t PixelBytes() const override { return pixelBytes_; }
  void ReadRows(const PixelRect& rect, uint32_t stride, uint8_t* dest) const override {
    requests.push_back(rect);
    EXPECT_TRUE(rect.X >= 0 && rect.Y >= 0 && rect.X + rect.Width <= width_ &&
                rect.Y + rect.Height <= height_);
    EXPECT_EQ(stride, static_cast<uint32_t>(rect.Width * pixelBytes_));
    for (int32_t y = 0; y < rect.Height; ++y) {
      uint8_t* p = dest + static_cast<size_t>(y) * stride;
      for (int32_t x = 0; x < rect.Width; ++x, p += pixelBytes_) {
        const int32_t readX = rect.X + x, readY = rect.Y + y;
        const int32_t c = ColourAt(mirrored_.Columns ? width_ - 1 - readX : readX,
                                   mirrored_.Rows ? height_ - 1 - readY : readY);
        p[0] = static_cast<uint8_t>(c >> 16);
        p[1] = static_cast<uint8_t>(c >> 8);
        p[2] = static_cast<uint8_t>(c);
        if (pixelBytes_ == 4) p[3] = 0xEE;
      }
    }
  }
  mutable std::vector<PixelRect> requests;

 private:
  int32_t width_, height_, pixelBytes_;
  Mirroring mirrored_;
};

// A file in memory that counts the writes of each byte.
class MemoryFile final : public ByteSink {
 public:
  explicit MemoryFile(uint32_t size) : bytes(size), writes(size) {}
  void WriteAt(uint32_t offset, const uint8_t* data, uint32_t size) override {
    ASSERT_LE(uint64_t{offset} + size, bytes.size());
    std::copy(data, data + size, bytes.begin() + offset);
    for (uint32_t i = offset; i < offset + size; ++i) ++writes[i];
  }
  std::vector<uint8_t> bytes;
  std::vector<int> writes;
};

void PutLe(std::vector<uint8_t>& file, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The bitmap worked out pixel by pixel: the headers of a 24-bit bottom-up BI_RGB
// bitmap, the back colour, each copy drawn over it, rows stored from the bottom
// up and padded with zeros to a multiple of four bytes.
std::vector<uint8_t> ExpectedFile(const BitmapJob& job, int32_t back) {
  std::vector<int32_t> canvas(static_cast<size_t>(job.Width) * job.Height, back);
  for (const PixelCopy& c : job.Copies) {
    for (int32_t j = 0; j < c.Source.Height; ++j) {
      for (int32_t i = 0; i < c.Source.Width; ++i) {
        canvas[static_cast<size_t>(c.DestY + j) * job.Width + c.DestX + i] =
            ColourAt(c.Source.X + i, c.Source.Y + j);
      }
    }
  }
  size_t stride = static_cast<size_t>(job.Width) * 3;
  while (stride % 4 != 0) ++stride;
  const size_t image = stride * static_cast<size_t>(job.Height);
  std::vector<uint8_t> file(54 + image);
  file[0] = 'B';
  file[1] = 'M';
  PutLe(file, 2, static_cast<uint32_t>(file.size()));
  PutLe(file, 10, 54);
  PutLe(file, 14, 40);
  PutLe(file, 18, static_cast<uint32_t>(job.Width));
  PutLe(file, 22, static_cast<uint32_t>(job.Height));
  file[26] = 1;   // planes
  file[28] = 24;  // bits per pixel
  PutLe(file, 34, static_cast<uint32_t>(image));
  PutLe(file, 38, 2835);
  PutLe(file, 42, 2835);
  for (int32_t y = 0; y < job.Height; ++y) {
    uint8_t* row = file.data() + 54 + static_cast<size_t>(job.Height - 1 - y) * stride;
    for (int32_t x = 0; x < job.Width; ++x) {
      const int32_t c = canvas[static_cast<size_t>(y) * job.Width + x];
      row[3 * x] = static_cast<uint8_t>(c >> 16);
      row[3 * x + 1] = static_cast<uint8_t>(c >> 8);
      row[3 * x + 2] = static_cast<uint8_t>(c);
    }
  }
  return file;
}

std::vector<PixelCopy> Whole(int32_t w, int32_t h, int32_t x = 0, int32_t y = 0) {
  return {{{0, 0, w, h}, x, y}};
}

struct Case {
  const char* name;
  int32_t w, h;  // the picture
  BitmapJob job;
  uint32_t bandBytes;
};

std::vector<Case> Cases() {
  const TilePlan shifted = *PlanTileCenter(10, 7, 25, 16);
  const TilePlan cropped = *PlanTileCenter(30, 20, 25, 16);
  const TilePlan mixed = *PlanTileCenter(9, 40, 25, 16);  // shifted across, cropped down
  const LetterboxPlan tall = *PlanStretchAspect(5, 9, 16, 9);
  const LetterboxPlan wide = *PlanStretchAspect(13, 3, 4, 3);
  return {
      {"as loaded, odd width", 7, 5, {7, 5, Whole(7, 5), 0, {}}, 64},
      {"as loaded, edges of mode 0",
       3,
       40,
       {3, 40, Whole(3, 40), 0, EdgeSamplePoints(0, 3, 40, 25, 16)},
       50},
      {"tile shifted both ways",
       10,
       7,
       {shifted.X.Size, shifted.Y.Size, shifted.Copies, 0, {}},
       40},
      {"tile cropped both ways",
       30,
       20,
       {cropped.X.Size, cropped.Y.Size, cropped.Copies, 0, {}},
       200},
      // The side columns are sampled on rows that the cropped tile never shows.
      {"tile with edges outside it",
       9,
       40,
       {mixed.X.Size, mixed.Y.Size, mixed.Copies, 0, EdgeSamplePoints(1, 9, 40, 25, 16)},
       60},
      {"letterbox, side bars of the edge colour",
       5,
       9,
       {tall.Width, tall.Height, Whole(5, 9, tall.X, tall.Y), EdgeSamplePoints(2, 5, 9, 16, 9),
        EdgeSamplePoints(2, 5, 9, 16, 9)},
       30},
      {"letterbox, bars above and below",
       13,
       3,
       {wide.Width, wide.Height, Whole(13, 3, wide.X, wide.Y), 0x123456, {}},
       80},
      {"nothing drawn", 4, 4, {6, 5, {}, 0xABCDEF, {}}, 64},
  };
}

// Mirrored rows or columns, as a mirrored or half-turned photo is read.
const Mirroring kMirrorings[] = {{false, false}, {true, false}, {false, true}, {true, true}};

TEST(WriteBitmap, ReadsEachRowOnceTopDownAndWritesEveryByteOfTheBitmap) {
  for (const Case& c : Cases()) {
    for (const auto& [pixelBytes, mirrored] :
         std::vector<std::pair<int32_t, Mirroring>>{{3, kMirrorings[0]},
                                                    {4, kMirrorings[0]},
                                                    {3, kMirrorings[1]},
                                                    {4, kMirrorings[2]},
                                                    {3, kMirrorings[3]},
                                                    {4, kMirrorings[3]}}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(pixelBytes) + " bytes a pixel" +
                   (mirrored.Columns ? ", columns mirrored" : "") +
                   (mirrored.Rows ? ", rows mirrored" : ""));
      const MemoryPicture picture(c.w, c.h, pixelBytes, mirrored);
      const BmpLayout layout = *PlanBmp(c.job.Width, c.job.Height);
      MemoryFile file(layout.FileSize);
      const std::vector<int32_t> readings = WriteBitmap(c.job, layout, picture, file, c.bandBytes);

      // Forward only, one band per request, no row twice.
      for (size_t i = 0; i < picture.requests.size(); ++i) {
        const PixelRect& r = picture.requests[i];
        EXPECT_TRUE(r.Height == 1 ||
                    uint64_t{static_cast<uint32_t>(r.Width * pixelBytes)} * r.Height <= c.bandBytes)
            << ::testing::PrintToString(picture.requests);
        if (i > 0) {
          const PixelRect& before = picture.requests[i - 1];
          EXPECT_GE(r.Y, before.Y + before.Height) << ::testing::PrintToString(picture.requests);
        }
      }
      std::vector<int32_t> expectedReadings;
      for (const SamplePoint& p : c.job.Samples) expectedReadings.push_back(ColourAt(p.X, p.Y));
      EXPECT_EQ(readings, expectedReadings);

      int32_t back = 0;
      if (const auto* points = std::get_if<std::vector<SamplePoint>>(&c.job.Back)) {
        std::vector<int32_t> colours;
        for (const SamplePoint& p : *points) colours.push_back(ColourAt(p.X, p.Y));
        back = AverageEdgeColor(colours);
      } else {
        back = std::get<int32_t>(c.job.Back);
      }
      EXPECT_TRUE(file.bytes == ExpectedFile(c.job, back));
      EXPECT_EQ(std::count(file.writes.begin(), file.writes.end(), 0), 0) << "bytes never written";
    }
  }
}

TEST(WriteBitmap, AsksForBandsOfRowsInThisOrder) {
  const struct {
    const char* name;
    int32_t w, h;
    BitmapJob job;
    uint32_t bandBytes;
    std::vector<PixelRect> requests;
  } cases[] = {
      // 3 rows of 4 BGR pixels to a band.
      {"whole picture",
       4,
       10,
       {4, 10, Whole(4, 10), 0, {}},
       36,
       {{0, 0, 4, 3}, {0, 3, 4, 3}, {0, 6, 4, 3}, {0, 9, 4, 1}}},
      // A tile's lower copies start higher in the picture than its upper ones.
      {"tile", 10, 7, {10, 7, PlanTileCenter(10, 7, 25, 16)->Copies, 0, {}}, 1000, {{0, 0, 10, 7}}},
      // Rows only the samples need are read alone, between the copy's bands.
      {"samples around a copy",
       6,
       40,
       {6, 10, {{{1, 10, 4, 10}, 0, 0}}, 0, {{0, 0}, {5, 35}, {2, 12}}},
       72,
       {{0, 0, 6, 1}, {0, 10, 6, 4}, {0, 14, 6, 4}, {0, 18, 6, 2}, {0, 35, 6, 1}}},
      // A row wider than a band is still read whole, one row at a time.
      {"wide rows", 50, 2, {50, 2, Whole(50, 2), 0, {}}, 10, {{0, 0, 50, 1}, {0, 1, 50, 1}}},
  };
  for (const auto& c : cases) {
    const MemoryPicture picture(c.w, c.h, 3);
    const BmpLayout layout = *PlanBmp(c.job.Width, c.job.Height);
    MemoryFile file(layout.FileSize);
    WriteBitmap(c.job, layout, picture, file, c.bandBytes);
    EXPECT_EQ(picture.requests, c.requests) << c.name;
  }
}

}  // namespace
