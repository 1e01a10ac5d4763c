// Fuzz target of the history file's format: whatever the bytes, reading them is
// safe, and what is read is written back as it was read.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "HistoryFormat.h"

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
  Check(Sealed(bytes));
  return 0;
}
