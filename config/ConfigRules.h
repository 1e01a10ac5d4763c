// Pure rules of the settings dialog: the folder check's lookup, blanks, check
// box values, the list codes and the timer's interval. No operating system here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "RunnerExit.h"

// How long the dialog waits for a run of kivoshow before it says that the change
// is still running: kivoshow may wait its full time for its turn behind another
// run, and its change then takes seconds.
inline constexpr uint32_t kKivoshowRunWaitMs = kRunnerTurnTimeoutMs + 30000;

// Item data of the six entries of every display-mode list, in the order shown:
// centred, tiled, tiled centred, stretched, stretched keeping the aspect ratio,
// filling the screen.
inline constexpr std::array<int32_t, 6> kModeEntryCodes = {0, 1, 3, 2, 4, 5};

// Whether the program's arguments are the installer's switch "/firstsetting"
// alone, in any case, with spaces around it.
bool IsFirstSettingSwitch(std::string_view arguments);

// The text without leading and trailing space characters; other blanks stay.
std::string_view TrimSpaces(std::string_view text);

// What the folder box's text is saved as: without the spaces around it.
std::string FolderToSave(std::string_view typed);

// Whether the folder saved for the typed text is read back whole through a
// settings buffer of room bytes, which holds room - 1 bytes and the NUL.
bool FolderFitsSettings(std::string_view typed, uint32_t room);

// Whether a byte starts a double-byte character in the ANSI code page in use.
using LeadBytePredicate = bool (*)(unsigned char);

// How the folder check looks a folder text up.
enum class FolderLookup {
  Refuse,         // nothing but spaces: no folder
  Search,         // a directory search for Path as a pattern, hidden and system entries refused
  RootDirectory,  // Path names a root (drive, share, current drive): it must be a directory
};
struct FolderQuery {
  FolderLookup Kind;
  std::string Path;
};

// A text is searched for unchanged, blanks included. A search cannot name a
// folder whose text ends in a separator, so such a text is searched for without
// its trailing separators, or checked as a root when only a root is left. The
// last character is found by characters, so a double-byte character whose
// second byte is 0x5C is not taken for a backslash.
FolderQuery PlanFolderLookup(std::string_view text, LeadBytePredicate isLeadByte);

// What a check box shows for a stored flag: 0, 1 and 2 as they are, anything
// else as clear.
int32_t CheckBoxShows(int32_t flag);
bool CheckBoxCanShow(int32_t flag);

// The value after a click: the user only ever turns a box on or off, the
// grayed state included (it goes clear, as a three-state box's own cycle does).
int32_t CheckBoxAfterClick(int32_t shown);

// Item data of the interval list's entries, in minutes, in the order shown: none,
// 5, 10, 15 and 30 minutes, 1, 3, 6 and 12 hours, a day.
inline constexpr std::array<int32_t, 10> kIntervalEntryMinutes = {0,  5,   10,  15,  30,
                                                                  60, 180, 360, 720, 1440};

// The entry that shows a stored interval: no timer for 0 or less, else the minutes.
int32_t IntervalShownAs(int32_t stored);
// Whether the list needs an entry of its own to show the stored interval.
bool IntervalNeedsOwnEntry(int32_t stored);
// The interval saved for the entry selected: a stored value of no timer is kept
// as it was while "none" is selected.
int32_t IntervalToSave(int32_t stored, int32_t selected);

// Item data of the several-screens list's entries, in the order shown: the main
// screen alone, one picture fitted to each, a picture for each, one picture
// across all screens.
inline constexpr std::array<int32_t, 4> kScreensEntries = {0, 1, 2, 3};
// The entry that shows a stored Screens value: one that no entry carries shows
// as the main screen alone, as the runner reads it.
int32_t ScreensShownAs(int32_t stored);
// The Screens value saved for the entry selected: a stored value that no entry
// carries is kept as it was while the entry that shows it is selected, as the
// mode codes and the flags are.
int32_t ScreensToSave(int32_t stored, int32_t selected);
// What a save does to the timer task, from the interval that the settings file
// holds at the moment of saving and the one saved. Without a timer saved, the
// task is removed wherever it exists: another dialog, or a copy of the programs
// in another folder (the task's name is the user's), may have made it. A task
// the user asked for that cannot be set keeps the dialog open; one that cannot
// be removed is only reported, since the file already says there is no timer.
enum class TimerChange {
  Set,
  Remove,
  // With no timer stored either: a scheduler that cannot be reached is not
  // reported, so that a user without a timer never depends on its service.
  RemoveStray,
};
TimerChange TimerChangeFor(int32_t stored, int32_t saved);
// The text of that own entry: the pattern with "%1" replaced by the minutes,
// and where it goes: after the entries of fewer minutes.
std::wstring IntervalEntryText(std::wstring_view pattern, int32_t minutes);
size_t OwnEntryIndex(int32_t minutes);

// The path of a file beside the one at path: its last part replaced by name.
std::wstring SiblingPath(std::wstring_view path, std::wstring_view name);
