// Writes gathered into whole bands of a file.
#include "BandedStore.h"

#include <algorithm>
#include <cstring>

BandedStore::BandedStore(ByteStore& file, const BmpLayout& layout, uint32_t bandBytes)
    : file_(file),
      fileSize_(layout.FileSize),
      bandBytes_(std::max(bandBytes / layout.RowStride, 1u) * layout.RowStride) {}

void BandedStore::WriteAt(uint32_t offset, const uint8_t* data, uint32_t size) {
  const uint64_t first = offset, end = first + size;
  if (first < kBmpHeadersSize || end > fileSize_ ||
      size >= BandAt(first).End - BandAt(first).First) {
    // A write of a band is one call as it stands; it wins over the band held.
    if (HeldOverlaps(first, size)) WriteBand();
    file_.WriteAt(offset, data, size);
    Note({first, end});
    return;
  }
  // The band held first, so that a piece of a row written downwards across its
  // edge takes each band once; a write this small reaches two bands at most.
  uint64_t from = first;
  if (held_ && first < first_ + bytes_.size() && end > first_) from = std::max(first, first_);
  for (uint64_t done = 0; done < size;) {
    if (from >= end) from = first;
    TakeBand(from);
    const uint64_t to = std::min(end, first_ + bytes_.size());
    std::memcpy(bytes_.data() + (from - first_), data + (from - first), to - from);
    done += to - from;
    from = to;
  }
}

void BandedStore::ReadAt(uint32_t offset, uint8_t* data, uint32_t size) {
  if (HeldOverlaps(offset, size)) WriteBand();
  file_.ReadAt(offset, data, size);
}

void BandedStore::Flush() {
  WriteBand();
}

void BandedStore::WriteBand() {
  if (!held_) return;
  held_ = false;
  file_.WriteAt(static_cast<uint32_t>(first_), bytes_.data(), static_cast<uint32_t>(bytes_.size()));
  Note({first_, first_ + bytes_.size()});
}

BandedStore::Range BandedStore::BandAt(uint64_t offset) const {
  const uint64_t first = (offset - kBmpHeadersSize) / bandBytes_ * bandBytes_ + kBmpHeadersSize;
  return {first, std::min(first + bandBytes_, fileSize_)};
}

void BandedStore::TakeBand(uint64_t offset) {
  const Range band = BandAt(offset);
  if (held_ && band.First == first_) return;
  WriteBand();
  first_ = band.First;
  bytes_.assign(static_cast<size_t>(band.End - band.First), 0);
  // A part of the file that no write has reached reads as zeros anyway.
  if (Touched(band)) {
    file_.ReadAt(static_cast<uint32_t>(first_), bytes_.data(),
                 static_cast<uint32_t>(bytes_.size()));
  }
  held_ = true;
}

void BandedStore::Note(const Range& written) {
  // Merged with the ranges it touches, so that the list stays short and in order.
  Range merged = written;
  auto at = std::find_if(written_.begin(), written_.end(),
                         [&](const Range& r) { return r.End >= merged.First; });
  auto last = at;
  while (last != written_.end() && last->First <= merged.End) {
    merged = {std::min(merged.First, last->First), std::max(merged.End, last->End)};
    ++last;
  }
  at = written_.erase(at, last);
  written_.insert(at, merged);
}

bool BandedStore::Touched(const Range& range) const {
  return std::any_of(written_.begin(), written_.end(),
                     [&](const Range& r) { return r.First < range.End && range.First < r.End; });
}

bool BandedStore::HeldOverlaps(uint64_t offset, uint64_t size) const {
  return held_ && offset < first_ + bytes_.size() && first_ < offset + size;
}
