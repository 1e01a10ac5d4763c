// A photo's Exif orientation, read from the bytes of its file, and where the
// pixels of the picture as it should be shown lie in the frame as stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// How much of a JPEG's head the orientation is looked for in: the Exif segment
// comes before the scan, in the first 64 KiB after an APP0 segment at most.
inline constexpr size_t kOrientationHeadBytes = 2 * 65536 + 4;

// The orientation tag (0x0112) of IFD0 in the first APP1 "Exif" segment of a
// JPEG file's head: 1 to 8, or 1 when there is none or it cannot be read.
int32_t ExifOrientation(std::span<const uint8_t> head);

// How the upright picture maps onto the stored frame: point (x, y) of the
// upright picture, w x h, is mirrored first (x becomes w - 1 - x, y h - 1 - y)
// and then, for a quarter turn, its two coordinates are swapped.
struct Turn {
  bool MirrorX = false;
  bool MirrorY = false;
  bool Transpose = false;  // the stored frame is h x w
  bool operator==(const Turn&) const = default;
};

// The turn of an orientation; 1 and values outside 1 to 8 leave the picture as stored.
Turn TurnOf(int32_t orientation);

// The stored pixels of an upright row: the first at (X, Y) in the stored frame,
// each next one DX and DY further on.
struct StoredRun {
  int32_t X;
  int32_t Y;
  int32_t DX;
  int32_t DY;
  bool operator==(const StoredRun&) const = default;
};

// The run of upright pixels (x, y), (x + 1, y), … of an upright picture w x h.
StoredRun StoredRow(const Turn& turn, int32_t w, int32_t h, int32_t x, int32_t y);
