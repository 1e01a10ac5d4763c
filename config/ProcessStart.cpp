// Starting another program, with the quoted program path as its first argument.
#include "ProcessStart.h"

#include "NowShowing.h"

// Launches a program without waiting for it and hands the caller the process handle to own.
UniqueHandle StartProcess(const std::wstring& program, const std::wstring& arguments,
                          const wchar_t* folder, DWORD& error) {
  // Not const, since CreateProcessW may write into this buffer.
  std::wstring commandLine = CommandLineOf(program, arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder, &startup, &started)) {
    error = GetLastError();
    return nullptr;
  }
  // Owned only so that it is closed on return; the new process runs on regardless.
  const UniqueHandle thread(started.hThread);
  error = 0;
  return UniqueHandle(started.hProcess);
}
