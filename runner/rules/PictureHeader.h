// A picture's size as shown, from the first bytes of its file: JPEG, BMP, PNG
// and GIF tell it in their headers, so no decoder has to open the file.
#pragma once

#include <cstdint>
#include <span>

struct PictureSize {
  int32_t Width = 0;
  int32_t Height = 0;
  bool operator==(const PictureSize&) const = default;
};

// What some bytes of a file tell of its picture's size.
struct HeaderFinding {
  enum class Kind {
    Size,     // Size holds it, upright as the Exif orientation says
    ReadOn,   // a JPEG whose frame header lies further on: read from At, then JpegSizeFrom
    Unknown,  // another kind, or a header that does not read: only a decoder can tell
  };
  Kind What = Kind::Unknown;
  PictureSize Size;
  uint64_t At = 0;          // for ReadOn: the offset in the file of the next marker
  int32_t Orientation = 1;  // for ReadOn: the Exif orientation met in the head
  bool operator==(const HeaderFinding&) const = default;
};

// The size that a file's first bytes give: a JPEG's first frame header (SOFn),
// turned by its Exif orientation; BMP's info header (its height without the
// sign of a top-down bitmap); PNG's IHDR; GIF's logical screen.
HeaderFinding SizeFromHead(std::span<const uint8_t> head);

// Goes on through a JPEG's segments in bytes that start at a marker lying at
// offset at of the file, where SizeFromHead asked to read on.
HeaderFinding JpegSizeFrom(std::span<const uint8_t> bytes, uint64_t at, int32_t orientation);
