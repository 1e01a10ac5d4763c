// Picture sizes from the headers of JPEG, BMP, PNG and GIF files.
#include "PictureHeader.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "Orientation.h"

namespace {

uint32_t Big(std::span<const uint8_t> b, size_t at, int size) {
  uint32_t value = 0;
  for (int i = 0; i < size; ++i) value = value << 8 | b[at + static_cast<size_t>(i)];
  return value;
}

uint32_t Little(std::span<const uint8_t> b, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | b[at + static_cast<size_t>(i)];
  return value;
}

bool StartsWith(std::span<const uint8_t> b, const char* signature, size_t size) {
  return b.size() >= size && std::memcmp(b.data(), signature, size) == 0;
}

HeaderFinding Found(uint32_t width, uint32_t height, int32_t orientation = 1) {
  if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) return {};
  PictureSize size{static_cast<int32_t>(width), static_cast<int32_t>(height)};
  if (TurnOf(orientation).Transpose) std::swap(size.Width, size.Height);
  return {HeaderFinding::Kind::Size, size};
}

// The markers of a frame header: every SOFn but DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameMarker(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

HeaderFinding Bmp(std::span<const uint8_t> b) {
  if (b.size() < 18) return {};
  const uint32_t header = Little(b, 14, 4);
  if (header == 12) {  // OS/2's core header: 16-bit sizes
    if (b.size() < 22) return {};
    return Found(Little(b, 18, 2), Little(b, 20, 2));
  }
  if (header < 16 || header > 124 || b.size() < 26) return {};
  const auto width = static_cast<int32_t>(Little(b, 18, 4));
  const auto height = static_cast<int32_t>(Little(b, 22, 4));
  // A negative height is a top-down bitmap of that many rows.
  if (width <= 0 || height == 0 || height == INT32_MIN) return {};
  return Found(static_cast<uint32_t>(width), static_cast<uint32_t>(height < 0 ? -height : height));
}

HeaderFinding Png(std::span<const uint8_t> b) {
  if (b.size() < 24 || Big(b, 8, 4) != 13 || std::memcmp(&b[12], "IHDR", 4) != 0) return {};
  return Found(Big(b, 16, 4), Big(b, 20, 4));
}

HeaderFinding Gif(std::span<const uint8_t> b) {
  if (b.size() < 10) return {};
  return Found(Little(b, 6, 2), Little(b, 8, 2));
}

}  // namespace

HeaderFinding JpegSizeFrom(std::span<const uint8_t> b, uint64_t at, int32_t orientation) {
  size_t i = 0;
  // The segments before the first scan; a marker may be preceded by fill bytes.
  while (i + 2 <= b.size()) {
    if (b[i] != 0xFF) return {};
    const uint8_t marker = b[i + 1];
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9 || marker == 0xD8) return {};  // no frame header before
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      i += 2;  // markers that carry no length
      continue;
    }
    if (i + 4 > b.size()) break;
    const size_t length = Big(b, i + 2, 2);  // counting its own two bytes
    if (length < 2) return {};
    if (IsFrameMarker(marker)) {
      // Precision, then the height and the width; a height of 0 is told later
      // by a DNL marker, which only a decoder reads.
      if (length < 8) return {};
      if (i + 9 > b.size()) break;
      return Found(Big(b, i + 7, 2), Big(b, i + 5, 2), orientation);
    }
    i += 2 + length;
  }
  return {HeaderFinding::Kind::ReadOn, {}, at + i, orientation};
}

HeaderFinding SizeFromHead(std::span<const uint8_t> head) {
  if (StartsWith(head, "\xFF\xD8", 2))
    return JpegSizeFrom(head.subspan(2), 2, ExifOrientation(head));
  if (StartsWith(head, "BM", 2)) return Bmp(head);
  if (StartsWith(head, "\x89PNG\r\n\x1A\n", 8)) return Png(head);
  if (StartsWith(head, "GIF87a", 6) || StartsWith(head, "GIF89a", 6)) return Gif(head);
  return {};
}
