// One top-down pass over a picture that writes a canvas of unscaled copies of it
// as a 24-bit bottom-up BMP, reading the edge samples on the way.
#pragma once

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "BmpLayout.h"
#include "EdgeSampling.h"

// How the rows as read lie in the picture as shown: mirrored rows read row y
// as shown row h - 1 - y; mirrored columns read each row from its right end.
struct Mirroring {
  bool Columns = false;
  bool Rows = false;
};

// Where a point of a w x h picture as shown lies in its rows as read.
SamplePoint PointAsRead(const SamplePoint& p, Mirroring m, int32_t w, int32_t h);

// The rows of a picture, read in bands.
class RowSource {
 public:
  // The picture as shown, and as read.
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual Mirroring Mirrored() const = 0;
  // 3 for BGR; 4 for BGR followed by a byte that is dropped.
  virtual int32_t PixelBytes() const = 0;
  // Copies the pixels of rect, as read, into dest, its rows top first and stride bytes apart.
  virtual void ReadRows(const PixelRect& rect, uint32_t stride, uint8_t* dest) const = 0;

 protected:
  ~RowSource() = default;
};

// A file of known size, written at offsets.
class ByteSink {
 public:
  virtual void WriteAt(uint32_t offset, const uint8_t* data, uint32_t size) = 0;

 protected:
  ~ByteSink() = default;
};

// A file of known size that is read back too; what was never written reads as zeros.
class ByteStore : public ByteSink {
 public:
  virtual void ReadAt(uint32_t offset, uint8_t* data, uint32_t size) = 0;

 protected:
  ~ByteStore() = default;
};

struct BitmapJob {
  using BackFill = std::variant<int32_t, std::vector<SamplePoint>, std::function<int32_t()>>;

  int32_t Width;  // of the canvas
  int32_t Height;
  // Clipped to the picture and the canvas; no two overlap, as no plan's do.
  std::vector<PixelCopy> Copies;
  // What the copies leave of the canvas: a colour, or the average colour
  // (AverageEdgeColor) of the picture at these points, known after the pass, or
  // a colour that something else learns during the pass, asked for after it.
  BackFill Back;
  // Further points whose colours the caller wants.
  std::vector<SamplePoint> Samples;
};

// Rows are read and written this many bytes at a time: enough for few decoder
// calls, small beside the picture.
inline constexpr uint32_t kBandBytes = 256u << 10;

// Writes every byte of the file that layout plans for job, whose copies and
// samples are of the picture as shown: the picture's rows are read once, top
// down as read, one ReadRows per band, and put at their offsets in the bottom-up
// file, reversed where the picture's columns are mirrored; what the copies leave
// is written after the pass. Returns the colours at job.Samples, in their order,
// as red + green * 256 + blue * 65536.
std::vector<int32_t> WriteBitmap(const BitmapJob& job, const BmpLayout& layout,
                                 const RowSource& picture, ByteSink& file,
                                 uint32_t bandBytes = kBandBytes);

// Writes colour wherever job's copies leave its canvas, each row's padding with
// it where the colour reaches the right edge; the copies' pixels are not written.
void WriteBackColor(const BitmapJob& job, const BmpLayout& layout, int32_t color, ByteSink& file,
                    uint32_t bandBytes = kBandBytes);
