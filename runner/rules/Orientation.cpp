// Exif orientation from a JPEG's head, and the mapping of upright pixels onto stored ones.
#include "Orientation.h"

#include <algorithm>
#include <cstring>

namespace {

// Numbers of one byte order in bytes; Get reads unchecked, so each read is
// preceded by a test with Has (or of the span's size) that it lies within bytes.
class Reader {
 public:
  Reader(std::span<const uint8_t> bytes, bool bigEndian) : bytes_(bytes), big_(bigEndian) {}
  bool Has(size_t at, size_t size) const {
    return at <= bytes_.size() && size <= bytes_.size() - at;
  }
  uint32_t Get(size_t at, int size) const {
    uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
      const uint32_t byte = bytes_[at + static_cast<size_t>(big_ ? i : size - 1 - i)];
      value = value << 8 | byte;
    }
    return value;
  }

 private:
  std::span<const uint8_t> bytes_;
  bool big_;
};

// The orientation in a TIFF structure, the body of an Exif segment after "Exif\0\0".
int32_t TiffOrientation(std::span<const uint8_t> tiff) {
  if (tiff.size() < 8) return 1;
  const bool big = tiff[0] == 'M' && tiff[1] == 'M';
  if (!big && !(tiff[0] == 'I' && tiff[1] == 'I')) return 1;
  const Reader r(tiff, big);
  if (r.Get(2, 2) != 42) return 1;
  const size_t ifd = r.Get(4, 4);
  if (!r.Has(ifd, 2)) return 1;
  const uint32_t count = r.Get(ifd, 2);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t entry = ifd + 2 + size_t{12} * i;
    if (!r.Has(entry, 12)) return 1;
    if (r.Get(entry, 2) != 0x0112) continue;
    // A SHORT, one of it, held in the first two bytes of the value field.
    if (r.Get(entry + 2, 2) != 3 || r.Get(entry + 4, 4) != 1) return 1;
    const uint32_t value = r.Get(entry + 8, 2);
    return value >= 1 && value <= 8 ? static_cast<int32_t>(value) : 1;
  }
  return 1;
}

}  // namespace

int32_t ExifOrientation(std::span<const uint8_t> head) {
  const Reader r(head, true);
  if (!r.Has(0, 2) || r.Get(0, 2) != 0xFFD8) return 1;
  size_t at = 2;
  // The segments before the first scan; each marker may be preceded by fill bytes.
  while (r.Has(at, 2)) {
    if (head[at] != 0xFF) return 1;
    const uint8_t marker = head[at + 1];
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return 1;  // the scan, or the end
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;  // markers that carry no length
      continue;
    }
    if (!r.Has(at + 2, 2)) return 1;
    const size_t length = r.Get(at + 2, 2);  // counting its own two bytes
    if (length < 2) return 1;
    const size_t body = at + 4;
    const size_t bodySize = length - 2;
    if (marker == 0xE1 && bodySize >= 6 && r.Has(body, 6) &&
        std::memcmp(&head[body], "Exif\0\0", 6) == 0) {
      // What the head holds of the segment: IFD0 is near its start.
      const size_t available = std::min(bodySize, head.size() - body);
      return TiffOrientation(head.subspan(body + 6, available - 6));
    }
    at = body + bodySize;
  }
  return 1;
}

Turn TurnOf(int32_t orientation) {
  switch (orientation) {
    case 2:
      return {true, false, false};
    case 3:
      return {true, true, false};
    case 4:
      return {false, true, false};
    case 5:
      return {false, false, true};
    case 6:
      return {true, false, true};
    case 7:
      return {true, true, true};
    case 8:
      return {false, true, true};
    default:
      return {};
  }
}

StoredRun StoredRow(const Turn& turn, int32_t w, int32_t h, int32_t x, int32_t y) {
  const int32_t u = turn.MirrorX ? w - 1 - x : x;
  const int32_t v = turn.MirrorY ? h - 1 - y : y;
  const int32_t step = turn.MirrorX ? -1 : 1;
  if (turn.Transpose) return {v, u, 0, step};
  return {u, v, step, 0};
}
