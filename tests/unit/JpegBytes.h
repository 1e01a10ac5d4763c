// Numbers and JPEG segments as bytes, for the tests that read picture heads.
#pragma once

#include <cstdint>
#include <string>

namespace {

std::string Be(uint32_t value, int bytes) {
  std::string text;
  for (int i = bytes - 1; i >= 0; --i) text += static_cast<char>(value >> (8 * i));
  return text;
}

std::string Le(uint32_t value, int bytes) {
  std::string text;
  for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> (8 * i));
  return text;
}

std::string Segment(uint8_t marker, const std::string& body) {
  return std::string("\xFF", 1) + static_cast<char>(marker) +
         Be(static_cast<uint32_t>(body.size() + 2), 2) + body;
}

}  // namespace
