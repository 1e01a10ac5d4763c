// The program's own folder and the system's temporary folder as ANSI paths,
// got in UTF-16 so that a name outside the code page is not lost on the way.
#pragma once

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
