// Writes gathered into bands: the file comes out byte for byte as written
// piece by piece, in a few calls to it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "BandedStore.h"
#include "EdgeSampling.h"
#include "MemoryPicture.h"
#include "ScreenPlan.h"
#include "WpConfig.h"

namespace {

// A file in memory that counts the calls made to it.
class CountedFile final : public ByteStore {
 public:
  explicit CountedFile(uint32_t size) : bytes(size) {}
  void WriteAt(uint32_t offset, const uint8_t* data, uint32_t size) override {
    ASSERT_LE(uint64_t{offset} + size, bytes.size());
    std::copy(data, data + size, bytes.begin() + offset);
    ++writes;
  }
  void ReadAt(uint32_t offset, uint8_t* data, uint32_t size) override {
    ASSERT_LE(uint64_t{offset} + size, bytes.size());
    std::copy(bytes.begin() + offset, bytes.begin() + offset + size, data);
    ++reads;
  }
  std::vector<uint8_t> bytes;
  int writes = 0, reads = 0;
};

int32_t Diagonals(int32_t x, int32_t y) {
  return (x * 7 + y * 13) * 0x010305 & 0xFFFFFF;
}

// Keep proportions on one screen, as the runner writes it: the picture scaled to
// fit, with bars of a known colour or of the edges' colour, learnt on the way.
TEST(BandedStore, KeepProportionsIsWrittenAsBeforeInAFewWholeBands) {
  const struct {
    const char* what;
    int32_t w, h, screenW, screenH;
  } cases[] = {
      {"a 4:3 photo on 1366 x 768: bars at the sides", 4032, 3024, 1366, 768},
      {"a portrait photo on 1920 x 1080", 3024, 4032, 1920, 1080},
      {"a portrait photo on 1024 x 768", 3024, 4032, 1024, 768},
      {"a panorama: bars above and below", 12000, 1500, 1920, 1080},
      {"the screen's proportions: no bars", 3840, 2160, 1920, 1080},
      {"a column of bar, odd sizes", 1023, 770, 1021, 767},
  };
  for (const auto& c : cases) {
    const ScreenPlan plan = *ScaledToScreen(wpStretchAspect, c.w, c.h, c.screenW, c.screenH);
    const Source picture(plan.ScaledWidth, plan.ScaledHeight, Diagonals, 4);
    const BmpLayout layout = *PlanBmp(plan.Width, plan.Height);
    const std::vector<BitmapJob::BackFill> backs = {
        0x123456,
        EdgeSamplePoints(wpStretch, plan.ScaledWidth, plan.ScaledHeight, c.screenW, c.screenH)};
    for (const BitmapJob::BackFill& back : backs) {
      for (const uint32_t bandBytes : {kGatheredBandBytes, 3 * layout.RowStride}) {
        SCOPED_TRACE(std::string(c.what) + (back.index() == 0 ? ", a set colour" : ", edges") +
                     ", bands of " + std::to_string(bandBytes));
        const BitmapJob job{plan.Width, plan.Height, {plan.Shown}, back, {}};
        CountedFile direct(layout.FileSize), file(layout.FileSize);
        WriteBitmap(job, layout, picture, direct);
        BandedStore banded(file, layout, bandBytes);
        WriteBitmap(job, layout, picture, banded);
        banded.Flush();
        EXPECT_TRUE(file.bytes == direct.bytes);
        // The headers, then each band written by the picture's pass and by the
        // bars' at most, and read only for the bars.
        const uint32_t rows = bandBytes / layout.RowStride;
        const int bands = static_cast<int>((plan.Height + rows - 1) / rows);
        EXPECT_LE(file.writes, 2 * bands + 1) << "before: " << direct.writes;
        EXPECT_LE(file.reads, bands);
      }
    }
  }
}

// Writes and reads of every size at random places, some across bands, some
// over a whole one: each read and the file at the end are what
// they are without the bands.
TEST(BandedStore, ReadsAndTheFileSeeEveryWriteInItsOrder) {
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    const BmpLayout layout =
        *PlanBmp(1 + static_cast<int32_t>(random() % 40), 1 + static_cast<int32_t>(random() % 40));
    const uint32_t size = layout.FileSize, bandBytes = random() % 700;
    CountedFile plain(size), file(size);
    BandedStore banded(file, layout, bandBytes);
    std::vector<uint8_t> data(size), seen(size), expected(size);
    for (int step = 0; step < 60; ++step) {
      const uint32_t offset = random() % size;
      const uint32_t length = 1 + random() % std::min(size - offset, 3 * layout.RowStride);
      if (random() % 4 == 0) {
        banded.ReadAt(offset, seen.data(), length);
        plain.ReadAt(offset, expected.data(), length);
        ASSERT_TRUE(std::equal(seen.begin(), seen.begin() + length, expected.begin()))
            << "round " << round << ", step " << step;
        continue;
      }
      for (uint32_t i = 0; i < length; ++i) data[i] = static_cast<uint8_t>(random());
      banded.WriteAt(offset, data.data(), length);
      plain.WriteAt(offset, data.data(), length);
    }
    banded.Flush();
    ASSERT_TRUE(file.bytes == plain.bytes) << "round " << round;
  }
}

}  // namespace
