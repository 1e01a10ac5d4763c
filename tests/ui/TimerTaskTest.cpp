// The timer task against the real scheduler under wine: one task of the
// user's name, made, changed and removed.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <optional>
#include <vector>

#include "TaskSupport.h"
#include "TestSupport.h"
#include "TimerTask.h"

namespace {

// Runs SyncTimerTask against the scheduler and checks each result code together with the list of
// tasks that kt::StoredTasks then gives. The fixture removes the user's task around each of its
// tests, so they all begin with none. For failures that the real scheduler does not give on
// demand, RefusingScheduler hands SyncTimerTask a table of calls in which one step fails a set
// number of times, and its counters show how often a new scheduler object was tried. The last test
// needs no task: it checks the texts made from error codes.
const std::wstring kProgram = L"C:\\Users\\山田 太郎\\壁紙 & 写真\\kivoshow.exe";
// The characters <, > and & must be escaped in a task's XML. The settings test reads this text
// back and compares it whole, so lost or doubled escaping shows there.
const std::wstring kDescription = L"Kivorama: 決まった間隔で <壁紙> を変えます & more";

class TimerTask : public ::testing::Test {
 protected:
  // An interval of 0 removes the task. A failure here is fatal, so the test's body is not run on
  // top of a leftover task.
  void SetUp() override { ASSERT_EQ(SyncTimerTask(0, kProgram, kDescription), S_OK); }
  void TearDown() override { EXPECT_EQ(SyncTimerTask(0, kProgram, kDescription), S_OK); }
  const std::wstring name_ = kt::UserTaskName();
};

// The steps of a sync that a scheduler may refuse.
enum class Step { Create, Connect, GetFolder, Register, Delete };

// The system's scheduler, but a step that fails with a code for its first
// `times` calls; counts the new scheduler objects and the pauses.
struct RefusingScheduler {
  Step refused;
  HRESULT code;
  // Counts down with each refusal: 1 fails once and then lets the real call through, while 100
  // outlasts every call the tests here make.
  int times;
  int creates = 0;
  int pauses = 0;

  // The code while refusals are left, else the real call's result.
  template <typename Call>
  HRESULT Refuse(Step step, Call&& call) {
    // A refused call never reaches the real scheduler, and calls of other steps leave times as it
    // is.
    if (step == refused && times > 0) {
      --times;
      return code;
    }
    return call();
  }

  // The replaced calls hold this object's address, so it must stay in place for as long as the
  // returned table is used. The real table is a local, so each of them keeps its own copy.
  SchedulerCalls Calls() {
    const SchedulerCalls real = SystemScheduler();
    SchedulerCalls calls = real;
    calls.Create = [this, real](Microsoft::WRL::ComPtr<ITaskService>& service) {
      // Counted before the refusal, so a creation that fails counts as a try too.
      ++creates;
      return Refuse(Step::Create, [&] { return real.Create(service); });
    };
    calls.Connect = [this, real](ITaskService& service) {
      return Refuse(Step::Connect, [&] { return real.Connect(service); });
    };
    calls.GetFolder = [this, real](ITaskService& service, BSTR path,
                                   Microsoft::WRL::ComPtr<ITaskFolder>& folder) {
      return Refuse(Step::GetFolder, [&] { return real.GetFolder(service, path, folder); });
    };
    calls.Register = [this, real](ITaskFolder& root, BSTR name, BSTR xml,
                                  TASK_CREATION creation) {
      return Refuse(Step::Register, [&] { return real.Register(root, name, xml, creation); });
    };
    calls.Delete = [this, real](ITaskFolder& root, BSTR name) {
      return Refuse(Step::Delete, [&] { return real.Delete(root, name); });
    };
    // Only counts, so a retry costs the tests no waiting time.
    calls.PauseBeforeRetry = [this] { ++pauses; };
    return calls;
  }
};

// The literals are too large for the signed HRESULT, hence the casts; the values come out
// negative, which is what FAILED tests for.
constexpr HRESULT kServiceNotRunning = static_cast<HRESULT>(0x80041315);
constexpr HRESULT kDisconnected = static_cast<HRESULT>(0x80010108);
constexpr HRESULT kServerUnavailable = static_cast<HRESULT>(0x800706BA);

}  // namespace

TEST_F(TimerTask, OneTaskOfTheUsersNameIsMadeChangedAndRemoved) {
  ASSERT_EQ(kt::StoredTasks(), std::vector<std::wstring>{});
  EXPECT_EQ(SyncTimerTask(5, kProgram, kDescription), S_OK);
  EXPECT_EQ(kt::StoredTasks(), std::vector<std::wstring>{name_});
  // A change of interval must replace the task under its name, not add a second one.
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
  // One minute more than 31 days (31 * 1440 = 44640), so an interval beyond that length must still
  // be registered.
  ASSERT_EQ(SyncTimerTask(44641, kProgram, kDescription), S_OK);
  const std::optional<std::wstring> stored = kt::StoredTaskXml(name_);
  ASSERT_TRUE(stored);
  const struct {
    const wchar_t* element;
    std::wstring value;
  } cases[] = {
      {L"Description", kDescription},
      {L"MultipleInstancesPolicy", L"IgnoreNew"},
      {L"DisallowStartIfOnBatteries", L"false"},
      {L"StopIfGoingOnBatteries", L"false"},
      {L"StartWhenAvailable", L"true"},
      {L"ExecutionTimeLimit", L"PT5M"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kt::TaskElement(*stored, c.element), c.value) << kt::Narrow(CP_UTF8, c.element);
  }
}

TEST_F(TimerTask, ARefusedNewTaskIsReportedWithTheSchedulersCode) {
  if (!kt::OnWine()) GTEST_SKIP() << "the scheduler's files are locked through Wine";
  {
    // The lock lasts only for this block, so it is over before TearDown removes the task.
    const kt::ImmutableFile locked(kt::Narrow(CP_ACP, kt::TasksFolder()));
    EXPECT_EQ(SyncTimerTask(5, kProgram, kDescription), E_ACCESSDENIED);
  }
  EXPECT_EQ(kt::StoredTasks(), std::vector<std::wstring>{});
}

TEST_F(TimerTask, ARefusedChangeIsReportedWithTheSchedulersCode) {
  if (!kt::OnWine()) GTEST_SKIP() << "the scheduler's files are locked through Wine";
  // The task must exist first: the file locked below is its own, and the next sync has to be a
  // change.
  ASSERT_EQ(SyncTimerTask(5, kProgram, kDescription), S_OK);
  {
    const kt::ImmutableFile locked(kt::Narrow(CP_ACP, kt::TaskFile(name_)));
    EXPECT_EQ(SyncTimerTask(10, kProgram, kDescription), E_ACCESSDENIED);
  }
}

TEST_F(TimerTask, AServiceThatFailsOnceAtAnyStepIsTriedAgainFromANewScheduler) {
  const Step steps[] = {Step::Create, Step::Connect, Step::GetFolder, Step::Register, Step::Delete};
  for (const HRESULT code : {kServiceNotRunning, kDisconnected, kServerUnavailable}) {
    for (const Step step : steps) {
      SCOPED_TRACE(::testing::Message() << std::hex << code << " at step " << int(step));
      const bool removing = step == Step::Delete;
      if (removing) {
        // Made through the system's scheduler, so it adds nothing to the counts checked below.
        ASSERT_EQ(SyncTimerTask(5, kProgram, kDescription), S_OK);
      }
      RefusingScheduler scheduler{step, code, 1};
      EXPECT_EQ(SyncTimerTask(removing ? 0 : 5, kProgram, kDescription, scheduler.Calls()), S_OK);
      // One failed try and one full one: the second starts again from Create, whichever step
      // failed.
      EXPECT_EQ(scheduler.creates, 2);
      EXPECT_EQ(scheduler.pauses, 1);
      EXPECT_EQ(kt::StoredTasks().size(), removing ? 0u : 1u);
      ASSERT_EQ(SyncTimerTask(0, kProgram, kDescription), S_OK);
    }
  }
}

TEST_F(TimerTask, AServiceThatStaysDownOrARefusalIsReportedAfterAtMostOneMoreTry) {
  // reached: whether the failure came once the root folder was open.
  const struct {
    Step step;
    HRESULT code;
    // Picks the path: 5 leads to Register and 0 to Delete, so a case that refuses one of these
    // steps needs the matching value.
    int minutes;
    int creates;
    bool reached;
  } cases[] = {
      {Step::Connect, kServiceNotRunning, 5, 2, false},  // a disabled service
      {Step::Connect, kServiceNotRunning, 0, 2, false},
      {Step::Create, E_ACCESSDENIED, 0, 1, false},
      {Step::GetFolder, kDisconnected, 0, 2, false},
      {Step::Delete, kDisconnected, 0, 2, true},
      {Step::Register, E_ACCESSDENIED, 5, 1, true},  // no try can change a refusal
      {Step::Delete, E_ACCESSDENIED, 0, 1, true},
      {Step::Connect, E_ACCESSDENIED, 0, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.code << " at step " << int(c.step));
    RefusingScheduler scheduler{c.step, c.code, 100};
    // Starts as the opposite of what is expected, so a sync that never sets it fails the check.
    bool reached = !c.reached;
    EXPECT_EQ(SyncTimerTask(c.minutes, kProgram, kDescription, scheduler.Calls(), &reached),
              c.code);
    EXPECT_EQ(reached, c.reached);
    EXPECT_EQ(scheduler.creates, c.creates);
    // A pause comes only between two tries: 2 creations give 1 pause, 1 creation gives none.
    EXPECT_EQ(scheduler.pauses, c.creates - 1);
    // The Delete cases have no task stored either, yet expect the refusal's code, so a removal
    // must call Delete without looking for the task first.
    EXPECT_EQ(kt::StoredTasks(), std::vector<std::wstring>{});
  }
}

// A system without Task Scheduler has no timer that could still run, so a
// removal succeeds there; a timer asked for cannot be set, and says so.
TEST_F(TimerTask, WithoutTheSchedulerOnlyARemovalSucceeds) {
  const struct {
    int minutes;
    HRESULT result;
  } cases[] = {{5, REGDB_E_CLASSNOTREG}, {0, S_OK}, {-5, S_OK}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minutes);
    RefusingScheduler scheduler{Step::Create, REGDB_E_CLASSNOTREG, 100};
    // The same failure at Create gives its code for 5 minutes but S_OK for 0 and -5.
    EXPECT_EQ(SyncTimerTask(c.minutes, kProgram, kDescription, scheduler.Calls()), c.result);
    EXPECT_EQ(kt::StoredTasks(), std::vector<std::wstring>{});
  }
}

TEST(FailureReason, TheSystemsTextElseTheModulesWithoutTheLineBreak) {
  // wininet's codes are in its own message table, not in the system's.
  constexpr HRESULT kTimeout = 12002;
  // Shows that the system has no text for this code, so the text expected below can only come from
  // wininet.dll.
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
    // System messages usually end in a line break, which must be cut off; an empty reason has no
    // last character to look at.
    EXPECT_TRUE(reason.empty() || !std::iswspace(reason.back())) << std::hex << c.code;
  }
  EXPECT_NE(TimerFailureReason(E_ACCESSDENIED), L"");
}
