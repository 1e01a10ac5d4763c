// The user's timer: a Task Scheduler task of their own that starts kivoshow
// every so often, so that nothing of Kivorama stays resident.
#pragma once

#include <taskschd.h>
#include <windows.h>
#include <wrl/client.h>

#include <cstdint>
#include <functional>
#include <string>

// The scheduler's calls that a sync makes, one each, so that a test can refuse
// one the way a stopped service or a lost connection does on Windows.
struct SchedulerCalls {
  std::function<HRESULT(Microsoft::WRL::ComPtr<ITaskService>&)> Create;
  std::function<HRESULT(ITaskService&)> Connect;
  std::function<HRESULT(ITaskService&, BSTR path, Microsoft::WRL::ComPtr<ITaskFolder>&)> GetFolder;
  // Creates the task, or with TASK_CREATE_OR_UPDATE also replaces one of that name.
  std::function<HRESULT(ITaskFolder&, BSTR name, BSTR xml, TASK_CREATION creation)> Register;
  std::function<HRESULT(ITaskFolder&, BSTR name)> Delete;
  std::function<void()> PauseBeforeRetry;
};

// The calls of Task Scheduler 2.0 itself; the pause is a second.
SchedulerCalls SystemScheduler();

// Makes the task "Kivorama <the user's SID>" match the interval in minutes:
// created or updated when minutes > 0, starting program (a full path) with its
// folder as the current folder, deleted otherwise. S_OK when the task matches;
// otherwise the failing HRESULT. A missing task or a machine without Task
// Scheduler count as deleted. A service that is stopped, still starting or
// restarting gets one more try of the whole sequence. Throws nothing: a lack of
// memory is E_OUTOFMEMORY. The scheduler is the system's unless a test gives its own.
// reached, when given, tells whether the scheduler was reached (connected, its
// root folder open), so that a failure was the task's own.
HRESULT SyncTimerTask(int32_t minutes, const std::wstring& program, const std::wstring& description,
                      const SchedulerCalls& calls = SystemScheduler(),
                      bool* reached = nullptr) noexcept;

// Registers the task as SyncTimerTask does when minutes > 0 and the user has
// no task of that name; one that exists is left as it is, whoever made it, and
// nothing is done for minutes <= 0. S_OK when a task is there afterwards (or
// none was asked for); otherwise the failing HRESULT.
HRESULT RestoreTimerTask(int32_t minutes, const std::wstring& program,
                         const std::wstring& description,
                         const SchedulerCalls& calls = SystemScheduler()) noexcept;

// The system's reason for a failure, or else the text for it in the message
// table of messageModule, a file of the system folder; empty text when neither
// knows the code (or memory runs out). Without the line break that messages end in.
std::wstring FailureReason(HRESULT code, const wchar_t* messageModule) noexcept;

// The system's reason for a scheduler failure, from the system's or the Task
// Scheduler's message table, or empty text when neither knows the code.
std::wstring TimerFailureReason(HRESULT code) noexcept;
