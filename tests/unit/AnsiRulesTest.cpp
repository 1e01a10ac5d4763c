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

TEST(PathTextBytes, Utf8HoldsEveryPathWindowsOpens) {
  // 259 UTF-16 units of three bytes each, and the NUL.
  EXPECT_GE(PathTextBytes(65001), 259u * 3 + 1);
  for (const uint32_t codePage : {932u, 1252u, 936u}) EXPECT_EQ(PathTextBytes(codePage), 260u);
}
