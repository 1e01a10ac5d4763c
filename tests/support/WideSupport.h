// Helpers for tests whose paths or environment the ANSI code page cannot hold:
// files, folders and processes through the wide interfaces.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"

namespace kt {

void MakeDirW(const std::wstring& path);
void WriteFileBytesW(const std::wstring& path, const std::string& bytes);
std::string ReadFileBytesW(const std::wstring& path);
bool PathExistsW(const std::wstring& path);
// The short (8.3) form of an existing path.
std::wstring ShortPathW(const std::wstring& path);
// Copies a built program (KIVOSHOW_EXE, KIVOCONF_EXE) into folder; returns its path.
std::wstring InstallProgramW(const char* variable, const std::wstring& folder);

using WideEnvironment = std::vector<std::pair<std::wstring, std::wstring>>;  // overrides

// A process started with CreateProcessW and a UTF-16 environment, ended when
// the object goes away.
class WideProcess {
 public:
  WideProcess(const std::wstring& exe, const std::wstring& args, const WideEnvironment& env = {});
  ~WideProcess();
  WideProcess(const WideProcess&) = delete;
  WideProcess& operator=(const WideProcess&) = delete;
  DWORD Id() const { return info_.dwProcessId; }
  HANDLE Handle() const { return info_.hProcess; }
  std::optional<DWORD> Wait(DWORD timeoutMs);

 private:
  PROCESS_INFORMATION info_{};
};

// As RunProgram: runs until exit, answering each "Kivorama" box with OK.
RunResult RunProgramW(const std::wstring& exe, const std::wstring& args,
                      const WideEnvironment& env = {}, DWORD timeoutMs = 120000);

}  // namespace kt
