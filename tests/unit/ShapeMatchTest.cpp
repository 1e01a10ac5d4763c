// Monitors of both shapes: which monitors are matched, and draws with equal
// chance among the pictures of a monitor's shape, with and without the shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

#include "ShapeMatch.h"
#include "ShuffleRound.h"

namespace {

constexpr PixelRect kWide{0, 0, 1024, 768}, kTall{1024, 0, 480, 640};
constexpr auto L = Shape::Landscape;
constexpr auto P = Shape::Portrait;

// A list of landscape, then portrait, then unknown pictures.
std::vector<std::optional<Shape>> List(int landscape, int portrait, int unknown) {
  std::vector<std::optional<Shape>> shapes(static_cast<size_t>(landscape), L);
  shapes.insert(shapes.end(), static_cast<size_t>(portrait), P);
  shapes.insert(shapes.end(), static_cast<size_t>(unknown), std::nullopt);
  return shapes;
}

class Draws {
 public:
  double Next() { return std::uniform_real_distribution<double>(0, 1)(random_); }

 private:
  std::mt19937 random_{17};
};

}  // namespace

TEST(ShapeMatch, OnlyMonitorsOfBothShapesAreMatched) {
  const struct {
    const char* name;
    std::vector<PixelRect> monitors;
    std::vector<Shape> matched;
  } cases[] = {
      {"landscape beside portrait", {kWide, kTall}, {L, P}},
      {"portrait primary", {kTall, kWide, kWide}, {P, L, L}},
      {"a square counts as landscape", {{0, 0, 600, 600}, kTall}, {L, P}},
      {"two landscape", {kWide, {1024, 0, 640, 480}}, {}},
      {"two portrait", {kTall, {480, 0, 480, 640}}, {}},
      {"a square and a landscape", {{0, 0, 600, 600}, kWide}, {}},
      {"one monitor", {kTall}, {}},
      {"none", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ShapesToMatch(c.monitors), c.matched) << c.name;
}

TEST(ShapeMatch, AMonitorWithoutPicturesOfItsShapeDrawsFromAll) {
  EXPECT_EQ(FitsOfShape(List(2, 1, 1), P, {}), (Fits{false, false, true, false}));
  EXPECT_TRUE(FitsOfShape(List(3, 0, 1), P, {}).empty()) << "none of the shape";
  EXPECT_TRUE(FitsOfShape(List(3, 1, 0), P, {3}).empty()) << "the one passed over";
  EXPECT_TRUE(FitsOfShape(List(0, 0, 4), L, {}).empty()) << "no shape known";
  EXPECT_EQ(FitsOfShape(List(2, 2, 0), L, {1}), (Fits{true, false, false, false}));
}

// Without the shuffle: every picture of a monitor's shape comes with equal
// chance there, and no other while one of its shape is left.
TEST(ShapeMatch, EqualChanceWithinAShape) {
  const struct {
    int landscape, portrait, unknown;
    std::vector<Shape> monitors;  // the primary first
  } cases[] = {
      {9, 3, 0, {L, P}},    {90, 10, 0, {L, P}},
      {3, 9, 2, {P, L}},    {5, 1, 0, {L, P, P}},  // two portrait monitors and one portrait picture
      {4, 4, 0, {L, L, P}},
  };
  constexpr int kChanges = 20000;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.landscape << " landscape, " << c.portrait
                                      << " portrait, " << c.monitors.size() << " monitors");
    const auto shapes = List(c.landscape, c.portrait, c.unknown);
    const int32_t n = static_cast<int32_t>(shapes.size());
    std::vector<int32_t> every(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) every[static_cast<size_t>(i)] = i;
    std::vector<Fits> fits;
    for (const Shape s : c.monitors) fits.push_back(FitsOfShape(shapes, s, {}));
    std::vector<std::map<int32_t, int>> seen(c.monitors.size());
    Draws draws;
    for (int change = 0; change < kChanges; ++change) {
      std::vector<int32_t> left = every;
      const int32_t first = TakeFitting(left, fits[0], draws.Next());
      const std::vector<int32_t> others = DrawOthersFitting(
          every, first, {fits.begin() + 1, fits.end()}, [&] { return draws.Next(); });
      ++seen[0][first];
      for (size_t m = 1; m < c.monitors.size(); ++m) ++seen[m][others[m - 1]];
      std::set<int32_t> distinct(others.begin(), others.end());
      distinct.insert(first);
      const int ofPortrait = c.portrait,
                monitorsPortrait =
                    static_cast<int>(std::count(c.monitors.begin(), c.monitors.end(), P));
      if (monitorsPortrait <= ofPortrait) {
        EXPECT_EQ(distinct.size(), c.monitors.size()) << "the monitors take distinct pictures";
      }
    }
    for (size_t m = 0; m < c.monitors.size(); ++m) {
      const int ofShape = c.monitors[m] == P ? c.portrait : c.landscape;
      for (const auto& [entry, times] : seen[m]) {
        ASSERT_EQ(shapes[static_cast<size_t>(entry)], c.monitors[m]) << "monitor " << m;
      }
      EXPECT_EQ(seen[m].size(), static_cast<size_t>(ofShape)) << "monitor " << m;
      const double expected = static_cast<double>(kChanges) / ofShape;
      for (const auto& [entry, times] : seen[m]) {
        EXPECT_NEAR(times, expected, 5 * std::sqrt(expected) + 1) << "monitor " << m;
      }
    }
  }
}

// With the shuffle each shape goes round on its own: 3 portrait pictures come
// once in every three changes while 9 landscape ones come once in nine, and a
// shape's new round never begins with the picture on its monitor.
TEST(ShapeMatch, EachShapeGoesRoundOnItsOwn) {
  const auto shapes = List(9, 3, 0);
  std::vector<uint64_t> keys;
  for (uint64_t k = 0; k < shapes.size(); ++k) keys.push_back(100 + k);
  const Fits wide = FitsOfShape(shapes, L, {}), tall = FitsOfShape(shapes, P, {});
  Draws draws;
  std::vector<uint64_t> kept, showing;
  std::vector<int32_t> landscapes, portraits;
  for (int change = 0; change < 36; ++change) {
    ShuffleRound round(keys, kept, showing);
    const int32_t a = round.Draw(draws.Next(), wide), b = round.Draw(draws.Next(), tall);
    ASSERT_EQ(shapes[static_cast<size_t>(a)], L);
    ASSERT_EQ(shapes[static_cast<size_t>(b)], P);
    if (!portraits.empty()) {
      EXPECT_NE(b, portraits.back()) << "a round began with the desktop";
    }
    landscapes.push_back(a);
    portraits.push_back(b);
    kept = round.Shown();
    showing = {keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)]};
  }
  for (size_t at = 0; at < 36; at += 3) {
    EXPECT_EQ(std::set<int32_t>(portraits.begin() + at, portraits.begin() + at + 3).size(), 3u)
        << at;
  }
  for (size_t at = 0; at < 36; at += 9) {
    EXPECT_EQ(std::set<int32_t>(landscapes.begin() + at, landscapes.begin() + at + 9).size(), 9u)
        << at;
  }
}

// A draw for a shape leaves the entries of the other shape as they were in the
// round: neither counted as shown nor started again.
TEST(ShapeMatch, AShapesDrawLeavesTheOthersRound) {
  const std::vector<uint64_t> keys = {1, 2, 3, 4};
  const Fits firstTwo = {true, true, false, false};
  ShuffleRound round(keys, {1, 3}, {});
  EXPECT_EQ(round.Draw(0.0, firstTwo), 1);  // the one of them left
  EXPECT_EQ(round.Shown(), (std::vector<uint64_t>{1, 2, 3}));
  ShuffleRound next(keys, {1, 2, 3}, {2});
  EXPECT_EQ(next.Draw(0.0, firstTwo), 0) << "their round again, without the one showing";
  EXPECT_EQ(next.Shown(), (std::vector<uint64_t>{1, 3})) << "3 stays shown";
}

// Within a shape the shuffle's draw gives every entry of it an equal chance.
TEST(ShapeMatch, TheShufflesDrawIsEvenWithinAShape) {
  const auto shapes = List(6, 4, 2);
  std::vector<uint64_t> keys;
  for (uint64_t k = 0; k < shapes.size(); ++k) keys.push_back(7 * k + 1);
  const Fits tall = FitsOfShape(shapes, P, {});
  Draws draws;
  std::map<int32_t, int> firsts;
  constexpr int kRounds = 20000;
  for (int i = 0; i < kRounds; ++i) {
    ShuffleRound round(keys, {}, {});
    ++firsts[round.Draw(draws.Next(), tall)];
  }
  ASSERT_EQ(firsts.size(), 4u);
  for (const auto& [entry, times] : firsts) {
    EXPECT_EQ(shapes[static_cast<size_t>(entry)], P);
    EXPECT_NEAR(times, kRounds / 4.0, 5 * std::sqrt(kRounds / 4.0));
  }
}
