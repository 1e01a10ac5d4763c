// Texts for the error box: what failed, then the system's reason for it.
#pragma once

#include <windows.h>

#include <string>

// code is a Win32 error (GetLastError) or an HRESULT.
std::string ErrorText(const std::string& what, DWORD code);

// Shows the programs' one error box: the text, title "Kivorama", stop icon.
void ShowErrorBox(const std::string& text);
