// The closing FNV-1a hash of the kept files (history, sizes), for the tests that
// build such files or change their bytes on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kt {

// body followed by its hash, as a whole file closes.
inline std::string Sealed(std::string_view body) {
  uint64_t hash = 0xCBF29CE484222325ull;
  for (const char c : body) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  std::string bytes(body);
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>(hash >> (8 * i)));
  return bytes;
}

// A whole file's closing hash made right again.
inline std::string Resealed(std::string_view bytes) {
  return Sealed(bytes.substr(0, bytes.size() - 8));
}

}  // namespace kt
