// Layout of a 24-bit bottom-up BI_RGB Windows bitmap file, and the clipping of
// unscaled copies onto a canvas: pure arithmetic, checked against overflow.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct BmpLayout {
  uint32_t RowStride;  // bytes per row, padded to four
  uint32_t ImageSize;  // RowStride * height
  uint32_t FileSize;   // headers + image
};

inline constexpr uint32_t kBmpHeadersSize = 14 + 40;

// The layout of a width x height bitmap, or nothing when the format cannot hold
// it (a size that is not positive, or a file beyond the 32-bit size fields).
std::optional<BmpLayout> PlanBmp(int32_t width, int32_t height);

// The file and info headers of a bitmap planned by PlanBmp.
std::array<uint8_t, kBmpHeadersSize> BmpHeaders(int32_t width, int32_t height,
                                                const BmpLayout& layout);

struct PixelRect {
  int32_t X;
  int32_t Y;
  int32_t Width;
  int32_t Height;
  bool operator==(const PixelRect&) const = default;
};

// One unscaled copy of a picture rectangle to a canvas position.
struct PixelCopy {
  PixelRect Source;  // in the picture
  int32_t DestX;     // in the canvas
  int32_t DestY;
  bool operator==(const PixelCopy&) const = default;
};

// Clips a copy to the picture and the canvas; nothing when no pixel remains.
std::optional<PixelCopy> ClipCopy(const PixelCopy& copy, int32_t pictureWidth,
                                  int32_t pictureHeight, int32_t canvasWidth, int32_t canvasHeight);
