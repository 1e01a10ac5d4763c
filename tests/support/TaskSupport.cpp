// The scheduled tasks through the scheduler's own interface, and the user's task name.
#include "TaskSupport.h"

#include <windows.h>
// After windows.h, which they need.
#include <oleauto.h>
#include <sddl.h>
#include <taskschd.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "TestSupport.h"
#include "WinHandles.h"

namespace kt {

namespace {

// Looks up, lists and deletes scheduled tasks through the Task Scheduler's COM interface, and
// takes element texts out of a task's XML. Each operation opens a RootFolder of its own, which
// holds COM for that call. On wine, two failures of the interface are answered from the task files
// under the system folder instead. A missing task is an ordinary result, while other failures of
// the interface throw through Check.
UniqueBstr MakeBstr(const std::wstring& text) {
  UniqueBstr made(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
  if (!made) throw std::bad_alloc();
  return made;
}

void Check(HRESULT result, const char* what) {
  if (FAILED(result)) {
    char code[16];
    // Eight hex digits, the form in which HRESULTs are listed: 0x80070005 for access denied.
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
    throw std::runtime_error(std::string(what) + " failed with " + code);
  }
}

// The scheduler's root folder, COM initialised for as long as it lives.
class RootFolder {
 public:
  RootFolder() {
    Microsoft::WRL::ComPtr<ITaskService> service;
    Check(CoCreateInstance(CLSID_TaskScheduler, nullptr, CLSCTX_INPROC_SERVER,
                           IID_PPV_ARGS(&service)),
          "making the scheduler");
    VARIANT none;
    VariantInit(&none);
    // Four empty variants mean the local computer and the current user. The service has to be
    // connected before it can give out a folder.
    Check(service->Connect(none, none, none, none), "connecting to the scheduler");
    Check(service->GetFolder(MakeBstr(L"\\").get(), &root_), "opening the root folder");
  }
  ITaskFolder* operator->() const { return root_.Get(); }

 private:
  // Being declared first, it also initialises COM before the constructor's body makes the service.
  const ComScope com_;  // released after the folder
  Microsoft::WRL::ComPtr<ITaskFolder> root_;
};

constexpr HRESULT kNoSuchTask = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);

// Wine 8's scheduler keeps each task as a file of its name, and falls short in
// two ways that only its files can make up for: a text with XML's special
// characters is written unescaped, so that GetTask then refuses the task as
// malformed, and its list of tasks cannot be counted.
constexpr HRESULT kMalformedXml = static_cast<HRESULT>(0x8004131A);  // SCHED_E_MALFORMEDXML

std::wstring WineTaskFileText(const std::wstring& name) {
  std::string bytes = ReadFileBytes(Narrow(CP_ACP, TaskFile(name)));
  // Only a byte order mark at the very start is removed; left in, it would become U+FEFF ahead of
  // the XML.
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
  return Widen(CP_UTF8, bytes);
}

std::vector<std::wstring> WineTaskFiles() {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW entry{};
  const UniqueFind find(AdoptFind(FindFirstFileW((TasksFolder() + L"\\*").c_str(), &entry)));
  if (!find) return names;
  do {
    // Leaving out the directories also drops "." and "..".
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.push_back(entry.cFileName);
  } while (FindNextFileW(find.get(), &entry));
  return names;
}

}  // namespace

std::optional<std::wstring> StoredTaskXml(const std::wstring& name) {
  const RootFolder root;
  Microsoft::WRL::ComPtr<IRegisteredTask> task;
  const HRESULT found = root->GetTask(MakeBstr(name).get(), &task);
  if (found == kNoSuchTask) return std::nullopt;
  // Has to come before Check, which would throw for this code. Off wine a malformed task is still
  // an error.
  if (found == kMalformedXml && OnWine()) return WineTaskFileText(name);
  Check(found, "looking up the task");
  BSTR xml = nullptr;
  Check(task->get_Xml(&xml), "reading the task's XML");
  const UniqueBstr owned(xml);
  return std::wstring(xml, SysStringLen(xml));
}

bool TaskExists(const std::wstring& name) {
  return StoredTaskXml(name).has_value();
}

std::vector<std::wstring> StoredTasks() {
  const RootFolder root;
  Microsoft::WRL::ComPtr<IRegisteredTaskCollection> tasks;
  // Without the flag, hidden tasks would be left out.
  Check(root->GetTasks(TASK_ENUM_HIDDEN, &tasks), "listing the tasks");
  LONG count = 0;
  const HRESULT counted = tasks->get_Count(&count);
  if (counted == E_NOTIMPL && OnWine()) return WineTaskFiles();
  Check(counted, "counting the tasks");
  std::vector<std::wstring> names;
  // The collection counts from 1: three tasks are items 1, 2 and 3.
  for (LONG i = 1; i <= count; ++i) {
    VARIANT index;
    VariantInit(&index);
    index.vt = VT_I4;
    index.lVal = i;
    Microsoft::WRL::ComPtr<IRegisteredTask> task;
    Check(tasks->get_Item(index, &task), "reading a task");
    BSTR name = nullptr;
    Check(task->get_Name(&name), "reading a task's name");
    const UniqueBstr owned(name);
    names.emplace_back(name, SysStringLen(name));
  }
  return names;
}

void DeleteStoredTask(const std::wstring& name) {
  const RootFolder root;
  const HRESULT deleted = root->DeleteTask(MakeBstr(name).get(), 0);
  // Deleting a task that is not there counts as done.
  if (deleted != kNoSuchTask) Check(deleted, "deleting the task");
}

std::wstring TaskElement(const std::wstring& xml, const std::wstring& name) {
  // Finds the first such element, and only with a start tag that has no attributes. For Command in
  // "<Command>a&amp;b</Command>", start is 0 and end is 16, so the text is the 16 - 0 - 9 = 7
  // characters "a&amp;b".
  const std::wstring open = L"<" + name + L">";
  const size_t start = xml.find(open);
  if (start == std::wstring::npos) return L"(missing)";
  const size_t end = xml.find(L"</" + name + L">", start);
  if (end == std::wstring::npos) return L"(unclosed)";
  const std::wstring text = xml.substr(start + open.size(), end - start - open.size());
  static const std::pair<std::wstring_view, wchar_t> kEntities[] = {
      {L"&lt;", L'<'}, {L"&gt;", L'>'}, {L"&amp;", L'&'}, {L"&quot;", L'"'}, {L"&apos;", L'\''}};
  std::wstring read;
  // One pass, in which decoded characters are not read again: "&amp;lt;" becomes "&lt;" and not
  // "<".
  for (size_t at = 0; at < text.size();) {
    const auto entity =
        std::find_if(std::begin(kEntities), std::end(kEntities),
                     [&](const auto& e) { return text.compare(at, e.first.size(), e.first) == 0; });
    if (entity != std::end(kEntities)) {
      read += entity->second;
      at += entity->first.size();
    } else {
      read += text[at++];
    }
  }
  return read;
}

std::wstring TasksFolder() {
  wchar_t system[MAX_PATH] = {};
  if (GetSystemDirectoryW(system, MAX_PATH) == 0) throw std::runtime_error("no system folder");
  return std::wstring(system) + L"\\tasks";
}

std::wstring TaskFile(const std::wstring& name) {
  return TasksFolder() + L"\\" + name;
}

std::wstring UserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    throw std::runtime_error("no process token");
  }
  const UniqueHandle owner(token);
  // Holds the TOKEN_USER and, behind it, the SID that its pointer leads to, so the buffer must
  // outlast the conversion to text.
  alignas(TOKEN_USER) unsigned char user[256] = {};
  DWORD size = 0;
  wchar_t* text = nullptr;
  if (!GetTokenInformation(token, TokenUser, user, sizeof user, &size) ||
      !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user)->User.Sid, &text)) {
    throw std::runtime_error("no SID of the user");
  }
  // The text comes from LocalAlloc. It is copied into the returned string before owned frees it.
  const UniqueLocal<wchar_t> owned(text);
  return owned.get();
}

// The SID keeps the task names of different users apart.
std::wstring UserTaskName() {
  return L"Kivorama " + UserSid();
}

}  // namespace kt
