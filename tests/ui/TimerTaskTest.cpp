// The timer task against the real scheduler under wine: one task of the
// user's name, kept as a file in the tasks folder, made, changed and removed.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <vector>

#include "TaskSupport.h"
#include "TestSupport.h"
#include "TimerTask.h"

namespace {

const std::wstring kProgram = L"C:\\Users\\山田 太郎\\壁紙 & 写真\\kivoshow.exe";
const std::wstring kDescription = L"Kivorama: 決まった間隔で <壁紙> を変えます & more";

// The text of the first element of that name in a stored task. Wine writes
// texts as they are, unescaped, so the file is read as text, not as XML.
std::string StoredElement(const std::string& file, const std::string& name) {
  const std::string open = "<" + name + ">";
  const size_t start = file.find(open);
  if (start == std::string::npos) return "(missing)";
  const size_t end = file.find("</" + name + ">", start);
  if (end == std::string::npos) return "(unclosed)";
  return file.substr(start + open.size(), end - start - open.size());
}

class TimerTask : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SyncTimerTask(0, kProgram, kDescription), S_OK); }
  void TearDown() override { EXPECT_EQ(SyncTimerTask(0, kProgram, kDescription), S_OK); }
  const std::wstring name_ = kt::UserTaskName();
};

}  // namespace

TEST_F(TimerTask, OneTaskOfTheUsersNameIsMadeChangedAndRemoved) {
  ASSERT_EQ(kt::StoredTasks(), std::vector<std::wstring>{});
  EXPECT_EQ(SyncTimerTask(5, kProgram, kDescription), S_OK);
  EXPECT_EQ(kt::StoredTasks(), std::vector<std::wstring>{name_});
  EXPECT_EQ(SyncTimerTask(60, kProgram, kDescription), S_OK);
  EXPECT_EQ(kt::StoredTasks(), std::vector<std::wstring>{name_});
  EXPECT_EQ(SyncTimerTask(0, kProgram, kDescription), S_OK);
  EXPECT_EQ(kt::StoredTasks(), std::vector<std::wstring>{});
  // Removing a task that is not there succeeds, for any interval that means none.
  EXPECT_EQ(SyncTimerTask(0, kProgram, kDescription), S_OK);
  EXPECT_EQ(SyncTimerTask(-5, kProgram, kDescription), S_OK);
  EXPECT_EQ(kt::StoredTasks(), std::vector<std::wstring>{});
}

TEST_F(TimerTask, TheStoredTaskKeepsItsDescriptionAndSettings) {
  ASSERT_EQ(SyncTimerTask(44641, kProgram, kDescription), S_OK);
  const std::string stored = kt::ReadFileBytes(kt::Narrow(CP_ACP, kt::TaskFile(name_)));
  const struct {
    const char* element;
    std::wstring value;
  } cases[] = {
      {"Description", kDescription},
      {"MultipleInstancesPolicy", L"IgnoreNew"},
      {"DisallowStartIfOnBatteries", L"false"},
      {"StopIfGoingOnBatteries", L"false"},
      {"StartWhenAvailable", L"true"},
      {"ExecutionTimeLimit", L"PT5M"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kt::Widen(CP_UTF8, StoredElement(stored, c.element)), c.value) << c.element;
  }
}

TEST_F(TimerTask, ARefusedNewTaskIsReportedWithTheSchedulersCode) {
  {
    const kt::ImmutableFile locked(kt::Narrow(CP_ACP, kt::TasksFolder()));
    EXPECT_EQ(SyncTimerTask(5, kProgram, kDescription), E_ACCESSDENIED);
  }
  EXPECT_EQ(kt::StoredTasks(), std::vector<std::wstring>{});
}

TEST_F(TimerTask, ARefusedChangeIsReportedWithTheSchedulersCode) {
  ASSERT_EQ(SyncTimerTask(5, kProgram, kDescription), S_OK);
  {
    const kt::ImmutableFile locked(kt::Narrow(CP_ACP, kt::TaskFile(name_)));
    EXPECT_EQ(SyncTimerTask(10, kProgram, kDescription), E_ACCESSDENIED);
  }
}

TEST(FailureReason, TheSystemsTextElseTheModulesWithoutTheLineBreak) {
  // wininet's codes are in its own message table, not in the system's.
  constexpr HRESULT kTimeout = 12002;
  ASSERT_EQ(FailureReason(kTimeout, L"no-such-module.dll"), L"");
  const struct {
    HRESULT code;
    const wchar_t* module;
    bool known;
  } cases[] = {
      {E_ACCESSDENIED, L"wininet.dll", true},
      {E_ACCESSDENIED, L"no-such-module.dll", true},
      {kTimeout, L"wininet.dll", true},
      {static_cast<HRESULT>(0xA0041318), L"wininet.dll", false},  // nobody's code
  };
  for (const auto& c : cases) {
    const std::wstring reason = FailureReason(c.code, c.module);
    EXPECT_EQ(!reason.empty(), c.known) << std::hex << c.code;
    EXPECT_TRUE(reason.empty() || !std::iswspace(reason.back())) << std::hex << c.code;
  }
  EXPECT_NE(TimerFailureReason(E_ACCESSDENIED), L"");
}
