// The timer task's XML read back with MSXML: every element the scheduler
// needs, for the interval's bounds and for paths and texts that need escaping.
#include <gtest/gtest.h>

#include <climits>

#include "TaskDocument.h"
#include "TaskXml.h"

namespace {

// The last day of January in a leap year makes long intervals cross February's end, and the 30
// seconds show that adding minutes leaves the seconds alone.
constexpr CalendarTime kSaved{2024, 1, 31, 8, 0, 30};

// Supplies a complete definition, so that a test names only the part it varies. The user's SID and
// the time of saving are the same in every test.
TimerTaskDefinition Definition(int32_t minutes,
                               std::wstring program = L"C:\\Kivorama\\kivoshow.exe",
                               std::wstring description = L"Changes the wallpaper") {
  return {std::move(program), minutes, L"S-1-5-21-7-8-9-1001", kSaved, std::move(description)};
}

std::wstring Text(const TaskDocument& document, const std::wstring& path) {
  // A missing node turns into a text with its path, so the failure says what was absent. It also
  // keeps two missing nodes from comparing equal, as their paths differ: the check of the action's
  // context against the principal's id relies on this.
  return document.Text(path.c_str()).value_or(L"(missing " + path + L")");
}

}  // namespace

TEST(TimerTaskXml, ATimeTriggerOneIntervalAfterSavingThatRepeatsWithoutEnd) {
  // The cap is 44640 minutes, 31 days of 1440. From 31 January 2024 that leads to 2 March, as
  // February has 29 days. Longer intervals are cut to the cap in both the repetition and the
  // start, so 44641 and INT32_MAX give the same two texts.
  const struct {
    int32_t minutes;
    const wchar_t* interval;
    const wchar_t* start;
  } cases[] = {
      {1, L"PT1M", L"2024-01-31T08:01:30"},
      {5, L"PT5M", L"2024-01-31T08:05:30"},
      {1440, L"PT1440M", L"2024-02-01T08:00:30"},
      {44640, L"PT44640M", L"2024-03-02T08:00:30"},
      {44641, L"PT44640M", L"2024-03-02T08:00:30"},
      {INT32_MAX, L"PT44640M", L"2024-03-02T08:00:30"},
  };
  const std::wstring trigger = L"/t:Task/t:Triggers/t:TimeTrigger";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minutes);
    const std::optional<std::wstring> xml = TimerTaskXml(Definition(c.minutes));
    ASSERT_TRUE(xml);
    const TaskDocument document(*xml);
    // The queries below mean nothing on a text that did not parse, so a parser's reason ends the
    // test here.
    ASSERT_EQ(document.Error(), L"");
    EXPECT_EQ(Text(document, L"/t:Task/@version"), L"1.2");
    // The star counts elements of any name, so a second trigger of another kind would fail too.
    EXPECT_EQ(document.Count(L"/t:Task/t:Triggers/*"), 1);
    EXPECT_EQ(Text(document, trigger + L"/t:Repetition/t:Interval"), c.interval);
    EXPECT_EQ(Text(document, trigger + L"/t:StartBoundary"), c.start);
    EXPECT_EQ(Text(document, trigger + L"/t:Enabled"), L"true");
    // No end: neither a duration nor a boundary after which it stops.
    EXPECT_EQ(document.Count(L"//t:Duration"), 0);
    EXPECT_EQ(document.Count(L"//t:StopAtDurationEnd"), 0);
    EXPECT_EQ(document.Count(L"//t:EndBoundary"), 0);
  }
}

TEST(TimerTaskXml, NoTaskForAnIntervalOfZeroOrLess) {
  // There is no document at all for these values, not one with an empty or zero interval.
  for (const int32_t minutes : {0, -1, -44640, INT32_MIN}) {
    EXPECT_FALSE(TimerTaskXml(Definition(minutes))) << minutes;
  }
}

TEST(TimerTaskXml, RunsTheUsersOwnLeastPrivilegedTokenWithSettingsForATimer) {
  const std::optional<std::wstring> xml = TimerTaskXml(Definition(30));
  ASSERT_TRUE(xml);
  const TaskDocument document(*xml);
  ASSERT_EQ(document.Error(), L"");
  const std::wstring principal = L"/t:Task/t:Principals/t:Principal";
  EXPECT_EQ(document.Count(L"/t:Task/t:Principals/*"), 1);
  EXPECT_EQ(Text(document, principal + L"/t:UserId"), L"S-1-5-21-7-8-9-1001");
  EXPECT_EQ(Text(document, principal + L"/t:LogonType"), L"InteractiveToken");
  EXPECT_EQ(Text(document, principal + L"/t:RunLevel"), L"LeastPrivilege");
  // The action runs as that principal.
  EXPECT_EQ(Text(document, L"/t:Task/t:Actions/@Context"), Text(document, principal + L"/@id"));

  const struct {
    const wchar_t* element;
    const wchar_t* value;
  } settings[] = {
      {L"MultipleInstancesPolicy", L"IgnoreNew"},
      {L"DisallowStartIfOnBatteries", L"false"},
      {L"StopIfGoingOnBatteries", L"false"},
      {L"StartWhenAvailable", L"true"},
      {L"ExecutionTimeLimit", L"PT5M"},
      {L"RunOnlyIfIdle", L"false"},
      {L"Enabled", L"true"},
  };
  // The path requires each setting to be a direct child of Settings. Their order is not looked at
  // here; the test of the schema's order does that.
  for (const auto& s : settings) {
    EXPECT_EQ(Text(document, std::wstring(L"/t:Task/t:Settings/t:") + s.element), s.value);
  }
  EXPECT_EQ(document.Count(L"/t:Task/t:Settings/t:IdleSettings"), 0);
}

TEST(TimerTaskXml, StartsTheQuotedProgramInItsFolderWhateverItsName) {
  // The names hold spaces, Japanese and all five characters that XML escapes. The parser undoes
  // the escaping, so the expected values are the plain ones. The last case keeps its backslash
  // because "C:" alone would mean the current folder of that drive.
  const struct {
    const wchar_t* program;
    const wchar_t* folder;
  } cases[] = {
      {L"C:\\Kivorama\\kivoshow.exe", L"C:\\Kivorama"},
      {L"C:\\Users\\山田 太郎\\AppData\\Local\\Programs\\壁紙 & 写真\\kivoshow.exe",
       L"C:\\Users\\山田 太郎\\AppData\\Local\\Programs\\壁紙 & 写真"},
      {L"D:\\<odd> 'name' \"here\"\\kivoshow.exe", L"D:\\<odd> 'name' \"here\""},
      {L"C:\\kivoshow.exe", L"C:\\"},
  };
  const std::wstring exec = L"/t:Task/t:Actions/t:Exec";
  for (const auto& c : cases) {
    const std::optional<std::wstring> xml = TimerTaskXml(Definition(5, c.program));
    ASSERT_TRUE(xml);
    const TaskDocument document(*xml);
    ASSERT_EQ(document.Error(), L"") << c.program;
    EXPECT_EQ(document.Count(L"/t:Task/t:Actions/*"), 1);
    // The command is wrapped in quotes so that a path with spaces stays one program name, while
    // the working directory stands without them.
    EXPECT_EQ(Text(document, exec + L"/t:Command"), L"\"" + std::wstring(c.program) + L"\"");
    EXPECT_EQ(Text(document, exec + L"/t:WorkingDirectory"), c.folder);
  }
}

TEST(TimerTaskXml, CarriesTheDescriptionAsWritten) {
  // Each of the five markup characters occurs here. One left unescaped could break the parse, and
  // one escaped twice would come back as an entity instead of itself.
  const std::wstring description = L"Kivorama: 決まった間隔で <壁紙> を \"変えます\" & 'more'";
  const std::optional<std::wstring> xml =
      TimerTaskXml(Definition(5, L"C:\\Kivorama\\kivoshow.exe", description));
  ASSERT_TRUE(xml);
  const TaskDocument document(*xml);
  ASSERT_EQ(document.Error(), L"");
  EXPECT_EQ(Text(document, L"/t:Task/t:RegistrationInfo/t:Description"), description);
}
