// The history file's bytes: what comes back, what is refused, and its size at the cap.
#include <gtest/gtest.h>

#include <random>

#include "HistoryFormat.h"

namespace {

HistoryRecord Sample() {
  HistoryRecord record;
  record.Changes = {
      {0x01DB5C2A12345678ull, {L"C:\\pics\\b.jpg"}},
      // Two monitors, primary first; a name outside ASCII and the top of the UTF-16 range.
      {0xFFFFFFFFFFFFFFFFull, {L"C:\\\u5199\u771f\\a.bmp", L"D:\\x\\\xFFFF.jpg"}},
      {0, {L"C:\\pics\\b.jpg"}},
  };
  record.Round = {0, 1, 0x8000000000000000ull, UINT64_MAX, 12345};
  return record;
}

// The file's closing hash, for bytes a test has changed on purpose.
std::string Resealed(std::string bytes) {
  bytes.resize(bytes.size() - 8);
  uint64_t hash = 0xCBF29CE484222325ull;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>(hash >> (8 * i)));
  return bytes;
}

// bytes with those at at overwritten by part.
std::string Overwritten(std::string bytes, size_t at, std::string_view part) {
  for (size_t i = 0; i < part.size(); ++i) bytes[at + i] = part[i];
  return bytes;
}

}  // namespace

TEST(HistoryFormat, ComesBackAsWrittenWithTheRoundSortedOnce) {
  HistoryRecord record = Sample();
  record.Round.push_back(1);  // twice
  const std::optional<HistoryRecord> back = ParseHistory(SerializeHistory(record));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Changes, record.Changes);
  EXPECT_EQ(back->Round, (std::vector<uint64_t>{0, 1, 12345, 0x8000000000000000ull, UINT64_MAX}));

  const HistoryRecord empty;
  EXPECT_EQ(ParseHistory(SerializeHistory(empty)), empty);
}

TEST(HistoryFormat, RefusesEveryDamagedFile) {
  const std::string sound = SerializeHistory(Sample());
  ASSERT_TRUE(ParseHistory(sound).has_value());
  // Cut short anywhere, including to nothing.
  for (size_t size = 0; size < sound.size(); ++size) {
    EXPECT_FALSE(ParseHistory(sound.substr(0, size)).has_value()) << size;
  }
  // Any one byte changed.
  for (size_t at = 0; at < sound.size(); ++at) {
    std::string damaged = sound;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
    EXPECT_FALSE(ParseHistory(damaged).has_value()) << at;
  }
  std::mt19937 random(7);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  EXPECT_FALSE(ParseHistory(noise).has_value());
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
      {"another version", 8, std::string("\x02\0\0\0", 4)},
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

  // A round of one hash, 5, whose count at 16 says two: a second step of 0 would
  // be the same hash twice.
  HistoryRecord once;
  once.Round = {5};
  const std::string one = Overwritten(SerializeHistory(once), 16, std::string("\x02\0\0\0", 4));
  std::string twice = one.substr(0, one.size() - 8) + '\0' + one.substr(one.size() - 8);
  EXPECT_FALSE(ParseHistory(Resealed(twice)).has_value());
  twice[twice.size() - 9] = '\x01';  // 5 then 6: sound
  EXPECT_TRUE(ParseHistory(Resealed(twice)).has_value());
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
  const std::string header = SerializeHistory({}).substr(0, 16);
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

// The file at the cap: 50 changes of two monitors' longest paths and a round of the
// list's 32766 hashes stays under 300 KB.
TEST(HistoryFormat, StaysUnderThreeHundredKilobytesAtTheCap) {
  HistoryRecord record;
  const std::wstring longest(259, L'\u5199');
  for (uint64_t time = 0; time < kHistoryChanges; ++time) {
    AddChange(record, {time, {longest, longest}});
  }
  std::mt19937_64 random(29);
  for (int i = 0; i < 32766; ++i) record.Round.push_back(random());
  const std::string bytes = SerializeHistory(record);
  EXPECT_LT(bytes.size(), 300u * 1000u);
  // A round larger than any list is no round of this program's.
  HistoryRecord larger = record;
  larger.Round.push_back(0);
  EXPECT_FALSE(ParseHistory(SerializeHistory(larger)).has_value());
  const std::optional<HistoryRecord> back = ParseHistory(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Round.size(), 32766u);
  EXPECT_EQ(back->Changes, record.Changes);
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
