// The conversion's flags and a path's room in bytes, by code page.
#include <gtest/gtest.h>

#include "AnsiRules.h"

TEST(ConversionFlagsFor, Utf8RefusesTheBestFitFlagAndTheDefaultCharReport) {
  const struct {
    uint32_t codePage;
    uint32_t flags;  // WC_ERR_INVALID_CHARS 0x80, WC_NO_BEST_FIT_CHARS 0x400
    bool reportsDefaultChar;
  } cases[] = {
      {65001, 0x80, false}, {932, 0x400, true}, {1252, 0x400, true},
      {936, 0x400, true},   {437, 0x400, true}, {65000, 0x400, true},
  };
  for (const auto& c : cases) {
    const AnsiFlags rule = ConversionFlagsFor(c.codePage);
    EXPECT_EQ(rule.Flags, c.flags) << c.codePage;
    EXPECT_EQ(rule.ReportsDefaultChar, c.reportsDefaultChar) << c.codePage;
  }
}

TEST(PathTextBytes, HoldsEveryPathWindowsOpensInTheCodePage) {
  const struct {
    uint32_t codePage;
    uint32_t maxCharSize;  // as GetCPInfo gives it
    uint32_t bytes;
  } cases[] = {
      {1252, 1, 260}, {932, 2, 520}, {936, 2, 520}, {949, 2, 520}, {950, 2, 520}, {65001, 4, 780},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathTextBytes(c.codePage, c.maxCharSize), c.bytes) << c.codePage;
    // 259 UTF-16 units of the widest character a unit can be, and the NUL.
    const uint32_t widest = c.codePage == 65001 ? 3 : c.maxCharSize;
    EXPECT_GE(PathTextBytes(c.codePage, c.maxCharSize), 259 * widest + 1) << c.codePage;
  }
}
