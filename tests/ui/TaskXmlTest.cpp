// The timer task's pure rules: the interval's bounds, the start's calendar
// arithmetic, escaping and the program's folder.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "TaskXml.h"

namespace {

// Writes a time for failure messages without padding, such as 2024-3-5 7:8:9. It does not use
// TaskTimeText, which is itself under test.
std::string Show(const CalendarTime& t) {
  return std::to_string(t.Year) + '-' + std::to_string(t.Month) + '-' + std::to_string(t.Day) +
         ' ' + std::to_string(t.Hour) + ':' + std::to_string(t.Minute) + ':' +
         std::to_string(t.Second);
}

bool IsLeapYear(int32_t year) {
  // 1900 divides by 100 but not by 400 and is no leap year; 2000 divides by 400 and is one.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The next day by counting, as a calendar on the wall is turned.
CalendarTime NextDay(CalendarTime t) {
  // The month serves as index less one, so it must be from 1 to 12. From 29 February 2024 the day
  // becomes 30, exceeds 29 and turns into 1 March; from 31 December the month reaches 13 and turns
  // into January of the next year. The time of day is untouched.
  const int32_t lengths[] = {31, IsLeapYear(t.Year) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30,
                             31};
  if (++t.Day > lengths[t.Month - 1]) {
    t.Day = 1;
    if (++t.Month > 12) {
      t.Month = 1;
      ++t.Year;
    }
  }
  return t;
}

// The child elements of every element, by its path ("Task/Triggers"), in the
// order written. Reads only what the task's XML holds: tags, attributes, text.
std::map<std::wstring, std::vector<std::wstring>> ChildrenByPath(const std::wstring& xml) {
  std::map<std::wstring, std::vector<std::wstring>> children;
  // The names of the elements now open, outermost first. Joined with slashes they are the path of
  // the innermost one.
  std::vector<std::wstring> open;
  const auto pathOf = [&open] {
    std::wstring path;
    for (const std::wstring& name : open) path += (path.empty() ? L"" : L"/") + name;
    return path;
  };
  // Searching for "<" finds tags only, because that character is escaped inside texts and
  // attributes.
  for (size_t at = xml.find(L'<'); at != std::wstring::npos; at = xml.find(L'<', at + 1)) {
    if (xml.compare(at, 2, L"<?") == 0) continue;
    if (xml.compare(at, 2, L"</") == 0) {
      // The closing tag's name is not compared with the opened one, so the text has to be well
      // formed.
      open.pop_back();
      continue;
    }
    // A name ends at a space before attributes, at the slash of an empty element or at the closing
    // bracket.
    const size_t end = xml.find_first_of(L" />", at + 1);
    const std::wstring name = xml.substr(at + 1, end - at - 1);
    // The name is recorded under its parent's path before it is pushed; afterwards the path would
    // be the element's own.
    if (!open.empty()) children[pathOf()].push_back(name);
    open.push_back(name);
    // Merely naming the key creates an empty list, so elements without children appear in the
    // result as well. For <a><b/></a> it holds "a" with {b} and "a/b" with nothing.
    children[pathOf()];
    // An element that closes itself has no closing tag to pop it, so it is popped here.
    if (xml.compare(xml.find(L'>', at) - 1, 1, L"/") == 0) open.pop_back();
  }
  return children;
}

// Whether each of written is in declared, in declared's order.
bool InDeclaredOrder(const std::vector<std::wstring>& written,
                     const std::vector<std::wstring>& declared) {
  // One position moves forward through declared and never back. With A, B, C declared, A and C
  // pass because B may be absent, while C and A fail. The step past each match makes a repeated
  // name fail too, unless it is declared twice.
  size_t next = 0;
  for (const std::wstring& name : written) {
    while (next < declared.size() && declared[next] != name) ++next;
    if (next == declared.size()) return false;
    ++next;
  }
  return true;
}

}  // namespace

TEST(TimerTaskXml, EveryElementsChildrenComeInTheSchemasOrder) {
  const TimerTaskDefinition task{
      L"C:\\k\\kivoshow.exe", 5, L"S-1-5-21-1", {2024, 1, 2, 3, 4, 5}, L"d"};
  // The declarations of Task Scheduler's schema of version 1.2, in their order;
  // a trigger's and an action's elements form sequences.
  const std::map<std::wstring, std::vector<std::wstring>> declared = {
      {L"Task",
       {L"RegistrationInfo", L"Triggers", L"Settings", L"Data", L"Principals", L"Actions"}},
      {L"Task/RegistrationInfo",
       {L"URI", L"SecurityDescriptor", L"Source", L"Date", L"Author", L"Version", L"Description",
        L"Documentation"}},
      {L"Task/Triggers", {L"TimeTrigger"}},
      {L"Task/Triggers/TimeTrigger",
       {L"Enabled", L"StartBoundary", L"EndBoundary", L"Repetition", L"ExecutionTimeLimit",
        L"RandomDelay"}},
      {L"Task/Triggers/TimeTrigger/Repetition", {L"Interval", L"Duration", L"StopAtDurationEnd"}},
      {L"Task/Settings",
       {L"AllowStartOnDemand", L"RestartOnFailure", L"MultipleInstancesPolicy",
        L"DisallowStartIfOnBatteries", L"StopIfGoingOnBatteries", L"AllowHardTerminate",
        L"StartWhenAvailable", L"NetworkProfileName", L"RunOnlyIfNetworkAvailable", L"WakeToRun",
        L"Enabled", L"Hidden", L"DeleteExpiredTaskAfter", L"IdleSettings", L"NetworkSettings",
        L"ExecutionTimeLimit", L"Priority", L"RunOnlyIfIdle"}},
      {L"Task/Principals", {L"Principal"}},
      {L"Task/Principals/Principal",
       {L"UserId", L"LogonType", L"GroupId", L"DisplayName", L"RunLevel", L"ProcessTokenSidType",
        L"RequiredPrivileges"}},
      {L"Task/Actions", {L"Exec"}},
      {L"Task/Actions/Exec", {L"Command", L"Arguments", L"WorkingDirectory"}},
  };
  const std::optional<std::wstring> xml = TimerTaskXml(task);
  ASSERT_TRUE(xml);
  const auto written = ChildrenByPath(*xml);
  // Shows that the walk reached the deepest level. Without it an empty result would pass the loop
  // below with nothing checked.
  ASSERT_EQ(written.count(L"Task/Triggers/TimeTrigger/Repetition"), 1u);
  for (const auto& [path, children] : written) {
    // The names are plain ASCII, so narrowing them character by character loses nothing in the
    // message.
    const std::string where(path.begin(), path.end());
    if (children.empty()) continue;  // an element of text only
    const auto found = declared.find(path);
    // An element that has children but no entry in the table fails here, so a new container in the
    // XML needs its declaration added above.
    ASSERT_NE(found, declared.end()) << where;
    EXPECT_TRUE(InDeclaredOrder(children, found->second)) << where;
  }
}

TEST(TimerRepetition, NoneUpToZeroThenTheMinutesUpToThirtyOneDays) {
  // 44640 is 31 days of 1440 minutes. Values above it are cut to it and not refused, while zero
  // and negative values give no repetition.
  const struct {
    int32_t minutes;
    std::optional<int32_t> repetition;
  } cases[] = {
      {INT32_MIN, std::nullopt},
      {-1, std::nullopt},
      {0, std::nullopt},
      {1, 1},
      {5, 5},
      {1440, 1440},
      {44639, 44639},
      {44640, 44640},
      {44641, 44640},
      {INT32_MAX, 44640},
  };
  for (const auto& c : cases) EXPECT_EQ(TimerRepetition(c.minutes), c.repetition) << c.minutes;
}

TEST(AddMinutes, CrossesDaysMonthsYearsAndLeapDays) {
  // The cases of 44640 minutes add 31 days and not a calendar month: 15 January leads to 15
  // February, but 31 January leads to 2 March in 2024 and to 3 March in 2023, when February is a
  // day shorter. The case of -1 shows that negative amounts borrow from the day and month before.
  const struct {
    CalendarTime from;
    int64_t minutes;
    CalendarTime to;
  } cases[] = {
      {{2024, 3, 10, 10, 0, 0}, 0, {2024, 3, 10, 10, 0, 0}},
      {{2024, 3, 10, 10, 0, 42}, 5, {2024, 3, 10, 10, 5, 42}},  // seconds stay
      {{2024, 3, 10, 10, 58, 0}, 5, {2024, 3, 10, 11, 3, 0}},
      {{2024, 3, 10, 23, 58, 0}, 5, {2024, 3, 11, 0, 3, 0}},
      {{2023, 4, 30, 23, 59, 0}, 1, {2023, 5, 1, 0, 0, 0}},
      {{2023, 1, 31, 23, 59, 0}, 1, {2023, 2, 1, 0, 0, 0}},
      {{2023, 2, 28, 23, 30, 0}, 60, {2023, 3, 1, 0, 30, 0}},
      {{2024, 2, 28, 23, 30, 0}, 60, {2024, 2, 29, 0, 30, 0}},
      {{2024, 2, 29, 12, 0, 0}, 1440, {2024, 3, 1, 12, 0, 0}},
      {{1900, 2, 28, 23, 0, 0}, 60, {1900, 3, 1, 0, 0, 0}},  // a century is no leap year
      {{2100, 2, 28, 12, 0, 0}, 1440, {2100, 3, 1, 12, 0, 0}},
      {{2000, 2, 28, 23, 0, 0}, 60, {2000, 2, 29, 0, 0, 0}},  // unless it divides by 400
      {{2023, 12, 31, 23, 55, 9}, 10, {2024, 1, 1, 0, 5, 9}},
      {{2024, 1, 15, 8, 0, 0}, 44640, {2024, 2, 15, 8, 0, 0}},
      {{2024, 1, 31, 8, 0, 0}, 44640, {2024, 3, 2, 8, 0, 0}},
      {{2023, 1, 31, 8, 0, 0}, 44640, {2023, 3, 3, 8, 0, 0}},
      {{2023, 12, 15, 20, 0, 0}, 44640, {2024, 1, 15, 20, 0, 0}},
      {{2024, 3, 1, 0, 0, 0}, -1, {2024, 2, 29, 23, 59, 0}},
      {{1601, 1, 1, 0, 0, 0}, 1, {1601, 1, 1, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AddMinutes(c.from, c.minutes), c.to)
        << Show(c.from) << " + " << c.minutes << " gave " << Show(AddMinutes(c.from, c.minutes));
  }
}

TEST(AddMinutes, ADayLaterIsTheNextDayOfTheCalendarForFiveCenturies) {
  // The first step crosses into 1900, and the walk goes on to the end of 2399. It meets 2000, a
  // leap year, and 1900, 2100, 2200 and 2300, which are not.
  CalendarTime day{1899, 12, 31, 17, 45, 30};
  while (day.Year < 2400) {
    const CalendarTime next = NextDay(day);
    // The ASSERT stops at the first wrong day, as one error could otherwise repeat through more
    // than 180,000 steps. The next line takes the same step back, so subtraction is checked over
    // the same range.
    ASSERT_EQ(AddMinutes(day, 24 * 60), next) << Show(day);
    ASSERT_EQ(AddMinutes(next, -24 * 60), day) << Show(next);
    day = next;
  }
}

TEST(TaskTimeText, IsTheLocalFormWithoutAZone) {
  // Single digits are padded with zeros, and neither a Z nor an offset follows, so the scheduler
  // reads the time as local.
  const struct {
    CalendarTime time;
    const wchar_t* text;
  } cases[] = {
      {{2024, 3, 5, 7, 8, 9}, L"2024-03-05T07:08:09"},
      {{2024, 12, 31, 23, 59, 59}, L"2024-12-31T23:59:59"},
      {{1601, 1, 1, 0, 0, 0}, L"1601-01-01T00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(TaskTimeText(c.time), c.text);
}

TEST(XmlEscape, ReplacesTheFiveMarkupCharactersOnly) {
  // Text that already looks like an entity is escaped again, "&amp;" becoming "&amp;amp;", so a
  // value must pass through exactly once. The ampersands that the other replacements bring in must
  // not be escaped in turn: "<a>" gives "&lt;a&gt;".
  const struct {
    const wchar_t* text;
    const wchar_t* escaped;
  } cases[] = {
      {L"", L""},
      {L"C:\\Pics\\kivoshow.exe", L"C:\\Pics\\kivoshow.exe"},
      {L"A & B", L"A &amp; B"},
      {L"<a>", L"&lt;a&gt;"},
      {L"\"it's\"", L"&quot;it&apos;s&quot;"},
      {L"&amp;", L"&amp;amp;"},
      {L"壁紙 & 写真", L"壁紙 &amp; 写真"},
  };
  for (const auto& c : cases) EXPECT_EQ(XmlEscape(c.text), c.escaped);
}

TEST(FolderOf, IsTheProgramsFolderWithoutATrailingSeparatorUnlessARoot) {
  // Both kinds of slash separate and are kept as written. A drive's root keeps its backslash,
  // since "C:" alone is not the root, and a bare file name has an empty folder.
  const struct {
    const wchar_t* path;
    const wchar_t* folder;
  } cases[] = {
      {L"C:\\Program Files\\Kivorama\\kivoshow.exe", L"C:\\Program Files\\Kivorama"},
      {L"C:\\Users\\山田\\A & B\\kivoshow.exe", L"C:\\Users\\山田\\A & B"},
      {L"C:\\kivoshow.exe", L"C:\\"},
      {L"\\\\server\\share\\kivoshow.exe", L"\\\\server\\share"},
      {L"C:/Tools/kivoshow.exe", L"C:/Tools"},
      {L"kivoshow.exe", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(FolderOf(c.path), c.folder);
}
