// The sizes file's bytes, little-endian:
//   "KivoSize", version (u32), number of sizes (u32),
//   each size: key (u64), file bytes (u64), last write (u64), width (u32), height (u32),
//   ascending by key with no key twice; the FNV-1a hash (u64) of every byte before it.
#include "SizesFormat.h"

#include <algorithm>

namespace {

constexpr std::string_view kMagic = "KivoSize";
constexpr uint32_t kVersion = 1;
// The head is 16 bytes, so with the closing 8-byte hash a file of no sizes takes 24.
constexpr size_t kHeadBytes = 8 + 4 + 4;
constexpr size_t kSizeBytes = 8 + 8 + 8 + 4 + 4;

// The cast to unsigned char matters: a signed char of 0x80 or more would extend its sign into the
// upper bits and change the hash.
uint64_t Fnv1a(std::string_view bytes) {
  uint64_t hash = 0xCBF29CE484222325ull;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  return hash;
}

void Put(std::string& out, uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Goes from the highest byte down, so 01 02 reads as 0x0201. It checks no bounds; the caller must
// know that at + size lies inside bytes.
uint64_t Get(std::string_view bytes, size_t at, int size) {
  uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  }
  return value;
}

// Looks at the key alone, which lets Find search with a blank stamp and size.
bool ByKey(const KeptSize& a, const KeptSize& b) {
  return a.Key < b.Key;
}

}  // namespace

std::optional<std::vector<KeptSize>> ParseSizes(std::string_view bytes) {
  // Comes first because the subtraction below would wrap on a shorter input, and the head is read
  // at fixed places.
  if (bytes.size() < kHeadBytes + 8) return std::nullopt;
  const std::string_view body = bytes.substr(0, bytes.size() - 8);
  if (Get(bytes, body.size(), 8) != Fnv1a(body)) return std::nullopt;
  if (body.substr(0, kMagic.size()) != kMagic || Get(body, 8, 4) != kVersion) return std::nullopt;
  const auto count = static_cast<size_t>(Get(body, 12, 4));
  // The limit on count comes before the vector is made, so a wrong count cannot ask for huge
  // memory. The exact length keeps every read below inside body: two sizes need 16 + 2 * 32 = 80
  // bytes.
  if (count > kMaxKeptSizes || body.size() != kHeadBytes + count * kSizeBytes) return std::nullopt;
  std::vector<KeptSize> sizes(count);
  for (size_t i = 0; i < count; ++i) {
    const size_t at = kHeadBytes + i * kSizeBytes;
    KeptSize& size = sizes[i];
    size.Key = Get(body, at, 8);
    size.Stamp = {Get(body, at + 8, 8), Get(body, at + 16, 8)};
    size.Width = static_cast<uint32_t>(Get(body, at + 24, 4));
    size.Height = static_cast<uint32_t>(Get(body, at + 28, 4));
    // Find's binary search and ToKeep's merge rely on this strict order.
    if (i > 0 && size.Key <= sizes[i - 1].Key) return std::nullopt;
  }
  return sizes;
}

std::string SerializeSizes(const std::vector<KeptSize>& sizes) {
  std::string out(kMagic);
  out.reserve(kHeadBytes + sizes.size() * kSizeBytes + 8);
  Put(out, kVersion, 4);
  Put(out, sizes.size(), 4);
  for (const KeptSize& size : sizes) {
    Put(out, size.Key, 8);
    Put(out, size.Stamp.Bytes, 8);
    Put(out, size.Stamp.Written, 8);
    Put(out, size.Width, 4);
    Put(out, size.Height, 4);
  }
  // The hash is computed before Put appends to out, so it does not cover itself.
  Put(out, Fnv1a(out), 8);
  return out;
}

// used_ takes its length from sizes_, which is declared first and so already filled; every mark
// starts false.
SizeBook::SizeBook(std::vector<KeptSize> sizes) : sizes_(std::move(sizes)), used_(sizes_.size()) {}

std::optional<KeptSize> SizeBook::Find(uint64_t key, const FileStamp& stamp) {
  const auto at = std::lower_bound(sizes_.begin(), sizes_.end(), KeptSize{key, {}, 0, 0}, ByKey);
  if (at == sizes_.end() || at->Key != key || at->Stamp != stamp) return std::nullopt;
  used_[static_cast<size_t>(at - sizes_.begin())] = true;
  return *at;
}

void SizeBook::Put(const KeptSize& size) {
  const auto at = std::lower_bound(sizes_.begin(), sizes_.end(), size, ByKey);
  if (at != sizes_.end() && at->Key == size.Key) {
    *at = size;
    used_[static_cast<size_t>(at - sizes_.begin())] = true;
  } else {
    // Kept aside until the book is written, so that learning many sizes does not
    // move the whole book each time.
    learned_.push_back(size);
  }
  changed_ = true;
}

std::vector<KeptSize> SizeBook::ToKeep() const {
  std::vector<KeptSize> keep = learned_;
  // Stable, so sizes of one key stay in the order they were learned.
  std::stable_sort(keep.begin(), keep.end(), ByKey);
  // A key learned twice keeps its last size.
  std::vector<KeptSize> learned;
  for (size_t i = 0; i < keep.size(); ++i) {
    if (i + 1 == keep.size() || keep[i + 1].Key != keep[i].Key) learned.push_back(keep[i]);
  }
  keep.clear();
  const size_t used =
      learned.size() + static_cast<size_t>(std::count(used_.begin(), used_.end(), true));
  // The min keeps the unsigned subtraction from wrapping when more sizes are used than fit.
  size_t others = kMaxKeptSizes - std::min(used, kMaxKeptSizes);
  for (size_t i = 0; i < sizes_.size(); ++i) {
    if (used_[i]) {
      keep.push_back(sizes_[i]);
    } else if (others > 0) {
      keep.push_back(sizes_[i]);
      --others;
    }
  }
  std::vector<KeptSize> merged(keep.size() + learned.size());
  // Put sets aside only keys absent from sizes_, so the two lists share none and the result has no
  // key twice.
  std::merge(keep.begin(), keep.end(), learned.begin(), learned.end(), merged.begin(), ByKey);
  // Reached only when the used and learned sizes alone exceed the limit; the highest keys are then
  // dropped.
  if (merged.size() > kMaxKeptSizes) merged.resize(kMaxKeptSizes);
  return merged;
}
