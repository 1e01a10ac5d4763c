// The top-down pass that writes a canvas of picture copies as a BMP file.
#include "BitmapPass.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>

namespace {

// Where canvas row y starts in the file, whose rows are bottom-up.
uint32_t CanvasRowOffset(const BitmapJob& job, const BmpLayout& layout, int32_t y) {
  return kBmpHeadersSize + static_cast<uint32_t>(job.Height - 1 - y) * layout.RowStride;
}

struct Span {
  int32_t First;
  int32_t End;  // one past the last
};

// The picture rows that the copies and the points need, top first, overlaps merged.
std::vector<Span> RowsToRead(const std::vector<PixelCopy>& copies,
                             const std::vector<SamplePoint>& points) {
  std::vector<Span> spans;
  for (const PixelCopy& c : copies) spans.push_back({c.Source.Y, c.Source.Y + c.Source.Height});
  for (const SamplePoint& p : points) spans.push_back({p.Y, p.Y + 1});
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.First < b.First; });
  std::vector<Span> merged;
  for (const Span& s : spans) {
    if (!merged.empty() && s.First <= merged.back().End) {
      merged.back().End = std::max(merged.back().End, s.End);
    } else {
      merged.push_back(s);
    }
  }
  return merged;
}

// The picture columns that the copies and the points need; empty when none.
Span ColumnsToRead(const std::vector<PixelCopy>& copies, const std::vector<SamplePoint>& points) {
  Span columns{INT32_MAX, INT32_MIN};
  for (const PixelCopy& c : copies) {
    columns.First = std::min(columns.First, c.Source.X);
    columns.End = std::max(columns.End, c.Source.X + c.Source.Width);
  }
  for (const SamplePoint& p : points) {
    columns.First = std::min(columns.First, p.X);
    columns.End = std::max(columns.End, p.X + 1);
  }
  return columns;
}

// A band of picture rows as read: rows [Top, Top + Rows) from column Left on.
struct Band {
  const uint8_t* Data;
  uint32_t Stride;
  int32_t PixelBytes;
  int32_t Left;
  int32_t Top;
  int32_t Rows;
  const uint8_t* At(int32_t x, int32_t y) const {
    return Data + static_cast<size_t>(y - Top) * Stride +
           static_cast<size_t>(x - Left) * static_cast<size_t>(PixelBytes);
  }
};

// Packs count pixels of the band's format into BGR, dropping any fourth byte,
// in the order read or reversed.
void PackBgr(const uint8_t* from, int32_t pixelBytes, int32_t count, bool reverse, uint8_t* to) {
  if (pixelBytes == 3 && !reverse) {
    std::memcpy(to, from, static_cast<size_t>(count) * 3);
    return;
  }
  const std::ptrdiff_t step = reverse ? -3 : 3;
  if (reverse) to += static_cast<size_t>(count - 1) * 3;
  for (int32_t i = 0; i < count; ++i, from += pixelBytes, to += step) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
  }
}

// A copy of the picture as shown, in the coordinates of its rows as read.
PixelCopy AsRead(const PixelCopy& c, Mirroring m, int32_t w, int32_t h) {
  PixelCopy read = c;
  if (m.Columns) read.Source.X = w - c.Source.X - c.Source.Width;
  if (m.Rows) read.Source.Y = h - c.Source.Y - c.Source.Height;
  return read;
}

int32_t RowsPerBand(uint32_t bandBytes, uint32_t stride) {
  return static_cast<int32_t>(std::clamp(bandBytes / stride, 1u, uint32_t{INT32_MAX}));
}

class Pass {
 public:
  Pass(const BitmapJob& job, const BmpLayout& layout, Mirroring mirrored, ByteSink& file,
       uint32_t bandBytes)
      : job_(job),
        layout_(layout),
        mirrored_(mirrored),
        file_(file),
        bandBytes_(bandBytes),
        padding_(layout.RowStride - static_cast<uint32_t>(job.Width) * 3) {}

  // Reads the picture once, top down, putting the copies' rows in place; returns
  // the colours at points. Copies and points are in the coordinates as read.
  std::vector<int32_t> ReadPicture(const RowSource& picture, const std::vector<PixelCopy>& copies,
                                   const std::vector<SamplePoint>& points);

 private:
  uint32_t RowOffset(int32_t y) const { return CanvasRowOffset(job_, layout_, y); }
  // The canvas row that shows row y as read of copy c.
  int32_t DestRow(const PixelCopy& c, int32_t y) const {
    return mirrored_.Rows ? c.DestY + (c.Source.Y + c.Source.Height - 1 - y)
                          : c.DestY + (y - c.Source.Y);
  }
  void PlaceCopies(const std::vector<PixelCopy>& copies, const Band& band);

  const BitmapJob& job_;
  const BmpLayout& layout_;
  Mirroring mirrored_;
  ByteSink& file_;
  uint32_t bandBytes_;
  uint32_t padding_;          // bytes after each row's pixels, always zero
  std::vector<uint8_t> out_;  // rows in file order, their padding zero
};

std::vector<int32_t> Pass::ReadPicture(const RowSource& picture,
                                       const std::vector<PixelCopy>& copies,
                                       const std::vector<SamplePoint>& points) {
  std::vector<int32_t> readings(points.size());
  const Span columns = ColumnsToRead(copies, points);
  if (columns.First >= columns.End) return readings;
  const int32_t width = columns.End - columns.First;
  const int32_t pixelBytes = picture.PixelBytes();
  // The picture guarantees that a row of its pixels fits the 32-bit stride.
  const uint32_t stride = static_cast<uint32_t>(width) * static_cast<uint32_t>(pixelBytes);
  // A band holds no more rows than one span needs, so a small picture takes a small buffer.
  const std::vector<Span> spans = RowsToRead(copies, points);
  int32_t tallest = 1;
  for (const Span& span : spans) tallest = std::max(tallest, span.End - span.First);
  const int32_t bandRows = std::min(RowsPerBand(bandBytes_, stride), tallest);
  std::vector<uint8_t> data(static_cast<size_t>(bandRows) * stride);
  for (const Span& span : spans) {
    for (int32_t top = span.First; top < span.End; top += bandRows) {
      const int32_t rows = std::min(bandRows, span.End - top);
      picture.ReadRows({columns.First, top, width, rows}, stride, data.data());
      const Band band{data.data(), stride, pixelBytes, columns.First, top, rows};
      for (size_t i = 0; i < points.size(); ++i) {
        const SamplePoint p = points[i];
        if (p.Y < top || p.Y >= top + rows) continue;
        const uint8_t* bgr = band.At(p.X, p.Y);
        readings[i] = bgr[2] + bgr[1] * 256 + bgr[0] * 65536;
      }
      PlaceCopies(copies, band);
    }
  }
  return readings;
}

void Pass::PlaceCopies(const std::vector<PixelCopy>& copies, const Band& band) {
  const bool reverse = mirrored_.Columns;
  for (const PixelCopy& c : copies) {
    const int32_t first = std::max(c.Source.Y, band.Top);
    const int32_t end = std::min(c.Source.Y + c.Source.Height, band.Top + band.Rows);
    if (first >= end) continue;
    const int32_t rows = end - first;
    const uint32_t bytes = static_cast<uint32_t>(c.Source.Width) * 3;
    if (c.DestX == 0 && c.Source.Width == job_.Width) {
      // Whole rows lie back to back in the file, the lowest first: one write.
      const int32_t lowest = std::max(DestRow(c, first), DestRow(c, end - 1));
      const size_t size = static_cast<size_t>(rows) * layout_.RowStride;
      if (out_.size() < size) out_.resize(size);
      for (int32_t y = first; y < end; ++y) {
        PackBgr(band.At(c.Source.X, y), band.PixelBytes, c.Source.Width, reverse,
                out_.data() + static_cast<size_t>(lowest - DestRow(c, y)) * layout_.RowStride);
      }
      file_.WriteAt(RowOffset(lowest), out_.data(), static_cast<uint32_t>(size));
      continue;
    }
    // A copy that ends at the canvas's right edge carries the row's padding.
    const uint32_t padding = c.DestX + c.Source.Width == job_.Width ? padding_ : 0;
    if (out_.size() < bytes + padding) out_.resize(bytes + padding);
    std::memset(out_.data() + bytes, 0, padding);
    for (int32_t y = first; y < end; ++y) {
      PackBgr(band.At(c.Source.X, y), band.PixelBytes, c.Source.Width, reverse, out_.data());
      file_.WriteAt(RowOffset(DestRow(c, y)) + static_cast<uint32_t>(c.DestX) * 3, out_.data(),
                    bytes + padding);
    }
  }
}

// What the copies of a job leave of its canvas, written in one colour.
class BackPass {
 public:
  BackPass(const BitmapJob& job, const BmpLayout& layout, ByteSink& file, uint32_t bandBytes)
      : job_(job),
        layout_(layout),
        file_(file),
        bandBytes_(bandBytes),
        padding_(layout.RowStride - static_cast<uint32_t>(job.Width) * 3) {}
  void Write(int32_t color);

 private:
  uint32_t RowOffset(int32_t y) const { return CanvasRowOffset(job_, layout_, y); }
  void WriteBackRows(const std::vector<uint8_t>& row, int32_t first, int32_t end);

  const BitmapJob& job_;
  const BmpLayout& layout_;
  ByteSink& file_;
  uint32_t bandBytes_;
  uint32_t padding_;
};

void BackPass::Write(int32_t color) {
  std::vector<uint8_t> row(layout_.RowStride);
  for (size_t x = 0; x < static_cast<size_t>(job_.Width) * 3; x += 3) {
    row[x] = static_cast<uint8_t>(color >> 16);
    row[x + 1] = static_cast<uint8_t>(color >> 8);
    row[x + 2] = static_cast<uint8_t>(color);
  }
  std::vector<Span> covered;
  int32_t bare = 0;  // the first of the rows that no copy has touched since
  for (int32_t y = 0; y < job_.Height; ++y) {
    covered.clear();
    for (const PixelCopy& c : job_.Copies) {
      if (y >= c.DestY && y < c.DestY + c.Source.Height) {
        covered.push_back({c.DestX, c.DestX + c.Source.Width});
      }
    }
    if (covered.empty()) continue;
    WriteBackRows(row, bare, y);
    bare = y + 1;
    std::sort(covered.begin(), covered.end(),
              [](const Span& a, const Span& b) { return a.First < b.First; });
    int32_t x = 0;
    covered.push_back({job_.Width, job_.Width});
    for (const Span& s : covered) {
      if (s.First > x) {
        const uint32_t padding = s.First == job_.Width ? padding_ : 0;
        file_.WriteAt(RowOffset(y) + static_cast<uint32_t>(x) * 3,
                      row.data() + static_cast<size_t>(x) * 3,
                      static_cast<uint32_t>(s.First - x) * 3 + padding);
      }
      x = std::max(x, s.End);
    }
  }
  WriteBackRows(row, bare, job_.Height);
}

// Rows [first, end) of the back colour alone, which lie back to back in the file.
void BackPass::WriteBackRows(const std::vector<uint8_t>& row, int32_t first, int32_t end) {
  if (first >= end) return;
  const int32_t bandRows = std::min(RowsPerBand(bandBytes_, layout_.RowStride), end - first);
  std::vector<uint8_t> block;
  block.reserve(static_cast<size_t>(bandRows) * row.size());
  for (int32_t i = 0; i < bandRows; ++i) block.insert(block.end(), row.begin(), row.end());
  for (int32_t bottom = end; bottom > first;) {
    const int32_t rows = std::min(bandRows, bottom - first);
    file_.WriteAt(RowOffset(bottom - 1), block.data(),
                  static_cast<uint32_t>(rows) * layout_.RowStride);
    bottom -= rows;
  }
}

}  // namespace

SamplePoint PointAsRead(const SamplePoint& p, Mirroring m, int32_t w, int32_t h) {
  return {m.Columns ? w - 1 - p.X : p.X, m.Rows ? h - 1 - p.Y : p.Y};
}

std::vector<int32_t> WriteBitmap(const BitmapJob& job, const BmpLayout& layout,
                                 const RowSource& picture, ByteSink& file, uint32_t bandBytes) {
  const auto headers = BmpHeaders(job.Width, job.Height, layout);
  file.WriteAt(0, headers.data(), static_cast<uint32_t>(headers.size()));
  // The back colour's points first, then the caller's, all read in the one pass.
  const auto* backPoints = std::get_if<std::vector<SamplePoint>>(&job.Back);
  std::vector<SamplePoint> points = backPoints ? *backPoints : std::vector<SamplePoint>{};
  const size_t backCount = points.size();
  points.insert(points.end(), job.Samples.begin(), job.Samples.end());

  // The picture as read is the picture as shown, mirrored.
  const Mirroring mirrored = picture.Mirrored();
  const int32_t w = picture.Width(), h = picture.Height();
  std::vector<PixelCopy> copies;
  for (const PixelCopy& c : job.Copies) copies.push_back(AsRead(c, mirrored, w, h));
  for (SamplePoint& p : points) p = PointAsRead(p, mirrored, w, h);

  Pass pass(job, layout, mirrored, file, bandBytes);
  const std::vector<int32_t> readings = pass.ReadPicture(picture, copies, points);
  const auto* later = std::get_if<std::function<int32_t()>>(&job.Back);
  const int32_t back = backPoints ? AverageEdgeColor(std::span(readings.data(), backCount))
                       : later    ? (*later)()
                                  : std::get<int32_t>(job.Back);
  WriteBackColor(job, layout, back, file, bandBytes);
  return {readings.begin() + static_cast<std::ptrdiff_t>(backCount), readings.end()};
}

void WriteBackColor(const BitmapJob& job, const BmpLayout& layout, int32_t color, ByteSink& file,
                    uint32_t bandBytes) {
  BackPass(job, layout, file, bandBytes).Write(color);
}
