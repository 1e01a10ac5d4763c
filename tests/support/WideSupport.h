// Helpers for tests whose paths the ANSI code page cannot hold: files and
// folders through the wide interfaces.
#pragma once

#include <windows.h>

#include <string>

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

}  // namespace kt
