// Pure rules of the settings dialog.
#include "ConfigRules.h"

#include "DesktopRules.h"
#include "ErrorRules.h"

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// The length of text without its trailing separators, walking by characters.
size_t LengthWithoutTrailingSeparators(std::string_view text, LeadBytePredicate isLeadByte) {
  size_t keep = 0;
  for (size_t i = 0; i < text.size();) {
    // A lead byte takes the byte after it along, so a trail byte with the value of a backslash is
    // not taken for a separator. A lead byte at the very end counts as one byte, which keeps the
    // walk inside text.
    const size_t width =
        isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    // For "C:\Pics\\" keep stops at 7, behind the "s"; text made of separators alone gives 0.
    if (width == 2 || !IsSeparator(text[i])) keep = i + width;
    i += width;
  }
  return keep;
}

// "", "X:", "\\server" and "\\server\share": what is left of a root once its
// trailing separators are gone.
bool IsRootPrefix(std::string_view rest) {
  if (rest.empty()) return true;
  if (rest.size() == 2 && rest[1] == ':') {
    const char drive = rest[0];
    return (drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z');
  }
  if (rest.size() > 2 && IsSeparator(rest[0]) && IsSeparator(rest[1])) {
    int separators = 0;
    for (char c : rest.substr(2)) separators += IsSeparator(c) ? 1 : 0;
    // "\\server\share" has one separator after the leading pair and is a root;
    // "\\server\share\dir" has two and is not.
    return separators <= 1;
  }
  return false;
}

}  // namespace

std::string_view TrimSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsFirstSettingSwitch(std::string_view arguments) {
  constexpr std::string_view kSwitch = "/firstsetting";
  const std::string_view given = TrimSpaces(arguments);
  if (given.size() != kSwitch.size()) return false;
  for (size_t i = 0; i < given.size(); ++i) {
    const char c = given[i];
    // Only A to Z are folded, so kSwitch must stay in lower case.
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kSwitch[i]) return false;
  }
  return true;
}

std::string FolderToSave(std::string_view typed) {
  return std::string(TrimSpaces(typed));
}

bool FolderFitsSettings(std::string_view typed, uint32_t room) {
  // Measures the text that FolderToSave returns. One byte stays free for the closing NUL: a room
  // of 260 takes 259 bytes.
  return TrimSpaces(typed).size() < room;
}

FolderQuery PlanFolderLookup(std::string_view text, LeadBytePredicate isLeadByte) {
  if (TrimSpaces(text).empty()) return {FolderLookup::Refuse, {}};
  const size_t keep = LengthWithoutTrailingSeparators(text, isLeadByte);
  if (keep == text.size()) return {FolderLookup::Search, std::string(text)};
  const std::string_view rest = text.substr(0, keep);
  // A root keeps its separator, because "C:" alone means the current directory of that drive.
  // "C:\" is passed on whole, while "C:\Pics\" is searched as "C:\Pics".
  if (IsRootPrefix(rest)) return {FolderLookup::RootDirectory, std::string(text)};
  return {FolderLookup::Search, std::string(rest)};
}

bool CheckBoxCanShow(int32_t flag) {
  return flag >= 0 && flag <= 2;
}

int32_t CheckBoxShows(int32_t flag) {
  return CheckBoxCanShow(flag) ? flag : 0;
}

int32_t CheckBoxAfterClick(int32_t shown) {
  return shown == 0 ? 1 : 0;
}

int32_t IntervalShownAs(int32_t stored) {
  return stored > 0 ? stored : 0;
}

bool IntervalNeedsOwnEntry(int32_t stored) {
  const int32_t shown = IntervalShownAs(stored);
  for (int32_t minutes : kIntervalEntryMinutes) {
    if (minutes == shown) return false;
  }
  return true;
}

int32_t IntervalToSave(int32_t stored, int32_t selected) {
  // A negative stored value survives when 0 is selected, since IntervalShownAs showed it as 0: -5
  // stays -5, but 30 becomes 0.
  return selected == 0 && stored < 0 ? stored : selected;
}

int32_t ScreensShownAs(int32_t stored) {
  return stored >= 1 && stored <= 3 ? stored : 0;
}

int32_t ScreensToSave(int32_t stored, int32_t selected) {
  // An unchanged selection keeps a value outside the range: a stored 7 is shown as 0 and saved as
  // 7 again, unless another entry is selected.
  return selected == ScreensShownAs(stored) ? stored : selected;
}

TimerChange TimerChangeFor(int32_t stored, int32_t saved) {
  if (saved > 0) return TimerChange::Set;
  return stored == 0 && saved == 0 ? TimerChange::RemoveStray : TimerChange::Remove;
}

std::wstring IntervalEntryText(std::wstring_view pattern, int32_t minutes) {
  return FillPlaces(pattern, std::to_wstring(minutes));
}

// Relies on kIntervalEntryMinutes being in ascending order; minutes above every entry give the
// index behind the last.
size_t OwnEntryIndex(int32_t minutes) {
  size_t index = 0;
  while (index < kIntervalEntryMinutes.size() && kIntervalEntryMinutes[index] < minutes) ++index;
  return index;
}

std::wstring SiblingPath(std::wstring_view path, std::wstring_view name) {
  const size_t separator = path.find_last_of(L"\\/");
  // The separator stays with the folder; a path without one leaves name alone.
  const size_t keep = separator == std::wstring_view::npos ? 0 : separator + 1;
  return std::wstring(path.substr(0, keep)).append(name);
}
