// The history file's bytes, little-endian:
//   "KivoHist", version (u32, 2), number of changes (u32),
//   each change: time (u64), number of pictures (u16), each path: units (u16), UTF-16 units,
//   number of rounds (u32), each round: its folder (u64), then its hashes,
//   the FNV-1a hash (u64) of every byte before it.
// Hashes: their number (u32), then the hashes ascending: the first, then each
// one's distance from the one before, in 7-bit groups (low first, high bit: more
// follow). Version 1 has one round, its hashes alone, in the place of the rounds.
#include "HistoryFormat.h"

#include <algorithm>
#include <span>

namespace {

constexpr std::string_view kMagic = "KivoHist";
constexpr uint32_t kVersion = 2;
constexpr uint32_t kOneRoundVersion = 1;
constexpr uint64_t kFnvOffset = 0xCBF29CE484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001B3ull;

uint64_t Fnv1a(std::string_view bytes) {
  uint64_t hash = kFnvOffset;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
  return hash;
}

class Writer {
 public:
  void Bytes(std::string_view bytes) { out_.append(bytes); }
  void Number(uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
  void Groups(uint64_t value) {
    do {
      const auto low = static_cast<unsigned char>(value & 0x7F);
      value >>= 7;
      out_.push_back(static_cast<char>(value != 0 ? low | 0x80 : low));
    } while (value != 0);
  }
  std::string& Out() { return out_; }

 private:
  std::string out_;
};

// Reads forward through the bytes; any read past their end fails the whole parse.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Ok() const { return ok_; }
  size_t Left() const { return bytes_.size() - at_; }
  std::string_view Bytes(size_t size) {
    if (!Need(size)) return {};
    const std::string_view part = bytes_.substr(at_, size);
    at_ += size;
    return part;
  }
  uint64_t Number(int size) {
    uint64_t value = 0;
    const std::string_view part = Bytes(static_cast<size_t>(size));
    for (size_t i = 0; i < part.size(); ++i) {
      value |= static_cast<uint64_t>(static_cast<unsigned char>(part[i])) << (8 * i);
    }
    return value;
  }
  uint64_t Groups() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (!Need(1)) return 0;
      const auto group = static_cast<unsigned char>(bytes_[at_++]);
      const uint64_t bits = group & 0x7Fu;
      // The tenth group holds the top bit alone.
      if (shift == 63 && bits > 1) return Fail();
      value |= bits << shift;
      if ((group & 0x80) == 0) {
        // The writer stops at the highest group with a bit set: an empty last group pads.
        return shift > 0 && bits == 0 ? Fail() : value;
      }
    }
    return Fail();
  }
  uint64_t Fail() {
    ok_ = false;
    return 0;
  }

 private:
  bool Need(size_t size) {
    if (ok_ && Left() >= size) return true;
    ok_ = false;
    return false;
  }
  std::string_view bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

// The smallest bytes an entry can take, so that a count the bytes cannot hold
// fails before anything is reserved for it.
constexpr size_t kMinChangeBytes = 8 + 2 + 2 + 2;

bool ReadChange(Reader& in, HistoryChange& change) {
  change.Time = in.Number(8);
  const auto pictures = static_cast<size_t>(in.Number(2));
  if (pictures == 0 || pictures > kMaxChangePictures || pictures * 4 > in.Left()) return false;
  change.Pictures.resize(pictures);
  for (std::wstring& path : change.Pictures) {
    const auto units = static_cast<size_t>(in.Number(2));
    if (units == 0 || units * 2 > in.Left()) return false;
    path.resize(units);
    for (wchar_t& unit : path) unit = static_cast<wchar_t>(in.Number(2));
  }
  return in.Ok();
}

// One round's hashes, ascending with no hash twice.
bool ReadHashes(Reader& in, std::vector<uint64_t>& hashes) {
  const auto count = static_cast<size_t>(in.Number(4));
  if (count > kMaxRoundHashes || count > in.Left()) return false;
  hashes.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint64_t step = in.Groups();
    // Every step after the first is at least 1 and does not pass the top of the range.
    if (i > 0 && (step == 0 || step > UINT64_MAX - hashes[i - 1])) return false;
    hashes[i] = i == 0 ? step : hashes[i - 1] + step;
  }
  return in.Ok();
}

// The rounds of a file of version 2, or version 1's one round as kNoFolder's.
bool ReadRounds(Reader& in, uint64_t version, std::vector<FolderRound>& rounds) {
  if (version == kOneRoundVersion) {
    std::vector<uint64_t> shown;
    if (!ReadHashes(in, shown)) return false;
    if (!shown.empty()) rounds.push_back({kNoFolder, std::move(shown)});
    return true;
  }
  const auto count = static_cast<size_t>(in.Number(4));
  if (count > kKeptRounds) return false;
  size_t hashes = 0;
  for (size_t i = 0; i < count; ++i) {
    FolderRound round;
    round.Folder = in.Number(8);
    if (!ReadHashes(in, round.Shown)) return false;
    hashes += round.Shown.size();
    const auto same = [&](const FolderRound& other) { return other.Folder == round.Folder; };
    // What KeptRounds would not have kept is no file of this program's.
    if (hashes > kKeptRoundHashes || std::any_of(rounds.begin(), rounds.end(), same)) return false;
    rounds.push_back(std::move(round));
  }
  return true;
}

void WriteHashes(Writer& out, const std::vector<uint64_t>& hashes) {
  const std::vector<uint64_t> ordered = OrderedRound(hashes);
  out.Number(ordered.size(), 4);
  for (size_t i = 0; i < ordered.size(); ++i) {
    out.Groups(i == 0 ? ordered[0] : ordered[i] - ordered[i - 1]);
  }
}

}  // namespace

std::optional<HistoryRecord> ParseHistory(std::string_view bytes) {
  if (bytes.size() < 8) return std::nullopt;
  const std::string_view body = bytes.substr(0, bytes.size() - 8);
  Reader check(bytes.substr(body.size()));
  if (check.Number(8) != Fnv1a(body)) return std::nullopt;

  Reader in(body);
  if (in.Bytes(kMagic.size()) != kMagic) return std::nullopt;
  const uint64_t version = in.Number(4);
  if (version != kVersion && version != kOneRoundVersion) return std::nullopt;
  HistoryRecord record;
  const auto changes = static_cast<size_t>(in.Number(4));
  if (changes > kHistoryChanges || changes * kMinChangeBytes > in.Left()) return std::nullopt;
  record.Changes.resize(changes);
  for (HistoryChange& change : record.Changes) {
    if (!ReadChange(in, change)) return std::nullopt;
  }
  if (!ReadRounds(in, version, record.Rounds)) return std::nullopt;
  if (!in.Ok() || in.Left() != 0) return std::nullopt;
  return record;
}

std::string SerializeHistory(const HistoryRecord& record) {
  Writer out;
  out.Bytes(kMagic);
  out.Number(kVersion, 4);
  const size_t changes = std::min(record.Changes.size(), kHistoryChanges);
  out.Number(changes, 4);
  for (size_t i = 0; i < changes; ++i) {
    const HistoryChange& change = record.Changes[i];
    out.Number(change.Time, 8);
    const size_t pictures = std::min(change.Pictures.size(), kMaxChangePictures);
    out.Number(pictures, 2);
    for (const std::wstring& path : std::span(change.Pictures).first(pictures)) {
      out.Number(path.size(), 2);
      for (const wchar_t unit : path) out.Number(static_cast<uint16_t>(unit), 2);
    }
  }
  const std::vector<FolderRound> rounds = KeptRounds(record.Rounds);
  out.Number(rounds.size(), 4);
  for (const FolderRound& round : rounds) {
    out.Number(round.Folder, 8);
    WriteHashes(out, round.Shown);
  }
  out.Number(Fnv1a(out.Out()), 8);
  return std::move(out.Out());
}

std::vector<uint64_t> OrderedRound(std::vector<uint64_t> hashes) {
  std::sort(hashes.begin(), hashes.end());
  hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
  return hashes;
}

std::vector<uint64_t> RoundOf(const HistoryRecord& record, uint64_t folder) {
  for (const uint64_t wanted : {folder, kNoFolder}) {
    for (const FolderRound& round : record.Rounds) {
      if (round.Folder == wanted) return round.Shown;
    }
  }
  return {};
}

void KeepRound(HistoryRecord& record, uint64_t folder, std::vector<uint64_t> shown) {
  std::erase_if(record.Rounds, [&](const FolderRound& round) {
    return round.Folder == folder || round.Folder == kNoFolder;
  });
  record.Rounds.insert(record.Rounds.begin(), {folder, std::move(shown)});
  record.Rounds = KeptRounds(std::move(record.Rounds));
}

std::vector<FolderRound> KeptRounds(std::vector<FolderRound> rounds) {
  std::vector<FolderRound> kept;
  size_t hashes = 0;
  for (FolderRound& round : rounds) {
    const auto same = [&](const FolderRound& other) { return other.Folder == round.Folder; };
    if (std::any_of(kept.begin(), kept.end(), same)) continue;
    const size_t size = OrderedRound(round.Shown).size();
    if (!kept.empty() && (kept.size() == kKeptRounds || hashes + size > kKeptRoundHashes)) break;
    hashes += size;
    kept.push_back(std::move(round));
  }
  return kept;
}

void AddChange(HistoryRecord& record, HistoryChange change) {
  record.Changes.insert(record.Changes.begin(), std::move(change));
  if (record.Changes.size() > kHistoryChanges) record.Changes.resize(kHistoryChanges);
}

uint64_t PathHash(std::wstring_view path) {
  uint64_t hash = kFnvOffset;
  for (const wchar_t unit : path) {
    auto value = static_cast<uint16_t>(unit);
    if (value >= u'a' && value <= u'z') value = static_cast<uint16_t>(value - (u'a' - u'A'));
    hash = (hash ^ (value & 0xFFu)) * kFnvPrime;
    hash = (hash ^ (value >> 8)) * kFnvPrime;
  }
  return hash;
}
