// A file written in whole bands of its bytes, whatever pieces its writers give:
// under Wine each positioned write is a round trip to the server, so a row, or
// the bar beside it, written on its own costs more than its pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "BitmapPass.h"

// Bytes of the file that a BandedStore gathers before they reach it.
inline constexpr uint32_t kGatheredBandBytes = 4 * kBandBytes;

// A bitmap file, planned by a BmpLayout, written in bands of whole rows of about
// bandBytes: the writes that fall in one band are gathered, and the band is
// written whole when a write falls outside it; the headers, and a write that
// covers its band, go straight to the file. Bytes of the band that
// nothing gathered keep what the file holds: the band is read first unless no
// write has reached that part of the file yet. Reads see every write before
// them. Call Flush once everything is written; what is gathered and not
// flushed never reaches the file.
class BandedStore final : public ByteStore {
 public:
  BandedStore(ByteStore& file, const BmpLayout& layout, uint32_t bandBytes = kGatheredBandBytes);
  void WriteAt(uint32_t offset, const uint8_t* data, uint32_t size) override;
  void ReadAt(uint32_t offset, uint8_t* data, uint32_t size) override;
  void Flush();

 private:
  struct Range {
    uint64_t First;
    uint64_t End;  // one past the last byte
  };
  // Writes the band gathered, if any, and forgets it.
  void WriteBand();
  // The band that holds the byte at offset, which lies past the headers.
  Range BandAt(uint64_t offset) const;
  // Makes that band the one gathered.
  void TakeBand(uint64_t offset);
  void Note(const Range& written);
  bool Touched(const Range& range) const;
  bool HeldOverlaps(uint64_t offset, uint64_t size) const;

  ByteStore& file_;
  uint64_t fileSize_;
  uint32_t bandBytes_;  // whole rows
  bool held_ = false;   // whether bytes_ holds the band at first_
  uint64_t first_ = 0;
  std::vector<uint8_t> bytes_;
  // The parts of the file that writes have reached, in order, none touching another.
  std::vector<Range> written_;
};
