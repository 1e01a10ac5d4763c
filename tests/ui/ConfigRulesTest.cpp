// The settings dialog's pure rules: the folder check's lookup, the folder saved,
// the check boxes, the interval list and the path of the program it starts.
#include <gtest/gtest.h>

#include "ConfigRules.h"

namespace {

// Lead bytes of code page 932.
bool IsLeadByte932(unsigned char byte) {
  // The gap from 0xA0 to 0xDF is left out because code page 932 uses those bytes as single
  // characters. The lead bytes in the cases below, such as 0x95 and 0x8E, fall in the first range.
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
// Stands for a code page whose characters are all one byte long, so a 0x5C is a separator wherever
// it occurs.
bool NoLeadBytes(unsigned char) {
  return false;
}

}  // namespace

// Spaces around the switch are ignored, but a space inside it, quotes or a second argument make
// the text something else. A missing or extra last letter fails too, so a prefix match would not
// do.
TEST(IsFirstSettingSwitch, TakesTheSwitchAloneInAnyCase) {
  const struct {
    const char* arguments;
    bool isSwitch;
  } cases[] = {
      {"/firstsetting", true},     {"/FirstSetting", true},
      {"  /FIRSTSETTING ", true},  {"", false},
      {"firstsetting", false},     {"/firstsettings", false},
      {"/firstsettin", false},     {"/first setting", false},
      {"/firstsetting /x", false}, {"\"/firstsetting\"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsFirstSettingSwitch(c.arguments), c.isSwitch) << c.arguments;
}

// Text of nothing but spaces becomes empty, while spaces between other characters stay, as in "a
// b".
TEST(TrimSpaces, RemovesOnlySpacesAtBothEnds) {
  const struct {
    const char* text;
    const char* trimmed;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"C:\\a", "C:\\a"},
      {"  C:\\a  ", "C:\\a"},
      {" a b ", "a b"},
      {"\tC:\\a\t", "\tC:\\a\t"},  // tabs are no spaces here
      {"\x81\x40", "\x81\x40"},    // the double-byte space stays
  };
  for (const auto& c : cases) EXPECT_EQ(TrimSpaces(c.text), c.trimmed) << '"' << c.text << '"';
}

// Separators at the end are dropped before a search, two as well as one, since "C:\pics\\" gives
// "C:\pics". A root keeps its separator and gets a kind of its own: a drive letter with colon and
// separator, a lone separator, or a server and share. Blank text is refused with an empty path,
// yet blanks around other text stay in the path searched.
TEST(PlanFolderLookup, SearchesTheTextAsTypedOrCheckedAsARoot) {
  using enum FolderLookup;
  const struct {
    const char* text;
    FolderLookup kind;
    const char* path;
  } cases[] = {
      {"", Refuse, ""},
      {"    ", Refuse, ""},
      {"C:\\pics", Search, "C:\\pics"},
      {"  C:\\pics  ", Search, "  C:\\pics  "},  // blanks included
      {"C:\\pics\\*.*", Search, "C:\\pics\\*.*"},
      {"C:\\pics\\", Search, "C:\\pics"},
      {"C:\\pics\\\\", Search, "C:\\pics"},
      {"C:/pics/", Search, "C:/pics"},
      {"C:\\", RootDirectory, "C:\\"},
      {"z:/", RootDirectory, "z:/"},
      {"\\", RootDirectory, "\\"},
      {"\\\\server\\share\\", RootDirectory, "\\\\server\\share\\"},
      {"\\\\server\\share\\pics\\", Search, "\\\\server\\share\\pics"},
      {"1:\\", Search, "1:"},  // no drive letter
      // 0x95 0x5C is one character; its second byte is no separator.
      {"C:\\\x95\x5c", Search, "C:\\\x95\x5c"},
      {"C:\\\x95\x5c\\", Search, "C:\\\x95\x5c"},
      {"\x95\x5c", Search, "\x95\x5c"},
      // A lead byte at the very end stands alone.
      {"C:\\a\x95", Search, "C:\\a\x95"},
  };
  for (const auto& c : cases) {
    // The lead-byte test is passed in, so the expected results do not depend on the code page of
    // the machine that runs the test.
    const FolderQuery query = PlanFolderLookup(c.text, IsLeadByte932);
    EXPECT_EQ(query.Kind, c.kind) << '"' << c.text << '"';
    EXPECT_EQ(query.Path, c.path) << '"' << c.text << '"';
  }
}

// The counterpart of the 0x95 0x5C case above: the same bytes now end in a real separator, which
// is dropped and leaves 0x95 as the last byte.
TEST(PlanFolderLookup, WithoutDoubleByteCharactersEveryBackslashCounts) {
  const FolderQuery query = PlanFolderLookup("C:\\\x95\x5c", NoLeadBytes);
  EXPECT_EQ(query.Kind, FolderLookup::Search);
  EXPECT_EQ(query.Path, "C:\\\x95");
}

// Unlike the lookup, which searches the text with its blanks, saving drops the spaces at both
// ends. A tab stays, and text of spaces alone is saved as empty.
TEST(FolderToSave, IsTheTypedTextWithoutTheSpacesAroundIt) {
  const struct {
    const char* typed;
    const char* saved;
  } cases[] = {
      {"C:\\pics", "C:\\pics"},
      {"C:\\pics   ", "C:\\pics"},
      {"   C:\\pics", "C:\\pics"},
      {" C:\\my pics ", "C:\\my pics"},
      {"   ", ""},
      {"C:\\pics\t", "C:\\pics\t"},
  };
  for (const auto& c : cases) EXPECT_EQ(FolderToSave(c.typed), c.saved) << '"' << c.typed << '"';
}

TEST(FolderFitsSettings, CountsTheBytesSavedAgainstTheBufferLessItsNul) {
  const struct {
    const char* typed;
    // The size of the buffer in bytes with the NUL counted: room 8 takes the 7 bytes of "C:\abcd"
    // but not the 8 of "C:\abcde", and room 1 still takes empty text.
    uint32_t room;
    bool fits;
  } cases[] = {
      {"C:\\abcd", 8, true},
      {"C:\\abcde", 8, false},
      {"C:\\abcd    ", 8, true},  // the spaces are not saved
      {"  C:\\abcde", 8, false},
      {"C:\\\x8e\xca\x90\x5e", 8, true},  // two double-byte characters, four bytes
      {"C:\\\x8e\xca\x90\x5e\x8e\xca", 8, false},
      {"", 1, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FolderFitsSettings(c.typed, c.room), c.fits) << '"' << c.typed << "\" " << c.room;
  }
}

// Flags 0, 1 and 2 are shown as they are, and any other value shows as 0. A click turns 0 into 1
// and both 1 and 2 into 0, so clicking never brings back state 2.
TEST(CheckBox, ShowsWhatItCanAndAClickOnlyEverTurnsItOnOrOff) {
  const struct {
    int32_t flag;
    bool canShow;
    int32_t shows;
    int32_t afterClick;  // a click on the box as shown
  } cases[] = {
      {0, true, 0, 1},   {1, true, 1, 0},          {2, true, 2, 0},          {3, false, 0, 1},
      {-1, false, 0, 1}, {INT32_MAX, false, 0, 1}, {INT32_MIN, false, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    EXPECT_EQ(CheckBoxCanShow(c.flag), c.canShow);
    EXPECT_EQ(CheckBoxShows(c.flag), c.shows);
    // The click starts from the state shown, not from the stored flag: 3 shows as 0, so a click
    // gives 1.
    EXPECT_EQ(CheckBoxAfterClick(CheckBoxShows(c.flag)), c.afterClick);
  }
}

// Zero and negative values show as 0, the entry for no timer, and need no entry of their own. The
// indexes keep the list in rising order: 45 goes in at 5, just before 60, while 61 goes in at 6,
// just after it. Anything above 1440 goes to the end, at 10.
TEST(Interval, AStoredValueTheListLacksGetsAnEntryOfItsOwnInItsPlace) {
  const struct {
    int32_t stored;
    int32_t shownAs;
    bool ownEntry;
    size_t ownIndex;  // where that entry goes, when it has one
  } cases[] = {
      {0, 0, false, 0},      {-5, 0, false, 0},      {INT32_MIN, 0, false, 0},
      {5, 5, false, 0},      {60, 60, false, 0},     {1440, 1440, false, 0},
      {1, 1, true, 1},       {45, 45, true, 5},      {61, 61, true, 6},
      {1439, 1439, true, 9}, {2000, 2000, true, 10}, {44641, 44641, true, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(IntervalShownAs(c.stored), c.shownAs);
    EXPECT_EQ(IntervalNeedsOwnEntry(c.stored), c.ownEntry);
    // Rows without an entry of their own carry 0 as a filler index, so it is not compared.
    if (c.ownEntry) {
      EXPECT_EQ(OwnEntryIndex(c.shownAs), c.ownIndex);
    }
  }
}

// A stored -5 shows as 0, so leaving 0 picked saves -5 again, while picking 10 replaces it. A
// positive value is different: 45 with 0 picked becomes 0, because 45 had an entry of its own.
TEST(Interval, WhatIsSavedIsTheEntryPickedAndNoTimerStoredStaysAsItWas) {
  const struct {
    int32_t stored, selected, saved;
  } cases[] = {
      {0, 0, 0},   {0, 30, 30},  {45, 45, 45}, {45, 0, 0},
      {-5, 0, -5}, {-5, 10, 10}, {60, 5, 5},   {50000, 50000, 50000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntervalToSave(c.stored, c.selected), c.saved) << c.stored << ' ' << c.selected;
  }
}

// Values 0 to 3 have entries, and others show as 0. A stored 4 with 0 still picked therefore stays
// 4, whereas a stored 7 with 2 picked becomes 2.
TEST(Screens, AStoredValueNoEntryCarriesIsKeptWhileItsEntryStaysPicked) {
  const struct {
    int32_t stored, shown, selected, saved;
  } cases[] = {
      {0, 0, 0, 0},
      {1, 1, 1, 1},
      {2, 2, 2, 2},
      {3, 3, 3, 3},
      {0, 0, 2, 2},
      {1, 1, 0, 0},
      {2, 2, 1, 1},
      {3, 3, 0, 0},
      {0, 0, 3, 3},
      {4, 0, 0, 4},
      {-1, 0, 0, -1},
      {7, 0, 2, 2},
      {INT32_MIN, 0, 0, INT32_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScreensShownAs(c.stored), c.shown) << c.stored;
    EXPECT_EQ(ScreensToSave(c.stored, c.selected), c.saved) << c.stored << ' ' << c.selected;
  }
}

// A positive saved value gives Set even when it equals the stored one, as with 5 and 5. Otherwise
// the result is Remove, except that RemoveStray needs both values to be exactly 0: a negative
// number on either side still gives Remove.
TEST(Interval, WithoutATimerSavedTheTaskIsRemovedQuietlyOnlyWhenNoneWasStored) {
  const struct {
    int32_t stored, saved;
    TimerChange change;
  } cases[] = {
      {0, 0, TimerChange::RemoveStray},
      {0, 5, TimerChange::Set},
      {5, 5, TimerChange::Set},
      {60, 5, TimerChange::Set},
      {45, 0, TimerChange::Remove},
      {1, 0, TimerChange::Remove},
      {-5, -5, TimerChange::Remove},
      {0, -5, TimerChange::Remove},
      {-5, 10, TimerChange::Set},
      {50000, 50000, TimerChange::Set},
      {INT32_MIN, 0, TimerChange::Remove},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimerChangeFor(c.stored, c.saved), c.change) << c.stored << ' ' << c.saved;
  }
}

// Each %1 is replaced, also when two stand side by side, so "%1%1" with 10 gives "1010". A pattern
// without the mark comes back unchanged.
TEST(Interval, TheOwnEntrysTextHoldsItsMinutes) {
  const struct {
    const wchar_t* pattern;
    int32_t minutes;
    const wchar_t* text;
  } cases[] = {
      {L"%1 minutes", 45, L"45 minutes"},
      {L"%1 \u5206", 44641, L"44641 \u5206"},
      {L"every %1 (%1)", 7, L"every 7 (7)"},
      {L"no place", 7, L"no place"},
      {L"%1%1", 10, L"1010"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntervalEntryText(c.pattern, c.minutes), c.text) << c.minutes;
  }
}

// Both kinds of slash end the folder part, and what stood before the name is kept as written. A
// bare file name has no folder part, so the sibling's name is the whole result.
TEST(SiblingPath, ReplacesTheLastPartOfThePath) {
  const struct {
    const wchar_t* path;
    const wchar_t* sibling;
  } cases[] = {
      {L"C:\\Program Files\\Kivorama\\kivoconf.exe", L"C:\\Program Files\\Kivorama\\kivoshow.exe"},
      {L"C:\\kivoconf.exe", L"C:\\kivoshow.exe"},
      {L"C:\\a & b\\\u58c1\u7d19\\kivoconf.exe", L"C:\\a & b\\\u58c1\u7d19\\kivoshow.exe"},
      {L"\\\\server\\share\\k.exe", L"\\\\server\\share\\kivoshow.exe"},
      {L"C:/tools/k.exe", L"C:/tools/kivoshow.exe"},
      {L"kivoconf.exe", L"kivoshow.exe"},
  };
  for (const auto& c : cases) EXPECT_EQ(SiblingPath(c.path, L"kivoshow.exe"), c.sibling);
}

TEST(KivoshowRun, TheDialogWaitsOutKivoshowsWaitForItsTurnAndTheChangeAfterIt) {
  // A change of a large picture takes a few seconds under load; the dialog must
  // not say "still running" while kivoshow is only queued or just changing.
  constexpr uint32_t kSlowChangeMs = 15000;
  // This ties the two constants together: raising the runner's turn timeout may require raising
  // the dialog's wait too.
  EXPECT_GE(kKivoshowRunWaitMs, kRunnerTurnTimeoutMs + kSlowChangeMs);
}
