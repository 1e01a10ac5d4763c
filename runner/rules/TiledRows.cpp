// The repeated cell of the tiled modes, composed in memory.
#include "TiledRows.h"

#include <algorithm>
#include <cstring>

namespace {

// Composes one cell as a BMP file in memory, then answers row requests by repeating it. The
// constructor has WriteBitmap fill the buffer through a sink that copies bytes to their file
// offsets. ReadRows wraps both coordinates by the cell's size and reads only that buffer, so the
// picture is not needed after construction.
class MemoryFile final : public ByteSink {
 public:
  explicit MemoryFile(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  void WriteAt(uint32_t offset, const uint8_t* data, uint32_t size) override {
    std::memcpy(bytes_.data() + offset, data, size);
  }

 private:
  std::vector<uint8_t>& bytes_;
};

}  // namespace

TiledRows::TiledRows(const RowSource& picture, int32_t cellW, int32_t cellH,
                     const std::vector<PixelCopy>& cell, const std::vector<SamplePoint>& samples,
                     int32_t width, int32_t height)
    : cellW_(cellW), cellH_(cellH), width_(width), height_(height) {
  // The cell is at most the screen's size, which a bitmap holds.
  const BmpLayout layout = PlanBmp(cellW, cellH).value();
  stride_ = layout.RowStride;
  // The buffer needs its full size before WriteBitmap runs, since the sink never grows it.
  cell_.resize(layout.FileSize);
  MemoryFile file(cell_);
  readings_ = WriteBitmap({cellW, cellH, cell, 0, samples}, layout, picture, file);
}

void TiledRows::ReadRows(const PixelRect& rect, uint32_t stride, uint8_t* dest) const {
  for (int32_t y = rect.Y; y < rect.Y + rect.Height; ++y) {
    const int32_t cellRow = cellH_ - 1 - y % cellH_;  // the file's rows are bottom-up
    const uint8_t* row = cell_.data() + kBmpHeadersSize + static_cast<size_t>(cellRow) * stride_;
    uint8_t* out = dest + static_cast<size_t>(y - rect.Y) * stride;
    for (int32_t x = rect.X; x < rect.X + rect.Width;) {
      const int32_t from = x % cellW_;
      // A run stops at the cell's or the rectangle's edge: with cellW_ 100, X 250 and Width 200 it
      // copies 50, 100 and 50 pixels.
      const int32_t run = std::min(cellW_ - from, rect.X + rect.Width - x);
      std::memcpy(out, row + static_cast<size_t>(from) * 3, static_cast<size_t>(run) * 3);
      out += static_cast<size_t>(run) * 3;
      x += run;
    }
  }
}
