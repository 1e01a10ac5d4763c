// The bitmap of several monitors, written monitor by monitor at their parts' offsets.
#include "ScreenBitmap.h"

#include <algorithm>
#include <cstring>

// Copies one monitor's bitmap, arriving as a stream of file bytes, into the places its pieces take
// in a larger bottom-up bitmap. WriteAt cuts the stream into rows, WriteRowPart clips each to the
// pieces, and RowInBand supplies the target row from bands of rows held in memory. A band is read
// from the file before it is changed, so bytes outside the pieces survive. Changes reach the file
// only when a band gives up its place or at Flush, which must follow the last write.
PlacedSink::PlacedSink(ByteStore& file, const ScreensPlan& plan, const BmpLayout& layout,
                       int32_t width, int32_t height, const std::vector<PixelCopy>& pieces,
                       uint32_t bandBytes)
    : file_(file),
      plan_(plan),
      layout_(layout),
      height_(height),
      stride_((static_cast<uint32_t>(width) * 3 + 3) & ~3u),
      pieces_(pieces),
      bandRows_(static_cast<int32_t>(std::max(1u, bandBytes / layout.RowStride))) {}

// The pointer holds only until the next call, which may move the bands or reuse this one's bytes.
uint8_t* PlacedSink::RowInBand(int32_t row) {
  // Bands start at multiples of bandRows_: with 30 rows a band, row 75 lies in the one from 60.
  const int32_t first = row / bandRows_ * bandRows_;
  auto band = std::find_if(bands_.begin(), bands_.end(),
                           [first](const Band& b) { return b.First == first; });
  if (band == bands_.end()) {
    // One band for each piece lets pieces at different heights take turns without rereading;
    // beyond that the longest unused goes.
    if (bands_.size() >= std::max<size_t>(1, pieces_.size())) {
      band = std::min_element(bands_.begin(), bands_.end(),
                              [](const Band& a, const Band& b) { return a.LastUse < b.LastUse; });
      // Must come before First and Bytes change, as they say where the old rows belong.
      WriteBack(*band);
    } else {
      band = bands_.insert(bands_.end(), Band{});
    }
    band->First = first;
    const int32_t rows = std::min(bandRows_, plan_.Height - first);
    band->Bytes.resize(static_cast<size_t>(rows) * layout_.RowStride);
    file_.ReadAt(kBmpHeadersSize + static_cast<uint32_t>(first) * layout_.RowStride,
                 band->Bytes.data(), static_cast<uint32_t>(band->Bytes.size()));
  }
  band->LastUse = ++uses_;
  return band->Bytes.data() + static_cast<size_t>(row - first) * layout_.RowStride;
}

void PlacedSink::WriteBack(const Band& band) {
  file_.WriteAt(kBmpHeadersSize + static_cast<uint32_t>(band.First) * layout_.RowStride,
                band.Bytes.data(), static_cast<uint32_t>(band.Bytes.size()));
}

void PlacedSink::Flush() {
  for (const Band& band : bands_) WriteBack(band);
  bands_.clear();
}

void PlacedSink::WriteAt(uint32_t offset, const uint8_t* data, uint32_t size) {
  // The monitor's own headers have no place in the plan's bitmap.
  const uint64_t end = uint64_t{offset} + size;
  uint64_t at = std::max<uint64_t>(offset, kBmpHeadersSize);
  while (at < end) {
    const uint64_t inImage = at - kBmpHeadersSize;
    const auto row = static_cast<int32_t>(inImage / stride_);
    const auto column = static_cast<uint32_t>(inImage % stride_);
    const uint64_t rowEnd = std::min<uint64_t>(end, at - column + stride_);
    // Rows past the monitor's height are dropped; the rest are turned from bottom-up to top-down.
    if (row < height_) {
      const auto bytes = static_cast<uint32_t>(rowEnd - at);
      WriteRowPart(height_ - 1 - row, column, data + (at - offset), bytes);
    }
    at = rowEnd;
  }
}

// Bytes [firstByte, firstByte + size) of the monitor's row y, as the file
// orders them, padding included.
void PlacedSink::WriteRowPart(int32_t y, uint32_t firstByte, const uint8_t* data, uint32_t size) {
  const uint32_t planRowBytes = static_cast<uint32_t>(plan_.Width) * 3;
  for (const PixelCopy& piece : pieces_) {
    if (y < piece.Source.Y || y >= piece.Source.Y + piece.Source.Height) continue;
    const uint32_t pieceFirst = static_cast<uint32_t>(piece.Source.X) * 3;
    const uint32_t pieceEnd = pieceFirst + static_cast<uint32_t>(piece.Source.Width) * 3;
    const uint32_t first = std::max(firstByte, pieceFirst);
    const uint32_t last = std::min(firstByte + size, pieceEnd);
    // Also keeps the unsigned last - first from wrapping when the bytes miss the piece, as row
    // padding does.
    if (first >= last) continue;
    const int32_t planY = piece.DestY + (y - piece.Source.Y);
    uint8_t* row = RowInBand(plan_.Height - 1 - planY);
    const uint32_t planByte = static_cast<uint32_t>(piece.DestX) * 3 + (first - pieceFirst);
    std::memcpy(row + planByte, data + (first - firstByte), last - first);
    const uint32_t planEnd = planByte + (last - first);
    // A run ending at the plan's right edge also clears the row's padding.
    if (planEnd == planRowBytes) std::memset(row + planEnd, 0, layout_.RowStride - planRowBytes);
  }
}

void WriteUncovered(const ScreensPlan& plan, const BmpLayout& layout, ByteSink& file) {
  const auto headers = BmpHeaders(plan.Width, plan.Height, layout);
  file.WriteAt(0, headers.data(), static_cast<uint32_t>(headers.size()));
  BitmapJob covered{plan.Width, plan.Height, {}, 0, {}};
  // Pieces of all monitors go into one job, so that a single pass knows everything covered.
  for (const std::vector<PixelCopy>& pieces : plan.Pieces) {
    covered.Copies.insert(covered.Copies.end(), pieces.begin(), pieces.end());
  }
  WriteBackColor(covered, layout, 0, file);
}
