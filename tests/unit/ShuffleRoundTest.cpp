// The shuffle's round: each entry once a round, new rounds that do not repeat the
// desktop, lists that change between runs, and several monitors in one change.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "ShuffleRound.h"

namespace {

// Runs of the program: each builds the round from what the one before kept, as
// the history file carries it, and draws monitors pictures.
class Runs {
 public:
  explicit Runs(uint32_t seed) : random_(seed) {}

  std::vector<uint64_t> Change(const std::vector<uint64_t>& list, size_t monitors = 1) {
    ShuffleRound round(list, kept_, showing_);
    std::vector<uint64_t> picks;
    for (size_t m = 0; m < monitors; ++m) {
      const int32_t index = round.Draw(std::uniform_real_distribution<double>(0, 1)(random_));
      picks.push_back(list.at(static_cast<size_t>(index)));
    }
    kept_ = round.Shown();
    showing_ = picks;
    return picks;
  }
  uint64_t One(const std::vector<uint64_t>& list) { return Change(list).front(); }
  const std::vector<uint64_t>& Kept() const { return kept_; }

 private:
  std::mt19937 random_;
  std::vector<uint64_t> kept_, showing_;
};

std::vector<uint64_t> Keys(uint64_t count) {
  std::vector<uint64_t> keys;
  for (uint64_t k = 1; k <= count; ++k) keys.push_back(k * 1000);
  return keys;
}

}  // namespace

TEST(ShuffleRound, EachEntryOnceARoundAndNoRepeatAcrossTheTurn) {
  for (const uint64_t size : {1u, 2u, 5u}) {
    for (uint32_t seed = 0; seed < 200; ++seed) {
      const std::vector<uint64_t> list = Keys(size);
      Runs runs(seed);
      std::vector<uint64_t> picks;
      for (uint64_t i = 0; i < 3 * size; ++i) picks.push_back(runs.One(list));
      for (uint64_t round = 0; round < 3; ++round) {
        std::vector<uint64_t> one(picks.begin() + round * size, picks.begin() + (round + 1) * size);
        std::sort(one.begin(), one.end());
        ASSERT_EQ(one, list) << "size " << size << " seed " << seed << " round " << round;
        if (round > 0 && size > 1) {
          ASSERT_NE(picks[round * size], picks[round * size - 1]) << size << " " << seed;
        }
      }
    }
  }
}

TEST(ShuffleRound, EveryEntryLeftHasAnEqualChance) {
  // After two of five are shown, each of the other three comes first about a third of the time.
  const std::vector<uint64_t> list = Keys(5);
  std::map<uint64_t, int> firsts;
  std::mt19937 random(3);
  const int draws = 30000;
  for (int i = 0; i < draws; ++i) {
    ShuffleRound round(list, {list[0], list[3]}, {list[3]});
    firsts[list.at(
        static_cast<size_t>(round.Draw(std::uniform_real_distribution<double>(0, 1)(random))))]++;
  }
  ASSERT_EQ(firsts.size(), 3u);
  for (const uint64_t key : {list[1], list[2], list[4]}) {
    EXPECT_NEAR(firsts[key], draws / 3, draws / 30) << key;
  }
}

TEST(ShuffleRound, ListsThatChangeInTheMiddleOfARound) {
  for (uint32_t seed = 0; seed < 100; ++seed) {
    Runs runs(seed);
    std::vector<uint64_t> list = Keys(5);
    std::vector<uint64_t> seen = {runs.One(list), runs.One(list)};
    // A file added joins as not yet shown; one shown and one not shown are deleted.
    list.push_back(77);
    const uint64_t goneUnseen = *std::find_if(list.begin(), list.end(), [&](uint64_t k) {
      return std::find(seen.begin(), seen.end(), k) == seen.end();
    });
    std::erase(list, seen[0]);
    std::erase(list, goneUnseen);
    for (int i = 0; i < 3; ++i) seen.push_back(runs.One(list));
    // Pictures 3 to 5 of the round are the three listed that were not shown.
    std::vector<uint64_t> rest(seen.begin() + 2, seen.end()), expected;
    for (const uint64_t k : list) {
      if (k != seen[1]) expected.push_back(k);
    }
    std::sort(rest.begin(), rest.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(rest, expected) << seed;
    // The round kept holds only listed hashes; the next change begins a new one.
    for (const uint64_t k : runs.Kept())
      EXPECT_NE(std::find(list.begin(), list.end(), k), list.end());
    EXPECT_NE(runs.One(list), seen.back());
  }
}

TEST(ShuffleRound, MonitorsTakeDistinctPicturesAcrossTheTurnOfARound) {
  const struct {
    uint64_t size;
    size_t monitors;
  } cases[] = {{3, 2}, {5, 2}, {4, 3}, {2, 2}, {1, 2}, {2, 3}};
  for (const auto& c : cases) {
    for (uint32_t seed = 0; seed < 100; ++seed) {
      const std::vector<uint64_t> list = Keys(c.size);
      Runs runs(seed);
      std::vector<uint64_t> all;
      for (int change = 0; change < 6; ++change) {
        std::vector<uint64_t> picks = runs.Change(list, c.monitors);
        all.insert(all.end(), picks.begin(), picks.end());
        std::sort(picks.begin(), picks.end());
        const auto distinct = std::unique(picks.begin(), picks.end()) - picks.begin();
        ASSERT_EQ(static_cast<size_t>(distinct), std::min<size_t>(c.monitors, c.size))
            << c.size << " " << c.monitors << " seed " << seed;
      }
      // Taken in order, every run of size pictures from the start is one whole round.
      for (size_t at = 0; at + c.size <= all.size(); at += c.size) {
        std::vector<uint64_t> round(all.begin() + static_cast<ptrdiff_t>(at),
                                    all.begin() + static_cast<ptrdiff_t>(at + c.size));
        std::sort(round.begin(), round.end());
        if (c.monitors <= c.size) {
          ASSERT_EQ(round, list) << c.size << " " << c.monitors << " " << seed;
        }
      }
    }
  }
}

// A round that runs out in the middle of a change leaves the pictures taken
// before it in the new round, while they are on the desktop: the next change
// must not draw them again, though the list has others enough.
TEST(ShuffleRound, NoPictureOfAChangeComesAgainInTheNext) {
  const struct {
    uint64_t size;
    size_t monitors;
  } cases[] = {{5, 2}, {7, 3}, {13, 4}};
  for (const auto& c : cases) {
    const std::vector<uint64_t> list = Keys(c.size);
    for (uint32_t seed = 0; seed < 50; ++seed) {
      Runs runs(seed);
      std::vector<uint64_t> all, before;
      for (int change = 0; change < 40; ++change) {
        const std::vector<uint64_t> picks = runs.Change(list, c.monitors);
        for (const uint64_t pick : picks) {
          ASSERT_EQ(std::find(before.begin(), before.end(), pick), before.end())
              << c.size << " on " << c.monitors << " seed " << seed << " change " << change;
        }
        all.insert(all.end(), picks.begin(), picks.end());
        before = picks;
      }
      for (size_t at = 0; at + c.size <= all.size(); at += c.size) {
        std::vector<uint64_t> round(all.begin() + static_cast<ptrdiff_t>(at),
                                    all.begin() + static_cast<ptrdiff_t>(at + c.size));
        std::sort(round.begin(), round.end());
        ASSERT_EQ(round, list) << c.size << " on " << c.monitors << " seed " << seed;
      }
    }
  }
}

TEST(ShuffleRound, APassedOverEntryCountsAsShown) {
  const std::vector<uint64_t> list = Keys(3);
  ShuffleRound round(list, {}, {});
  round.PassOver(1);
  std::vector<int32_t> drawn = {round.Draw(0.0), round.Draw(0.99)};
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(round.Shown(), list);
  // A new round: never the entry passed over, even where others come twice.
  for (const double r : {0.0, 0.5, 0.99}) EXPECT_NE(round.Draw(r), 1) << r;
  ShuffleRound one({7}, {}, {});
  one.PassOver(0);
  EXPECT_EQ(one.Draw(0.5), -1);
  EXPECT_EQ(ShuffleRound({}, {5}, {}).Draw(0.5), -1);
}
