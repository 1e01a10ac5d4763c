// Layout of 24-bit Windows bitmap files and clipping of canvas copies.
#include "BmpLayout.h"

#include <algorithm>

namespace {

void PutLe(uint8_t* at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// One direction of a copy of length from source to dest: keeps the source inside
// [0, sourceSize), then the destination inside [0, destSize), moving the other along.
void ClipAxis(int64_t& source, int64_t& dest, int64_t& length, int64_t sourceSize,
              int64_t destSize) {
  if (source < 0) {
    dest -= source;
    length += source;
    source = 0;
  }
  length = std::min(length, sourceSize - source);
  if (dest < 0) {
    source -= dest;
    length += dest;
    dest = 0;
  }
  length = std::min(length, destSize - dest);
}

}  // namespace

std::optional<BmpLayout> PlanBmp(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const uint64_t stride = (static_cast<uint64_t>(width) * 3 + 3) / 4 * 4;
  const uint64_t image = stride * static_cast<uint64_t>(height);
  const uint64_t file = image + kBmpHeadersSize;
  if (file > UINT32_MAX) return std::nullopt;
  return BmpLayout{static_cast<uint32_t>(stride), static_cast<uint32_t>(image),
                   static_cast<uint32_t>(file)};
}

std::array<uint8_t, kBmpHeadersSize> BmpHeaders(int32_t width, int32_t height,
                                                const BmpLayout& layout) {
  std::array<uint8_t, kBmpHeadersSize> h{};
  h[0] = 'B';
  h[1] = 'M';
  PutLe(&h[2], layout.FileSize, 4);
  PutLe(&h[10], kBmpHeadersSize, 4);  // offset of the pixels
  PutLe(&h[14], 40, 4);               // BITMAPINFOHEADER size
  PutLe(&h[18], static_cast<uint32_t>(width), 4);
  PutLe(&h[22], static_cast<uint32_t>(height), 4);  // positive: bottom-up
  PutLe(&h[26], 1, 2);                              // planes
  PutLe(&h[28], 24, 2);                             // bits per pixel
  PutLe(&h[34], layout.ImageSize, 4);               // BI_RGB, so compression stays 0
  PutLe(&h[38], 2835, 4);                           // 72 dpi, as pixels per metre
  PutLe(&h[42], 2835, 4);
  return h;
}

std::optional<PixelCopy> ClipCopy(const PixelCopy& copy, int32_t pictureWidth,
                                  int32_t pictureHeight, int32_t canvasWidth,
                                  int32_t canvasHeight) {
  // Work in 64 bits so that no sum of positions and sizes can overflow.
  int64_t sx = copy.Source.X, sy = copy.Source.Y;
  int64_t dx = copy.DestX, dy = copy.DestY;
  int64_t w = copy.Source.Width, h = copy.Source.Height;
  ClipAxis(sx, dx, w, pictureWidth, canvasWidth);
  ClipAxis(sy, dy, h, pictureHeight, canvasHeight);
  if (w <= 0 || h <= 0) return std::nullopt;
  return PixelCopy{{static_cast<int32_t>(sx), static_cast<int32_t>(sy), static_cast<int32_t>(w),
                    static_cast<int32_t>(h)},
                   static_cast<int32_t>(dx),
                   static_cast<int32_t>(dy)};
}
