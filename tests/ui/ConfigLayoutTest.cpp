// Reading the dialog's places from the words of its layout resource.
#include <gtest/gtest.h>

#include <vector>

#include "ConfigLayout.h"

TEST(ParseConfigLayout, ReadsEachControlAndPlacesTheFramesContentsFromItsCorner) {
  const std::vector<uint16_t> words = {
      311, 432,                    // client area
      10,  8,   8,   84,  12,  1,  // a label sized to its caption
      11,  16,  112, 289, 129, 4,  // the frame
      12,  16,  24,  68,  12,  3,  // a label in the frame
      13,  144, 24,  129, 20,  2,  // a list in the frame
      14,  8,   256, 137, 17,  0,  // after the frame: from the client area again
      15,  40,  300, 50,  20,  4,  // a second frame
      16,  1,   2,   3,   4,   2,  // in the second frame
  };
  const std::optional<ConfigLayout> layout = ParseConfigLayout(words);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->ClientWidth, 311);
  EXPECT_EQ(layout->ClientHeight, 432);
  const std::vector<ControlPlace> expected = {
      {10, 8, 8, 84, 12, true},       {11, 16, 112, 289, 129, false}, {12, 32, 136, 68, 12, true},
      {13, 160, 136, 129, 20, false}, {14, 8, 256, 137, 17, false},   {15, 40, 300, 50, 20, false},
      {16, 41, 302, 3, 4, false},
  };
  EXPECT_EQ(layout->Places, expected);
}

TEST(ParseConfigLayout, RefusesWordsThatAreNoLayout) {
  const struct {
    const char* why;
    std::vector<uint16_t> words;
  } cases[] = {
      {"nothing", {}},
      {"no control", {311, 344}},
      {"a control cut short", {311, 344, 10, 8, 8, 84, 12}},
      {"a word too many", {311, 344, 10, 8, 8, 84, 12, 0, 1}},
      {"no width", {0, 344, 10, 8, 8, 84, 12, 0}},
      {"no height", {311, 0, 10, 8, 8, 84, 12, 0}},
      {"an unknown flag", {311, 344, 10, 8, 8, 84, 12, 8}},
      {"in a frame before any", {311, 344, 10, 8, 8, 84, 12, 2, 11, 16, 112, 289, 129, 4}},
  };
  for (const auto& c : cases) EXPECT_FALSE(ParseConfigLayout(c.words)) << c.why;
}
