// Starting another program from the dialog: kivoshow for a change, Explorer for Show in folder.
#pragma once

#include <windows.h>

#include <string>

#include "WinHandles.h"

// Starts program (a full path) with the arguments (empty for none), in folder
// (null: this program's current folder). The process, or an empty owner with
// error set to the system's code.
UniqueHandle StartProcess(const std::wstring& program, const std::wstring& arguments,
                          const wchar_t* folder, DWORD& error);
