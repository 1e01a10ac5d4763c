// Helpers for the tests of the packages under wine.
#include "PackageSupport.h"

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <tlhelp32.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "TaskSupport.h"
#include "WideSupport.h"
#include "WinHandles.h"

using Microsoft::WRL::ComPtr;

namespace pkg {

namespace {

// Runs installers and other programs under wine, waits for the processes they start, and reads
// back what they leave: folder entries, shortcuts, the uninstall key and tasks.
// RunAndWaitForChildren waits for the program itself and then works down through its descendants,
// found by process snapshots. A failed system call mostly becomes a std::runtime_error, while a
// folder or registry value that cannot be read comes back as an empty list, false or nullopt.
std::string ShellFolder(int csidl) {
  char path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) {
    throw std::runtime_error("no shell folder " + std::to_string(csidl));
  }
  return path;
}

std::string SystemFolder() {
  char path[MAX_PATH] = {};
  if (GetSystemDirectoryA(path, MAX_PATH) == 0) throw std::runtime_error("no system folder");
  return path;
}

// Success codes other than S_OK pass too. The code is printed as a signed decimal: 0x80004005
// reads -2147467259.
void CheckHr(HRESULT hr, const char* what) {
  if (FAILED(hr)) throw std::runtime_error(std::string(what) + " failed: " + std::to_string(hr));
}

// Wine's resident processes: when no program of the prefix has run for a moment,
// the desktop (explorer.exe) and the service manager (services.exe, parent of
// every service) have ended, and wine starts them again from whichever process
// first needs them. They stay as long as any program of the prefix runs.
bool IsResident(const char* exe) {
  return _stricmp(exe, "explorer.exe") == 0 || _stricmp(exe, "services.exe") == 0;
}

// The open handle keeps the process object, and with it the id, from being reused after the
// process ends. WaitForChildren depends on that, as it looks for children by Id once the wait on
// Handle is over.
struct Child {
  DWORD Id;
  std::string Name;
  UniqueHandle Handle;
};

// When a process started, as a count of 100 ns; 0 when it cannot be told.
uint64_t StartOf(HANDLE process) {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  // The cast comes before the shift because a DWORD has only 32 bits. High 1 and low 5 give
  // 4294967301.
  return (static_cast<uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// The processes that parent started and that are still running, each with its id,
// but for wine's resident ones. A process whose parent has ended keeps that
// parent's id, which a later process may get: one older than parent is not its child.
std::vector<Child> ChildrenOf(DWORD parent) {
  std::vector<Child> children;
  const UniqueHandle parentHandle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, parent));
  // When parent cannot be opened its start counts as 0, and the age test below then lets every
  // candidate through.
  const uint64_t parentStart = parentHandle ? StartOf(parentHandle.get()) : 0;
  HANDLE all = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  // A failed snapshot is INVALID_HANDLE_VALUE and not null, so it is tested before the handle gets
  // an owner.
  if (all == INVALID_HANDLE_VALUE) throw std::runtime_error("no process snapshot");
  const UniqueHandle snapshot(all);
  PROCESSENTRY32 entry{};
  // Process32First fails unless the size is set beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.get(), &entry); more;
       more = Process32Next(snapshot.get(), &entry)) {
    if (entry.th32ParentProcessID != parent || IsResident(entry.szExeFile)) {
      continue;
    }
    // SYNCHRONIZE is for the later wait, the query right for StartOf. A process that went away
    // since the snapshot gives no handle and is passed over.
    UniqueHandle child(
        OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
    // With a parent started at 500, a process of 700 is kept and one of 300 is an older stranger
    // with a reused parent id. A child whose start cannot be told counts as 0 and is dropped if
    // the parent's start is known.
    if (child && StartOf(child.get()) >= parentStart) {
      children.push_back({entry.th32ProcessID, entry.szExeFile, std::move(child)});
    }
  }
  return children;
}

}  // namespace

std::string Version() {
  const char* version = std::getenv("KIVO_VERSION");
  if (version == nullptr) throw std::runtime_error("KIVO_VERSION is not set");
  return version;
}
std::string SetupExe() {
  return kt::BuiltProgram("KIVO_SETUP_EXE");
}
std::string ZipFile() {
  return kt::BuiltProgram("KIVO_ZIP_FILE");
}
std::string PackagedFiles() {
  return kt::BuiltProgram("KIVO_PACKAGE_FILES");
}
std::string EarlierProgram() {
  return kt::BuiltProgram("KIVO_EARLIER_EXE");
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry{};
  // The first entry is already filled in here, hence the do-while below. A missing folder gives
  // the same empty list as an empty one.
  const UniqueFind find = AdoptFind(FindFirstFileA((folder + "\\*").c_str(), &entry));
  if (!find) return names;
  do {
    const std::string name = entry.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(find.get(), &entry));
  // The file system promises no order. This one goes by bytes, so "B" comes before "a".
  std::sort(names.begin(), names.end());
  return names;
}

std::string LocalAppData() {
  return ShellFolder(CSIDL_LOCAL_APPDATA);
}
std::string StartMenuPrograms() {
  return ShellFolder(CSIDL_PROGRAMS);
}
std::string Startup() {
  return ShellFolder(CSIDL_STARTUP);
}

std::string PicturesFolder() {
  wchar_t* raw = nullptr;
  const HRESULT found = SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_DONT_VERIFY, nullptr, &raw);
  const std::wstring path = SUCCEEDED(found) ? raw : L"";
  // The path has been copied by now. The buffer is to be freed even after a failure, and null is
  // allowed.
  CoTaskMemFree(raw);
  if (path.empty()) throw std::runtime_error("no Pictures folder");
  return kt::Narrow(CP_ACP, path);
}

std::string EmptyPicturesFolder() {
  const std::string pictures = PicturesFolder();
  // A link alone, not the folder it names (the host's home in a new prefix).
  const std::string unixPath = kt::UnixPath(pictures);
  kt::RunUnixShell("if [ -L " + unixPath + " ]; then rm " + unixPath + "; fi");
  // Comes after the link is gone, so that the removal cannot reach through it into the folder it
  // names.
  kt::RemoveTree(pictures);
  kt::MakeDir(pictures);
  return pictures;
}

Shortcut ReadShortcut(const std::string& path) {
  // Runs once per process, on the thread of the first call, and no CoUninitialize follows, so COM
  // stays up between calls.
  static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  (void)com;
  ComPtr<IShellLinkA> link;
  CheckHr(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link)),
          "CoCreateInstance(ShellLink)");
  ComPtr<IPersistFile> file;
  CheckHr(link.As(&file), "IPersistFile");
  CheckHr(file->Load(kt::Widen(CP_ACP, path).c_str(), STGM_READ), ("Load " + path).c_str());
  Shortcut shortcut;
  char text[MAX_PATH * 2] = {};
  // SLGP_RAWPATH gives the target as stored, with environment variables unexpanded. The same
  // buffer serves the next calls, so each text is copied into shortcut before it is overwritten.
  CheckHr(link->GetPath(text, sizeof text, nullptr, SLGP_RAWPATH), "GetPath");
  shortcut.Target = text;
  CheckHr(link->GetArguments(text, sizeof text), "GetArguments");
  shortcut.Arguments = text;
  CheckHr(link->GetWorkingDirectory(text, sizeof text), "GetWorkingDirectory");
  shortcut.WorkingFolder = text;
  CheckHr(link->GetHotkey(&shortcut.Hotkey), "GetHotkey");
  return shortcut;
}

bool UninstallEntryExists() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  const UniqueHkey owner(key);
  return true;
}

std::optional<std::string> UninstallText(const char* name) {
  char text[1024] = {};
  DWORD size = sizeof text;
  // A value of another type, or a text that does not fit into the 1024 bytes with its null, also
  // ends in nullopt. RegGetValueA makes sure that the text is terminated.
  if (RegGetValueA(HKEY_CURRENT_USER, kUninstallKey, name, RRF_RT_REG_SZ, nullptr, text, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return text;
}

std::optional<DWORD> UninstallNumber(const char* name) {
  DWORD number = 0;
  DWORD size = sizeof number;
  // Only a REG_DWORD counts: a number stored as text gives nullopt.
  if (RegGetValueA(HKEY_CURRENT_USER, kUninstallKey, name, RRF_RT_REG_DWORD, nullptr, &number,
                   &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return number;
}

void WaitForChildren(DWORD parent, DWORD timeoutMs) {
  for (const Child& child : ChildrenOf(parent)) {
    if (WaitForSingleObject(child.Handle.get(), timeoutMs) != WAIT_OBJECT_0) {
      throw std::runtime_error("process " + std::to_string(child.Id) + " (" + child.Name +
                               ") did not end");
    }
    // The child has ended by now and can start nothing more, so the list of its own children is
    // final. Each wait gets the full timeout: a chain of three processes may take up to 3 * 120000
    // ms.
    WaitForChildren(child.Id, timeoutMs);
  }
}

DWORD RunAndWaitForChildren(const std::string& exe, const std::string& args, DWORD timeoutMs) {
  kt::Process process(exe, args);
  const auto code = process.Wait(timeoutMs);
  if (!code) throw std::runtime_error("no end of " + exe + " " + args);
  // process is still in scope here, so its id is looked up before the object goes. The code
  // returned is that of the program alone, not of its children.
  WaitForChildren(process.Id(), timeoutMs);
  return *code;
}

void RunInLocale(const char* locale, const std::string& exe, const std::string& args) {
  // LC_ALL overrides LANG and the other LC_ variables. args becomes part of the shell's line as it
  // stands, so any quoting has to suit the shell.
  kt::RunUnixShell("LC_ALL=" + std::string(locale) + " /usr/bin/wine " + kt::UnixPath(exe) + " " +
                   args);
}

void RegisterTask(const std::wstring& name) {
  const kt::TempDir folder;
  const std::string definition = folder / "task.xml";
  kt::WriteFileBytes(definition,
                     "<?xml version=\"1.0\"?>\r\n"
                     "<Task version=\"1.2\" "
                     "xmlns=\"http://schemas.microsoft.com/windows/2004/02/mit/task\">\r\n"
                     "  <Actions><Exec><Command>kivoshow.exe</Command></Exec></Actions>\r\n"
                     "</Task>\r\n");
  // /f replaces a task of the same name without asking. The definition has to last until schtasks
  // has read it; folder goes only at the end of the function.
  const auto run = kt::RunProgram(
      SystemFolder() + "\\schtasks.exe",
      L"/create /xml \"" + kt::Widen(CP_ACP, definition) + L"\" /tn \"" + name + L"\" /f");
  // An exit code of 0 is not enough: the scheduler itself must also know the task.
  if (run.ExitCode != 0 || !kt::TaskExists(name)) {
    throw std::runtime_error("no task " + kt::Narrow(CP_UTF8, name));
  }
}

void DeleteTask(const std::wstring& name) {
  // Exits with 1 when there is no such task.
  kt::RunProgram(SystemFolder() + "\\schtasks.exe", L"/delete /tn \"" + name + L"\" /f");
}

kt::Image ConfigureOnePicture(const std::string& programs, const std::string& pictures) {
  const kt::Image picture = kt::DistinctImage(7, 5);
  kt::WriteBmp24(pictures + "\\only.bmp", picture);
  const std::string settings = programs + "\\KIVO.INI";
  const std::string user = kt::UserName();
  // The section is the user's name. The settings file is made if it is missing, but the programs
  // folder must be there.
  WritePrivateProfileStringA(user.c_str(), "Folder", pictures.c_str(), settings.c_str());
  WritePrivateProfileStringA(user.c_str(), "Disp", "0", settings.c_str());
  return picture;
}

std::string Ansi(std::string_view utf8) {
  // Goes by way of UTF-16: the bytes C3 A9 become U+00E9 and then, in code page 1252, the single
  // byte E9.
  return kt::Narrow(CP_ACP, kt::Widen(CP_UTF8, utf8));
}

}  // namespace pkg
