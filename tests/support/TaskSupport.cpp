// The scheduled tasks as Wine's scheduler keeps them, and the user's task name.
#include "TaskSupport.h"

#include <windows.h>
// After windows.h, which they need.
#include <oleauto.h>
#include <sddl.h>
#include <taskschd.h>
#include <wrl/client.h>

#include <memory>
#include <stdexcept>

#include "WinHandles.h"

namespace kt {

std::wstring TasksFolder() {
  wchar_t system[MAX_PATH] = {};
  if (GetSystemDirectoryW(system, MAX_PATH) == 0) throw std::runtime_error("no system folder");
  return std::wstring(system) + L"\\tasks";
}

std::wstring TaskFile(const std::wstring& name) {
  return TasksFolder() + L"\\" + name;
}

std::vector<std::wstring> StoredTasks() {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW entry{};
  const UniqueFind find(AdoptFind(FindFirstFileW((TasksFolder() + L"\\*").c_str(), &entry)));
  if (!find) return names;
  do {
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.push_back(entry.cFileName);
  } while (FindNextFileW(find.get(), &entry));
  return names;
}

bool TaskRegistered(const std::wstring& name) {
  const ComScope com;
  Microsoft::WRL::ComPtr<ITaskService> service;
  VARIANT none;
  VariantInit(&none);
  Microsoft::WRL::ComPtr<ITaskFolder> root;
  const std::unique_ptr<OLECHAR, decltype(&SysFreeString)> rootPath(SysAllocString(L"\\"),
                                                                    SysFreeString);
  const std::unique_ptr<OLECHAR, decltype(&SysFreeString)> taskName(
      SysAllocStringLen(name.data(), static_cast<UINT>(name.size())), SysFreeString);
  if (FAILED(CoCreateInstance(CLSID_TaskScheduler, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&service))) ||
      FAILED(service->Connect(none, none, none, none)) ||
      FAILED(service->GetFolder(rootPath.get(), &root))) {
    throw std::runtime_error("the scheduler cannot be asked");
  }
  Microsoft::WRL::ComPtr<IRegisteredTask> task;
  const HRESULT found = root->GetTask(taskName.get(), &task);
  if (found == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) return false;
  if (FAILED(found)) throw std::runtime_error("the scheduler cannot look the task up");
  return true;
}

std::wstring UserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    throw std::runtime_error("no process token");
  }
  const UniqueHandle owner(token);
  alignas(TOKEN_USER) unsigned char user[256] = {};
  DWORD size = 0;
  wchar_t* text = nullptr;
  if (!GetTokenInformation(token, TokenUser, user, sizeof user, &size) ||
      !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user)->User.Sid, &text)) {
    throw std::runtime_error("no SID of the user");
  }
  const UniqueLocal<wchar_t> owned(text);
  return owned.get();
}

std::wstring UserTaskName() {
  return L"Kivorama " + UserSid();
}

}  // namespace kt
