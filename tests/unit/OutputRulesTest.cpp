// The attributes the wallpaper file is created with.
#include <gtest/gtest.h>

#include "OutputRules.h"

TEST(CreationAttributes, KeepsHiddenAndSystemOnlyAndIsNormalOtherwise) {
  // FILE_ATTRIBUTE_ READONLY 1, HIDDEN 2, SYSTEM 4, ARCHIVE 0x20, NORMAL 0x80, TEMPORARY 0x100
  const struct {
    std::optional<uint32_t> existing;
    uint32_t created;
  } cases[] = {
      {std::nullopt, 0x80},
      {0x80, 0x80},
      {0x20, 0x80},
      {0x01, 0x80},
      {0x100, 0x80},
      {0x02, 0x02},
      {0x04, 0x04},
      {0x06, 0x06},
      {0x23, 0x02},
      {0x125, 0x04},
      {0xFFFFFFFF & ~0x6u, 0x80},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CreationAttributes(c.existing), c.created) << c.existing.value_or(0xDEAD);
  }
}
