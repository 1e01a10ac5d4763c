// What every reader of a sealed file refuses: the file cut short anywhere, any
// one byte changed, and noise.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// parse(bytes) gives an optional; sound is a file it reads.
template <typename Parse>
void ExpectEveryDamageRefused(const std::string& sound, Parse parse, char flip) {
  for (size_t size = 0; size < sound.size(); ++size) {
    EXPECT_FALSE(parse(sound.substr(0, size)).has_value()) << "cut to " << size;
  }
  for (size_t at = 0; at < sound.size(); ++at) {
    std::string damaged = sound;
    damaged[at] = static_cast<char>(damaged[at] ^ flip);
    EXPECT_FALSE(parse(damaged).has_value()) << "changed at " << at;
  }
  std::mt19937 random(7);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  EXPECT_FALSE(parse(noise).has_value()) << "noise";
}

}  // namespace
