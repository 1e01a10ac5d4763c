// The error box of both programs: its text from the program's string table, and the box.
#pragma once

#include <windows.h>

#include <string>

#include "KivoError.h"

// A text of the running program's string table, or empty text when it has none.
std::wstring LoadText(HINSTANCE instance, UINT id);

// The text for code in a message table, in the user's language: module's, or the
// system's when module is null. Without the line break that messages end in;
// empty text when the table does not know the code.
std::wstring MessageText(HMODULE module, DWORD code);

// The error's text: its pattern from the program's string table, the subject
// (as given in UTF-16, else widened from the ANSI code page), and the system's
// reason for the code.
std::wstring ErrorMessage(const KivoError& error);

// Shows the programs' one error box: the text, title "Kivorama", stop icon, in
// front of other windows; none in a window station that the user cannot see.
void ShowErrorBox(HWND owner, const std::wstring& text);
