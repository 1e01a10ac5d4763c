// Fuzz target of the kept sizes' format and of the picture headers: whatever the
// bytes, reading them is safe, kept sizes read come back byte for byte, and a
// size read from a header is a real one.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "PictureHeader.h"
#include "SizesFormat.h"

namespace {

// The bytes followed by their FNV-1a hash, as a whole file closes: random bytes
// almost never carry the right one, and so would never reach the rest.
std::string Sealed(std::string_view body) {
  uint64_t hash = 0xCBF29CE484222325ull;
  for (const char c : body) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  std::string bytes(body);
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>(hash >> (8 * i)));
  return bytes;
}

void CheckSizes(std::string_view bytes) {
  const std::optional<std::vector<KeptSize>> sizes = ParseSizes(bytes);
  if (sizes && SerializeSizes(*sizes) != bytes) std::abort();
}

void CheckHeader(std::span<const uint8_t> head) {
  const HeaderFinding found = SizeFromHead(head);
  if (found.What == HeaderFinding::Kind::Size &&
      (found.Size.Width <= 0 || found.Size.Height <= 0)) {
    std::abort();
  }
  // The read goes on forward only.
  if (found.What == HeaderFinding::Kind::ReadOn && found.At < 2) std::abort();
  JpegSizeFrom(head, 0, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckSizes(bytes);
  CheckSizes(Sealed(bytes));
  CheckHeader(std::span(data, size));
  return 0;
}
