// The kept sizes' bytes and the book of sizes of a change.
#include <gtest/gtest.h>

#include <random>

#include "SizesFormat.h"

namespace {

std::vector<KeptSize> Sample() {
  return {{1, {100, 5}, 640, 480},
          {0x8000000000000000ull, {UINT64_MAX, UINT64_MAX}, 0, 0},
          {UINT64_MAX, {0, 0}, UINT32_MAX, 1}};
}

std::string Resealed(std::string bytes) {
  bytes.resize(bytes.size() - 8);
  uint64_t hash = 0xCBF29CE484222325ull;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>(hash >> (8 * i)));
  return bytes;
}

}  // namespace

TEST(SizesFormat, ComesBackAsWritten) {
  EXPECT_EQ(ParseSizes(SerializeSizes(Sample())), Sample());
  EXPECT_EQ(ParseSizes(SerializeSizes({})), std::vector<KeptSize>{});
}

TEST(SizesFormat, RefusesEveryDamagedFile) {
  const std::string sound = SerializeSizes(Sample());
  for (size_t size = 0; size < sound.size(); ++size) {
    EXPECT_FALSE(ParseSizes(sound.substr(0, size)).has_value()) << size;
  }
  for (size_t at = 0; at < sound.size(); ++at) {
    std::string damaged = sound;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x04);
    EXPECT_FALSE(ParseSizes(damaged).has_value()) << at;
  }
  std::mt19937 random(3);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  EXPECT_FALSE(ParseSizes(noise).has_value());
  // Sealed right, but of keys out of order, or of another version.
  std::vector<KeptSize> twice = Sample();
  twice[1].Key = twice[0].Key;
  EXPECT_FALSE(ParseSizes(SerializeSizes(twice)).has_value());
  std::string later = sound;
  later[8] = 2;
  EXPECT_FALSE(ParseSizes(Resealed(later)).has_value());
}

// Two whole walks' sizes fit, in about a megabyte per walk.
TEST(SizesFormat, HoldsTwoWalksAndNoMore) {
  std::vector<KeptSize> sizes(kMaxKeptSizes);
  for (size_t i = 0; i < sizes.size(); ++i) sizes[i] = {i * 7919, {i, i}, 1, 2};
  const std::string bytes = SerializeSizes(sizes);
  EXPECT_LE(bytes.size(), 2u * 1024 * 1024 + 64);
  ASSERT_TRUE(ParseSizes(bytes).has_value());
  sizes.push_back({UINT64_MAX, {}, 1, 1});
  EXPECT_FALSE(ParseSizes(SerializeSizes(sizes)).has_value());
}

// A size kept for a file is found only while the file's bytes and last write are
// as they were; a rewritten file's size is learned again in its place.
TEST(SizeBook, FindsASizeOnlyForTheFileAsItWas) {
  SizeBook book(Sample());
  EXPECT_EQ(book.Find(1, {100, 5}), Sample()[0]);
  EXPECT_FALSE(book.Find(1, {100, 6}).has_value()) << "written since";
  EXPECT_FALSE(book.Find(1, {101, 5}).has_value()) << "another size of file";
  EXPECT_FALSE(book.Find(2, {100, 5}).has_value()) << "another path";
  EXPECT_FALSE(book.Changed());
  book.Put({1, {100, 6}, 480, 640});
  EXPECT_TRUE(book.Changed());
  EXPECT_EQ(book.Find(1, {100, 6}), (KeptSize{1, {100, 6}, 480, 640}));
  EXPECT_FALSE(book.Find(1, {100, 5}).has_value());
  // A key the book did not know, learned twice: its last size is kept, in order.
  book.Put({9, {1, 1}, 10, 20});
  book.Put({9, {1, 2}, 20, 10});
  std::vector<KeptSize> kept = Sample();
  kept[0] = {1, {100, 6}, 480, 640};
  kept.insert(kept.begin() + 1, KeptSize{9, {1, 2}, 20, 10});
  EXPECT_EQ(book.ToKeep(), kept);
}

// At the cap, the sizes of this change stay and the others make room.
TEST(SizeBook, KeepsThisChangesSizesFirst) {
  std::vector<KeptSize> full(kMaxKeptSizes);
  for (size_t i = 0; i < full.size(); ++i) full[i] = {i + 1, {}, 3, 4};
  SizeBook book(full);
  ASSERT_TRUE(book.Find(kMaxKeptSizes, {}).has_value());  // the last, found
  book.Put({kMaxKeptSizes + 10, {}, 5, 6});               // learned
  const std::vector<KeptSize> kept = book.ToKeep();
  ASSERT_EQ(kept.size(), kMaxKeptSizes);
  EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end(),
                             [](const KeptSize& a, const KeptSize& b) { return a.Key < b.Key; }));
  EXPECT_EQ(kept.back().Key, kMaxKeptSizes + 10);
  EXPECT_EQ(kept[kept.size() - 2].Key, kMaxKeptSizes);
  EXPECT_TRUE(ParseSizes(SerializeSizes(kept)).has_value());
}
