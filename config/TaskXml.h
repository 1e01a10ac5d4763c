// The timer task's definition as Task Scheduler XML, and the calendar and
// interval rules it needs. No operating system here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The longest repetition the scheduler takes (P31D), in minutes.
inline constexpr int32_t kMaxTimerMinutes = 31 * 24 * 60;

// The repetition for a stored interval: nothing when minutes <= 0 (no timer),
// otherwise the minutes, a value beyond P31D counting as P31D.
std::optional<int32_t> TimerRepetition(int32_t minutes);

// A calendar date and time of day, without a zone.
struct CalendarTime {
  int32_t Year;    // 1601 and later
  int32_t Month;   // 1 to 12
  int32_t Day;     // 1 to the month's length
  int32_t Hour;    // 0 to 23
  int32_t Minute;  // 0 to 59
  int32_t Second;  // 0 to 59
  bool operator==(const CalendarTime&) const = default;
};

// The time minutes later (or earlier, when negative), in the proleptic
// Gregorian calendar.
CalendarTime AddMinutes(const CalendarTime& time, int64_t minutes);

// yyyy-mm-ddThh:mm:ss, the form of a boundary in local time.
std::wstring TaskTimeText(const CalendarTime& time);

// The text with & < > " ' as XML entities.
std::wstring XmlEscape(std::wstring_view text);

// The folder that holds the program at path, without a trailing separator
// unless it is a drive's root, which needs one.
std::wstring FolderOf(std::wstring_view path);

struct TimerTaskDefinition {
  std::wstring Program;      // the full path of the program the task starts
  int32_t Minutes;           // the stored interval
  std::wstring UserId;       // the user the task runs as, while logged on
  CalendarTime SavedAt;      // local time of saving; the first run is one interval later
  std::wstring Description;  // what the task does, in the user's language
};

// The task as XML text: a time trigger one interval after SavedAt that repeats
// every interval without end, the program quoted with its folder as the current folder, run
// with the user's own token and least privilege. Nothing when the interval
// means no timer.
std::optional<std::wstring> TimerTaskXml(const TimerTaskDefinition& task);
