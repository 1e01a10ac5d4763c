// Files, folders and processes through the wide interfaces.
#include "WideSupport.h"

#include <cwchar>
#include <map>
#include <stdexcept>

namespace kt {

namespace {

[[noreturn]] void DieW(const std::string& what, const std::wstring& path) {
  throw std::runtime_error(what + " " + Narrow(CP_UTF8, path) + " failed with " +
                           std::to_string(GetLastError()));
}

// The current variables with the overrides applied, as a UTF-16 block.
std::wstring EnvironmentBlockW(const WideEnvironment& env) {
  std::map<std::wstring, std::wstring> vars;
  wchar_t* block = GetEnvironmentStringsW();
  for (const wchar_t* p = block; *p != L'\0'; p += std::wcslen(p) + 1) {
    const std::wstring entry(p);
    const size_t eq = entry.find(L'=', 1);  // names such as "=C:" start with "="
    if (eq != std::wstring::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  FreeEnvironmentStringsW(block);
  for (const auto& [name, value] : env) vars[name] = value;
  std::wstring result;
  for (const auto& [name, value] : vars) result += name + L"=" + value + L'\0';
  return result + L'\0';
}

}  // namespace

void MakeDirW(const std::wstring& path) {
  if (!CreateDirectoryW(path.c_str(), nullptr)) DieW("CreateDirectoryW", path);
}

void WriteFileBytesW(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) DieW("CreateFileW", path);
  DWORD written = 0;
  const BOOL ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  if (!ok || written != bytes.size()) DieW("WriteFile", path);
}

std::string ReadFileBytesW(const std::wstring& path) {
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) DieW("CreateFileW", path);
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  const BOOL ok = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  if (!ok || read != bytes.size()) DieW("ReadFile", path);
  return bytes;
}

bool PathExistsW(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring ShortPathW(const std::wstring& path) {
  std::wstring shortPath(32768, L'\0');
  const DWORD n =
      GetShortPathNameW(path.c_str(), shortPath.data(), static_cast<DWORD>(shortPath.size()));
  if (n == 0 || n >= shortPath.size()) DieW("GetShortPathNameW", path);
  shortPath.resize(n);
  return shortPath;
}

std::wstring InstallProgramW(const char* variable, const std::wstring& folder) {
  const std::wstring source = Widen(CP_ACP, BuiltProgram(variable));
  const std::wstring target = folder + source.substr(source.rfind(L'\\'));
  if (!CopyFileW(source.c_str(), target.c_str(), FALSE)) DieW("CopyFileW", target);
  return target;
}

WideProcess::WideProcess(const std::wstring& exe, const std::wstring& args,
                         const WideEnvironment& env) {
  std::wstring commandLine = L"\"" + exe + L"\"" + (args.empty() ? L"" : L" " + args);
  std::wstring block = EnvironmentBlockW(env);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                      CREATE_UNICODE_ENVIRONMENT, block.data(), nullptr, &startup, &info_)) {
    DieW("CreateProcessW", commandLine);
  }
}

WideProcess::~WideProcess() {
  if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(info_.hProcess, 99);
    WaitForSingleObject(info_.hProcess, 5000);
  }
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

std::optional<DWORD> WideProcess::Wait(DWORD timeoutMs) {
  if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(info_.hProcess, &code);
  return code;
}

RunResult RunProgramW(const std::wstring& exe, const std::wstring& args, const WideEnvironment& env,
                      DWORD timeoutMs) {
  WideProcess process(exe, args, env);
  RunResult result;
  const DWORD start = GetTickCount();
  for (;;) {
    if (const auto code = process.Wait(20)) {
      result.ExitCode = *code;
      return result;
    }
    if (HWND box = FindProcessWindow(process.Id(), "Kivorama")) {
      result.ErrorBoxes.push_back(MessageBoxText(box));
      PressOk(box);
      for (int i = 0; i < 250 && IsWindow(box); ++i) Sleep(20);
    }
    if (GetTickCount() - start > timeoutMs) {
      throw std::runtime_error("timed out running " + Narrow(CP_UTF8, exe));
    }
  }
}

}  // namespace kt
