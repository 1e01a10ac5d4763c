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
#include "SealedBytes.h"
#include "SizesFormat.h"

namespace {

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
  CheckSizes(kt::Sealed(bytes));  // random bytes almost never carry the right hash
  CheckHeader(std::span(data, size));
  return 0;
}
