// The user's timer task through Task Scheduler 2.0: registered from XML, since
// not every scheduler offers a time trigger through its definition objects.
#include "TimerTask.h"

#include <oleauto.h>
#include <taskschd.h>
#include <wrl/client.h>

#include <array>
#include <memory>
#include <new>
#include <vector>

#include "ErrorText.h"
#include "TaskXml.h"
#include "UserSid.h"
#include "WinHandles.h"

using Microsoft::WRL::ComPtr;

namespace {

// A BSTR copy of text; empty when the system has no memory for it.
UniqueBstr MakeBstr(const std::wstring& text) {
  return UniqueBstr(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
}

struct LibraryFreer {
  void operator()(HMODULE module) const noexcept { FreeLibrary(module); }
};
using UniqueLibrary = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFreer>;

// An argument left out: the scheduler then takes its default.
VARIANT NoArgument() {
  VARIANT empty;
  VariantInit(&empty);
  return empty;
}

// Failures that a second try may not meet: the service stopped or still
// starting (at logon, or in a new Wine prefix), or the connection to it lost.
bool MayPass(HRESULT result) {
  return result == SCHED_E_SERVICE_NOT_RUNNING || result == RPC_E_DISCONNECTED ||
         result == HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE);
}

// The local time now as a calendar time.
CalendarTime LocalNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

// One try of the whole sequence, from a new scheduler object on, so that a
// connection lost at any step is made again; xml is nothing for a deletion,
// which creation does not concern. reached is set once the scheduler's root
// folder is open.
HRESULT Attempt(const SchedulerCalls& calls, const UniqueBstr& name,
                const std::optional<std::wstring>& xml, TASK_CREATION creation, bool& reached) {
  ComPtr<ITaskService> service;
  HRESULT result = calls.Create(service);
  if (SUCCEEDED(result)) result = calls.Connect(*service.Get());
  // Without Task Scheduler there is no task that could still run.
  if (!xml && result == REGDB_E_CLASSNOTREG) return S_OK;
  if (FAILED(result)) return result;
  ComPtr<ITaskFolder> root;
  const UniqueBstr rootPath = MakeBstr(L"\\");
  if (!rootPath) return E_OUTOFMEMORY;
  result = calls.GetFolder(*service.Get(), rootPath.get(), root);
  if (FAILED(result)) return result;
  reached = true;
  if (!xml) {
    result = calls.Delete(*root.Get(), name.get());
    return result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) ? S_OK : result;
  }
  const UniqueBstr text = MakeBstr(*xml);
  if (!text) return E_OUTOFMEMORY;
  result = calls.Register(*root.Get(), name.get(), text.get(), creation);
  // A task that may only be created and already exists is kept as it is.
  return creation == TASK_CREATE && result == HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS) ? S_OK
                                                                                       : result;
}

// SyncTimerTask, or RestoreTimerTask for TASK_CREATE, but for a lack of memory, which throws.
HRESULT Sync(int32_t minutes, const std::wstring& program, const std::wstring& description,
             const SchedulerCalls& calls, TASK_CREATION creation, bool& reached) {
  const ComScope com;
  std::wstring sid;
  HRESULT result = CurrentUserSid(sid);
  if (FAILED(result)) return result;
  const std::optional<std::wstring> xml =
      TimerTaskXml({program, minutes, sid, LocalNow(), description});

  const UniqueBstr name = MakeBstr(L"Kivorama " + sid);
  if (!name) return E_OUTOFMEMORY;
  result = Attempt(calls, name, xml, creation, reached);
  if (!MayPass(result)) return result;
  calls.PauseBeforeRetry();
  return Attempt(calls, name, xml, creation, reached);
}

// FailureReason, but for a lack of memory, which throws.
std::wstring Reason(HRESULT code, const wchar_t* messageModule) {
  std::wstring reason = MessageText(nullptr, static_cast<DWORD>(code));
  if (!reason.empty()) return reason;
  // By its full path: a file of that name beside the program is not the system's.
  std::array<wchar_t, MAX_PATH> folder{};
  const UINT length = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
  if (length == 0 || length >= folder.size()) return std::wstring();
  const std::wstring path = std::wstring(folder.data(), length) + L"\\" + messageModule;
  const UniqueLibrary module(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  return module ? MessageText(module.get(), static_cast<DWORD>(code)) : std::wstring();
}

}  // namespace

SchedulerCalls SystemScheduler() {
  SchedulerCalls calls;
  calls.Create = [](ComPtr<ITaskService>& service) {
    return CoCreateInstance(CLSID_TaskScheduler, nullptr, CLSCTX_INPROC_SERVER,
                            IID_PPV_ARGS(&service));
  };
  calls.Connect = [](ITaskService& service) {
    return service.Connect(NoArgument(), NoArgument(), NoArgument(), NoArgument());
  };
  calls.GetFolder = [](ITaskService& service, BSTR path, ComPtr<ITaskFolder>& folder) {
    return service.GetFolder(path, &folder);
  };
  calls.Register = [](ITaskFolder& root, BSTR name, BSTR xml, TASK_CREATION creation) {
    ComPtr<IRegisteredTask> task;
    // The XML's principal is the user; the task runs with their own token while
    // they are logged on, so it needs neither a password nor an administrator.
    return root.RegisterTask(name, xml, creation, NoArgument(), NoArgument(),
                             TASK_LOGON_INTERACTIVE_TOKEN, NoArgument(), &task);
  };
  calls.Delete = [](ITaskFolder& root, BSTR name) { return root.DeleteTask(name, 0); };
  calls.PauseBeforeRetry = [] { Sleep(1000); };
  return calls;
}

HRESULT SyncTimerTask(int32_t minutes, const std::wstring& program, const std::wstring& description,
                      const SchedulerCalls& calls, bool* reached) noexcept {
  bool opened = false;
  HRESULT result = E_OUTOFMEMORY;
  try {
    result = Sync(minutes, program, description, calls, TASK_CREATE_OR_UPDATE, opened);
  } catch (const std::bad_alloc&) {  // result stays E_OUTOFMEMORY
  }
  if (reached != nullptr) *reached = opened;
  return result;
}

HRESULT RestoreTimerTask(int32_t minutes, const std::wstring& program,
                         const std::wstring& description, const SchedulerCalls& calls) noexcept {
  if (minutes <= 0) return S_OK;
  bool reached = false;
  try {
    return Sync(minutes, program, description, calls, TASK_CREATE, reached);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

std::wstring FailureReason(HRESULT code, const wchar_t* messageModule) noexcept {
  try {
    return Reason(code, messageModule);
  } catch (const std::bad_alloc&) {
    return std::wstring();
  }
}

std::wstring TimerFailureReason(HRESULT code) noexcept {
  return FailureReason(code, L"taskschd.dll");
}
