// The program's own folder and the system's temporary folder as ANSI paths,
// got in UTF-16 so that a name outside the code page is not lost on the way;
// and the user's known folders in UTF-16.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shtypes.h>

#include <string>

// The full path of the running program, in UTF-16; empty text when the system
// cannot tell it.
std::wstring ProgramPath();

// The folder that holds the running program, without a trailing separator.
// Throws KivoError naming the folder when the code page cannot hold it.
std::string ProgramFolder();

// The temporary folder with its trailing separator, or empty text when the
// system names none or one too long for a path. Throws as ProgramFolder does.
std::string TempFolder();

// The path of the user's known folder id, asked with flags (KF_FLAG_…); empty
// text when the system tells none.
std::wstring KnownFolderPath(REFKNOWNFOLDERID id, DWORD flags = 0);
