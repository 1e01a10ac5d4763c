// The history file's bytes: what comes back, what is refused, and its size at the cap.
#include <gtest/gtest.h>

#include <random>

#include "DamagedFiles.h"
#include "HistoryFormat.h"
#include "HistoryVersion1.h"
#include "SealedBytes.h"

namespace {

using kt::Resealed;

HistoryRecord Sample() {
  HistoryRecord record;
  record.Changes = {
      {0x01DB5C2A12345678ull, {L"C:\\pics\\b.jpg"}},
      // Two monitors, primary first; a name outside ASCII and the top of the UTF-16 range.
      {0xFFFFFFFFFFFFFFFFull, {L"C:\\\u5199\u771f\\a.bmp", L"D:\\x\\\xFFFF.jpg"}},
      {0, {L"C:\\pics\\b.jpg"}},
  };
  // Two folders' rounds, the most recently drawn first.
  record.Rounds = {{0x51, {0, 1, 0x8000000000000000ull, UINT64_MAX, 12345}}, {0xDA, {7}}};
  return record;
}

// bytes with those at at overwritten by part.
std::string Overwritten(std::string bytes, size_t at, std::string_view part) {
  for (size_t i = 0; i < part.size(); ++i) bytes[at + i] = part[i];
  return bytes;
}

// A sealed file with one more round after the others: folder 99, then hashes
// (their number and steps), and the closing hash to be resealed.
std::string WithRoundAdded(const std::string& bytes, std::string_view hashes) {
  const std::string folder("\x63\0\0\0\0\0\0\0", 8);
  return bytes.substr(0, bytes.size() - 8) + folder + std::string(hashes) +
         bytes.substr(bytes.size() - 8);
}

}  // namespace

TEST(HistoryFormat, ComesBackAsWrittenWithEachRoundSortedOnce) {
  HistoryRecord record = Sample();
  record.Rounds[0].Shown.push_back(1);  // twice
  const std::optional<HistoryRecord> back = ParseHistory(SerializeHistory(record));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Changes, record.Changes);
  EXPECT_EQ(back->Rounds,
            (std::vector<FolderRound>{{0x51, {0, 1, 12345, 0x8000000000000000ull, UINT64_MAX}},
                                      {0xDA, {7}}}));

  const HistoryRecord empty;
  EXPECT_EQ(ParseHistory(SerializeHistory(empty)), empty);
}

// A file that the earlier version wrote, with one round and no folder named.
TEST(HistoryFormat, ReadsTheVersionOfOneRound) {
  const HistoryRecord sample = Sample();
  const std::optional<HistoryRecord> old =
      ParseHistory(kt::HistoryVersion1(sample.Changes, {12345, 3, UINT64_MAX}));
  ASSERT_TRUE(old.has_value());
  EXPECT_EQ(old->Changes, sample.Changes);
  EXPECT_EQ(old->Rounds, (std::vector<FolderRound>{{kNoFolder, {3, 12345, UINT64_MAX}}}));
  // Without a round it has none; written again, it is of this version.
  const std::optional<HistoryRecord> none = ParseHistory(kt::HistoryVersion1(sample.Changes, {}));
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->Rounds.empty());
  EXPECT_EQ(ParseHistory(SerializeHistory(*old)), old);
  EXPECT_EQ(SerializeHistory(*old)[8], '\x02');
}

TEST(HistoryFormat, RefusesEveryDamagedFile) {
  const std::string sound = SerializeHistory(Sample());
  ASSERT_TRUE(ParseHistory(sound).has_value());
  ExpectEveryDamageRefused(sound, ParseHistory, 0x20);
}

// Whole files, their closing hash right, whose contents this version does not take.
TEST(HistoryFormat, RefusesSealedFilesItCannotRead) {
  // The version at 8, the number of changes at 12, the first change's number of pictures at 24.
  const std::string sound = SerializeHistory(Sample());
  const struct {
    const char* what;
    size_t at;
    std::string bytes;
  } cases[] = {
      {"a later version", 8, std::string("\x03\0\0\0", 4)},
      {"no version", 8, std::string("\0\0\0\0", 4)},
      {"more than 50 changes", 12, std::string("\x33\0\0\0", 4)},
      {"fewer changes than the file holds", 12, std::string("\x02\0\0\0", 4)},
      {"more changes than the file holds", 12, std::string("\x04\0\0\0", 4)},
      {"a change without pictures", 24, std::string("\0\0", 2)},
      {"another kind of file", 0, "KivoConf"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ParseHistory(Resealed(Overwritten(sound, c.at, c.bytes))).has_value()) << c.what;
  }
  EXPECT_FALSE(ParseHistory(Resealed(sound + std::string(8, '\0'))).has_value()) << "bytes after";

  // With no change, the number of rounds is at 16; the first round's folder at 20
  // and its number of hashes at 28.
  // A round of one hash, 5, whose count says two: a second step of 0 would be the
  // same hash twice.
  HistoryRecord once;
  once.Rounds = {{9, {5}}};
  const std::string one = Overwritten(SerializeHistory(once), 28, std::string("\x02\0\0\0", 4));
  std::string twice = one.substr(0, one.size() - 8) + '\0' + one.substr(one.size() - 8);
  EXPECT_FALSE(ParseHistory(Resealed(twice)).has_value());
  twice[twice.size() - 9] = '\x01';  // 5 then 6: sound
  EXPECT_TRUE(ParseHistory(Resealed(twice)).has_value());

  // Rounds that the file never keeps: one folder twice, more rounds than are kept.
  HistoryRecord two;
  two.Rounds = {{9, {5}}, {10, {5}}};
  const std::string sound2 = SerializeHistory(two);
  ASSERT_EQ(sound2[33], '\x0A');  // the second round's folder
  EXPECT_TRUE(ParseHistory(sound2).has_value());
  EXPECT_FALSE(ParseHistory(Resealed(Overwritten(sound2, 33, "\x09"))).has_value());
  HistoryRecord eight;
  for (uint64_t folder = 1; folder <= kKeptRounds; ++folder) eight.Rounds.push_back({folder, {7}});
  const std::string kept = SerializeHistory(eight);
  ASSERT_TRUE(ParseHistory(kept).has_value());
  EXPECT_FALSE(
      ParseHistory(
          Resealed(Overwritten(WithRoundAdded(kept, std::string("\x01\0\0\0\x07", 5)), 16, "\x09")))
          .has_value());
}

// One picture for each monitor, of at most sixteen: a change of more is damaged.
TEST(HistoryFormat, AChangeHoldsAtMostSixteenPictures) {
  HistoryRecord record;
  record.Changes = {{7, std::vector<std::wstring>(20, L"a")}};
  const std::string sixteen = SerializeHistory(record);
  const std::optional<HistoryRecord> back = ParseHistory(sixteen);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Changes[0].Pictures, std::vector<std::wstring>(16, L"a"));
  // The count at 24, the sixteen paths of four bytes from 26, the round after them.
  std::string seventeen = Overwritten(sixteen, 24, std::string("\x11\0", 2));
  seventeen.insert(26 + 16 * 4, std::string("\x01\0a\0", 4));
  EXPECT_FALSE(ParseHistory(Resealed(seventeen)).has_value());
}

// What the file takes is what the writer writes: every round that is read writes
// the same bytes again. Bytes of a round drawn from the values that matter to the
// 7-bit groups: a last group of 0 after others pads the value, and is refused.
TEST(HistoryFormat, ReadsOnlyRoundsAsTheWriterWritesThem) {
  // No change, then one round, of folder 9, whose hashes follow.
  const std::string header = SerializeHistory({}).substr(0, 16) + std::string("\x01\0\0\0", 4) +
                             std::string("\x09\0\0\0\0\0\0\0", 8);
  const struct {
    const char* what;
    std::string groups;
    bool taken;
  } cases[] = {
      {"5", "\x05", true},
      {"5 padded", std::string("\x85\x00", 2), false},
      {"0 padded", std::string("\x80\x00", 2), false},
      {"128", "\x80\x01", true},
      {"128 padded", std::string("\x80\x81\x00", 3), false},
  };
  for (const auto& c : cases) {
    const std::string bytes =
        Resealed(header + std::string("\x01\0\0\0", 4) + c.groups + "hashhash");
    EXPECT_EQ(ParseHistory(bytes).has_value(), c.taken) << c.what;
  }
  std::mt19937 random(11);
  const char values[] = {'\x00', '\x01', '\x7F', '\x80', '\x81', '\xFF'};
  int taken = 0;
  for (int i = 0; i < 50000; ++i) {
    std::string round(1, static_cast<char>(1 + random() % 3));
    round.append(3, '\0');
    for (uint32_t n = 1 + random() % 8; n > 0; --n) round.push_back(values[random() % 6]);
    const std::string bytes = Resealed(header + round + "hashhash");
    if (const std::optional<HistoryRecord> record = ParseHistory(bytes)) {
      ++taken;
      ASSERT_EQ(SerializeHistory(*record), bytes) << i;
    }
  }
  EXPECT_GT(taken, 100);  // the draw reaches rounds that are read
}

TEST(HistoryFormat, KeepsTheNewestFiftyChanges) {
  HistoryRecord record;
  for (uint64_t time = 1; time <= 60; ++time) AddChange(record, {time, {L"C:\\a.jpg"}});
  ASSERT_EQ(record.Changes.size(), kHistoryChanges);
  EXPECT_EQ(record.Changes.front().Time, 60u);
  EXPECT_EQ(record.Changes.back().Time, 11u);
}

// The file at the cap: 50 changes of two monitors' longest paths and two folders'
// rounds of the list's 32766 hashes, as light and dark may have.
TEST(HistoryFormat, StaysUnderSixHundredKilobytesAtTheCap) {
  HistoryRecord record;
  const std::wstring longest(259, L'\u5199');
  for (uint64_t time = 0; time < kHistoryChanges; ++time) {
    AddChange(record, {time, {longest, longest}});
  }
  std::mt19937_64 random(29);
  for (const uint64_t folder : {1, 2}) {
    FolderRound& round = record.Rounds.emplace_back(FolderRound{folder, {}});
    for (size_t i = 0; i < kMaxRoundHashes; ++i) round.Shown.push_back(random());
  }
  const std::string bytes = SerializeHistory(record);
  EXPECT_LT(bytes.size(), 600u * 1000u);
  const std::optional<HistoryRecord> back = ParseHistory(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Changes, record.Changes);
  ASSERT_EQ(back->Rounds.size(), 2u);
  EXPECT_EQ(back->Rounds[1].Shown.size(), kMaxRoundHashes);
  // No round beyond the hashes kept: a third one's is refused.
  const size_t roundsAt = SerializeHistory({record.Changes, {}}).size() - 8 - 4;
  ASSERT_EQ(bytes[roundsAt], '\x02');
  EXPECT_FALSE(
      ParseHistory(Resealed(Overwritten(WithRoundAdded(bytes, std::string("\x01\0\0\0\x07", 5)),
                                        roundsAt, "\x03")))
          .has_value());
  // A round larger than any list is no round of this program's.
  HistoryRecord larger;
  larger.Rounds = {{1, record.Rounds[0].Shown}};
  larger.Rounds[0].Shown.push_back(0);
  EXPECT_FALSE(ParseHistory(SerializeHistory(larger)).has_value());
}

TEST(FolderRounds, AChangeDrawsFromItsFolderAndKeepsTheOthers) {
  const uint64_t a = 0xA, b = 0xB, c = 0xC;
  HistoryRecord record;
  record.Rounds = {{a, {1}}, {kNoFolder, {2}}, {b, {3}}};
  EXPECT_EQ(RoundOf(record, a), std::vector<uint64_t>{1});
  EXPECT_EQ(RoundOf(record, b), std::vector<uint64_t>{3});
  // A folder without a round of its own takes the one an older file kept.
  EXPECT_EQ(RoundOf(record, c), std::vector<uint64_t>{2});

  const struct {
    const char* what;
    std::vector<FolderRound> before;
    uint64_t folder;
    std::vector<FolderRound> after;
  } cases[] = {
      {"the other folder's round stays", {{a, {1}}, {b, {3}}}, b, {{b, {3, 4}}, {a, {1}}}},
      {"a new folder's goes in front", {{a, {1}}}, c, {{c, {3, 4}}, {a, {1}}}},
      {"the older file's round is taken", {{kNoFolder, {3}}, {a, {1}}}, c, {{c, {3, 4}}, {a, {1}}}},
  };
  for (const auto& c : cases) {
    HistoryRecord one;
    one.Rounds = c.before;
    KeepRound(one, c.folder, {3, 4});
    EXPECT_EQ(one.Rounds, c.after) << c.what;
    EXPECT_EQ(RoundOf(one, c.folder), (std::vector<uint64_t>{3, 4})) << c.what;
  }
  // Light and dark switched many times keep both rounds growing.
  HistoryRecord switched;
  for (uint64_t change = 0; change < 20; ++change) {
    const uint64_t folder = change % 2 == 0 ? a : b;
    std::vector<uint64_t> shown = RoundOf(switched, folder);
    shown.push_back(change);
    KeepRound(switched, folder, shown);
  }
  EXPECT_EQ(RoundOf(switched, a), (std::vector<uint64_t>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}));
  EXPECT_EQ(RoundOf(switched, b).size(), 10u);
}

TEST(FolderRounds, TheNewestAreKeptWithinTheBounds) {
  std::vector<FolderRound> nine;
  for (uint64_t folder = 1; folder <= kKeptRounds + 1; ++folder) nine.push_back({folder, {folder}});
  std::vector<FolderRound> eight(nine.begin(), nine.end() - 1);
  EXPECT_EQ(KeptRounds(nine), eight);
  // A folder twice: its first, newest round.
  EXPECT_EQ(KeptRounds({{1, {1}}, {2, {2}}, {1, {3}}}),
            (std::vector<FolderRound>{{1, {1}}, {2, {2}}}));

  const auto full = [](uint64_t folder) {
    FolderRound round{folder, {}};
    for (uint64_t i = 0; i < kMaxRoundHashes; ++i) round.Shown.push_back(i);
    return round;
  };
  const struct {
    const char* what;
    std::vector<FolderRound> rounds;
    size_t kept;
  } cases[] = {
      {"two full rounds", {full(1), full(2), {3, {1}}}, 2},
      {"a small round and two full ones", {{3, {1}}, full(1), full(2)}, 2},
      {"within the hashes kept", {full(1), {2, {1}}, {3, {1}}}, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(KeptRounds(c.rounds).size(), c.kept) << c.what;
}

TEST(PathHash, TellsPathsApartByEveryUnit) {
  EXPECT_EQ(PathHash(L"C:\\a.jpg"), PathHash(L"C:\\A.JPG"));
  EXPECT_NE(PathHash(L"C:\\a.jpg"), PathHash(L"C:\\A.JPH"));
  EXPECT_NE(PathHash(L"`{"), PathHash(L"@["));  // the neighbours of the letters stay
  EXPECT_NE(PathHash(L"C:\\A.JPG"), PathHash(L"C:\\B.JPG"));
  // Both bytes of a unit count: these differ only in the high byte.
  EXPECT_NE(PathHash(L"\u0141"), PathHash(L"\u0241"));
  EXPECT_NE(PathHash(L""), PathHash(std::wstring(1, L'\0')));
}
