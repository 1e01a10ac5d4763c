// The folder of the random change when none is set: the Pictures folder, and
// which of its forms count.
#include <gtest/gtest.h>

#include "FolderRules.h"

namespace {

TEST(NamesNoFolder, EmptyOrOnlySpaces) {
  EXPECT_TRUE(NamesNoFolder(""));
  EXPECT_TRUE(NamesNoFolder("   "));
  // Spaces around a name do not matter here: one other character is enough to name a folder.
  EXPECT_FALSE(NamesNoFolder(" C:\\pics "));
  EXPECT_FALSE(NamesNoFolder("\t"));  // the dialog trims spaces alone
}

TEST(IsUsablePicturesFolder, TakesAFolderOfThisMachineOrALinkThatLeadsToOne) {
  // File attributes and reparse tags as Windows gives them.
  constexpr uint32_t kMissing = 0xFFFFFFFF, kReadOnly = 0x1, kHidden = 0x2, kDirectory = 0x10,
                     kArchive = 0x20, kReparse = 0x400, kOffline = 0x1000, kPinned = 0x80000,
                     kRecallOnOpen = 0x40000;
  // Both tags contain the bit 0x20000000, by which Windows marks a name surrogate, a reparse point
  // that stands for another place. The cloud tags in the table lack it.
  constexpr uint32_t kJunction = 0xA0000003, kSymbolicLink = 0xA000000C;
  // The target decides only for links: plain folders and cloud placeholders are usable although
  // theirs is kMissing. That value has all bits set, so a test of the directory bit alone would
  // take a missing folder for a real one. Offline refuses on either side, the link or its target.
  // The cloud tags 0x9000601A and 0x9000001A differ only in the bits 0x6000, and both must be
  // accepted, so comparing with one exact tag is not enough.
  const struct {
    const char* what;
    uint32_t attributes;
    uint32_t tag;
    uint32_t target;  // the attributes of what a link leads to
    bool usable;
  } cases[] = {
      {"a folder", kDirectory, 0, kMissing, true},
      {"a read-only, hidden folder", kDirectory | kReadOnly | kHidden, 0, kMissing, true},
      {"missing", kMissing, 0, kMissing, false},
      {"a file", kArchive, 0, kMissing, false},
      {"offline", kDirectory | kOffline, 0, kMissing, false},
      {"a junction to a folder", kDirectory | kReparse, kJunction, kDirectory, true},
      {"a symbolic link to a folder", kDirectory | kReparse, kSymbolicLink, kDirectory, true},
      {"a junction to a synced folder", kDirectory | kReparse, kJunction,
       kDirectory | kReparse | kPinned, true},
      {"a junction that leads nowhere", kDirectory | kReparse, kJunction, kMissing, false},
      {"a symbolic link to a file", kDirectory | kReparse, kSymbolicLink, kArchive, false},
      {"a junction to an offline folder", kDirectory | kReparse, kJunction, kDirectory | kOffline,
       false},
      {"an offline junction", kDirectory | kReparse | kOffline, kJunction, kDirectory, false},
      {"a link that gives no tag, as Wine's do", kDirectory | kReparse, 0, kDirectory, false},
      {"a synced folder's placeholder", kDirectory | kReparse | kRecallOnOpen, 0x9000601A, kMissing,
       true},
      {"another cloud provider's", kDirectory | kReparse | kPinned, 0x9000001A, kMissing, true},
      {"a cloud placeholder that is offline", kDirectory | kReparse | kOffline, 0x9000601A,
       kMissing, false},
      {"a tag of another kind, no name surrogate", kDirectory | kReparse, 0x80000013, kDirectory,
       false},
  };
  for (const auto& c : cases) {
    // The first two arguments describe the folder itself, the third what it leads to; swapping the
    // attributes would break the junction cases.
    EXPECT_EQ(IsUsablePicturesFolder(c.attributes, c.tag, c.target), c.usable) << c.what;
  }
}

}  // namespace
