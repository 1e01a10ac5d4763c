// Fuzz target of the history file's format: whatever the bytes, reading them is
// safe, and what is read is written back as it was read.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "HistoryFormat.h"
#include "SealedBytes.h"

namespace {

void Check(std::string_view bytes) {
  const std::optional<HistoryRecord> record = ParseHistory(bytes);
  if (!record) return;
  const std::string again = SerializeHistory(*record);
  if (ParseHistory(again) != record) std::abort();
  // A file of this version comes back byte for byte; one of version 1 is
  // written as this version.
  if (bytes[8] != '\x01' && again != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes);
  Check(kt::Sealed(bytes));  // random bytes almost never carry the right hash
  return 0;
}
