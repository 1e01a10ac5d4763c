// The timer task's XML and the calendar arithmetic of its start.
#include "TaskXml.h"

#include <algorithm>

namespace {

// Days since 1970-01-01 of a Gregorian date, and back (Hinnant's civil-date
// algorithms: eras of 400 years, years starting on 1 March so that the leap
// day comes last).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  // January and February belong to the year that began the March before: 2024-02-29 is counted in
  // 2023.
  year -= month <= 2 ? 1 : 0;
  // Integer division cuts toward zero, so a negative year is lowered by 399 first: year -1 falls
  // in era -1, not 0.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // With March as month 0, (153 * m + 2) / 5 gives the days before month m: 0, 31, 61, 92 and so
  // on, without a table of month lengths.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01, so that the
  // latter gives 0.
  return era * 146097 + dayOfEra - 719468;
}

// Sets only Year, Month and Day; the time of day in time stays as the caller left it.
void CivilFromDays(int64_t days, CalendarTime& time) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  // Takes the leap days out before dividing by 365. Day 1460 of an era is its first 29 February:
  // 1460 - 1 over 365 gives year 3, where 1460 itself would already give 4.
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Turns the month formula round: day 61 gives 307 / 153 = 2, which is May, and the next line
  // makes it the 1st.
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  time.Day = static_cast<int32_t>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  time.Month = static_cast<int32_t>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  // Reads time.Month, so the month must be set first; January and February return to the following
  // calendar year.
  time.Year = static_cast<int32_t>(yearOfEra + era * 400 + (time.Month <= 2 ? 1 : 0));
}

// The value in at least width decimal digits, zeros in front.
std::wstring Digits(int32_t value, size_t width) {
  std::wstring text = std::to_wstring(value);
  // Only pads and never cuts: 7 in width 2 becomes "07", while 123 stays whole.
  if (text.size() < width) text.insert(0, width - text.size(), L'0');
  return text;
}

// One element with escaped text content.
std::wstring Element(std::wstring_view name, std::wstring_view text) {
  // Only text is escaped; name goes in twice as it is and must already be a valid element name.
  std::wstring xml = L"<";
  xml.append(name).append(L">").append(XmlEscape(text)).append(L"</").append(name).append(L">");
  return xml;
}

}  // namespace

std::optional<int32_t> TimerRepetition(int32_t minutes) {
  if (minutes <= 0) return std::nullopt;
  // An interval above the limit is lowered to it, not refused.
  return std::min(minutes, kMaxTimerMinutes);
}

CalendarTime AddMinutes(const CalendarTime& time, int64_t minutes) {
  constexpr int64_t kMinutesPerDay = 24 * 60;
  // Counting everything in minutes from the epoch lets month ends, leap days and year ends come
  // out of the day conversion alone.
  const int64_t total = DaysFromCivil(time.Year, time.Month, time.Day) * kMinutesPerDay +
                        time.Hour * 60 + time.Minute + minutes;
  // Floor division, so that a time before the epoch keeps a positive time of day.
  const int64_t days = (total >= 0 ? total : total - (kMinutesPerDay - 1)) / kMinutesPerDay;
  // For 23:50 plus 30 minutes, days has grown by one and 20 minutes remain, which gives 00:20 on
  // the next date.
  const int64_t ofDay = total - days * kMinutesPerDay;
  // The copy carries Second over, which adding whole minutes does not change.
  CalendarTime later = time;
  CivilFromDays(days, later);
  later.Hour = static_cast<int32_t>(ofDay / 60);
  later.Minute = static_cast<int32_t>(ofDay % 60);
  return later;
}

std::wstring TaskTimeText(const CalendarTime& time) {
  // No zone is written after the time, so the scheduler reads it as local time.
  return Digits(time.Year, 4) + L'-' + Digits(time.Month, 2) + L'-' + Digits(time.Day, 2) + L'T' +
         Digits(time.Hour, 2) + L':' + Digits(time.Minute, 2) + L':' + Digits(time.Second, 2);
}

std::wstring XmlEscape(std::wstring_view text) {
  std::wstring escaped;
  escaped.reserve(text.size());
  // Reads the source text and writes to another, so the "&" of an entity just added is not escaped
  // again.
  for (const wchar_t c : text) {
    switch (c) {
      case L'&':
        escaped += L"&amp;";
        break;
      case L'<':
        escaped += L"&lt;";
        break;
      case L'>':
        escaped += L"&gt;";
        break;
      case L'"':
        escaped += L"&quot;";
        break;
      case L'\'':
        escaped += L"&apos;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::wstring FolderOf(std::wstring_view path) {
  const size_t separator = path.find_last_of(L"\\/");
  // A bare file name has no folder part to give.
  if (separator == std::wstring_view::npos) return std::wstring();
  const std::wstring_view folder = path.substr(0, separator);
  // "C:" alone names the drive's current folder, not its root.
  if (folder.size() == 2 && folder[1] == L':') return std::wstring(path.substr(0, separator + 1));
  return std::wstring(folder);
}

// Program is quoted before it is escaped, so that a path with spaces stays one command, while the
// working directory goes in without quotes. The repetition has no duration, which makes it go on
// without end.
std::optional<std::wstring> TimerTaskXml(const TimerTaskDefinition& task) {
  const std::optional<int32_t> repetition = TimerRepetition(task.Minutes);
  if (!repetition) return std::nullopt;
  const std::wstring interval = L"PT" + std::to_wstring(*repetition) + L"M";
  // The first run comes one interval after the save, using the limited value: saved at 10:00 with
  // 30 minutes, the task starts at 10:30 and repeats every PT30M.
  const std::wstring start = TaskTimeText(AddMinutes(task.SavedAt, *repetition));
  // The elements in the order of the schema's declarations: valid where it has a
  // sequence (a trigger's and an action's elements) and where any order goes.
  const std::wstring lines[] = {
      L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>",
      L"<Task version=\"1.2\" xmlns=\"http://schemas.microsoft.com/windows/2004/02/mit/task\">",
      L"  <RegistrationInfo>",
      L"    " + Element(L"Description", task.Description),
      L"  </RegistrationInfo>",
      L"  <Triggers>",
      L"    <TimeTrigger>",
      L"      <Enabled>true</Enabled>",
      L"      " + Element(L"StartBoundary", start),
      L"      <Repetition>",
      L"        " + Element(L"Interval", interval),
      L"      </Repetition>",
      L"    </TimeTrigger>",
      L"  </Triggers>",
      L"  <Settings>",
      L"    <MultipleInstancesPolicy>IgnoreNew</MultipleInstancesPolicy>",
      L"    <DisallowStartIfOnBatteries>false</DisallowStartIfOnBatteries>",
      L"    <StopIfGoingOnBatteries>false</StopIfGoingOnBatteries>",
      L"    <StartWhenAvailable>true</StartWhenAvailable>",
      L"    <Enabled>true</Enabled>",
      L"    <ExecutionTimeLimit>PT5M</ExecutionTimeLimit>",
      L"    <RunOnlyIfIdle>false</RunOnlyIfIdle>",
      L"  </Settings>",
      L"  <Principals>",
      L"    <Principal id=\"Author\">",
      L"      " + Element(L"UserId", task.UserId),
      L"      <LogonType>InteractiveToken</LogonType>",
      L"      <RunLevel>LeastPrivilege</RunLevel>",
      L"    </Principal>",
      L"  </Principals>",
      L"  <Actions Context=\"Author\">",
      L"    <Exec>",
      L"      " + Element(L"Command", L"\"" + task.Program + L"\""),
      L"      " + Element(L"WorkingDirectory", FolderOf(task.Program)),
      L"    </Exec>",
      L"  </Actions>",
      L"</Task>",
  };
  // The XML declaration names UTF-16, which is what wide strings hold on Windows, so the text
  // matches it without conversion.
  std::wstring xml;
  for (const std::wstring& line : lines) xml.append(line).append(L"\n");
  return xml;
}
