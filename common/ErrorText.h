// The boxes of both programs: the error's text from the program's string table,
// and the one way a box is shown.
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

// The kinds of box that the programs show.
enum class BoxKind {
  Error,   // a failure: stop icon, in front of other windows; none in a window
           // station that the user cannot see (ErrorBoxStyle)
  Stop,    // the dialog's refusals, and the lack of memory it tells of: stop icon
  Notice,  // the dialog's news of a run: information icon
};

// Shows a box of kind, the one way both programs show one. Copies nothing, so
// that it can still tell of a lack of memory.
void ShowBox(HWND owner, BoxKind kind, const wchar_t* text,
             const wchar_t* title = L"Kivorama") noexcept;
