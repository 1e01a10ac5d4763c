// frmConfig: the settings dialog, the whole user interface of kivoconf.
#pragma once

#include <windows.h>

#include <string>

// What Show in folder calls with the picture's full path: 0, or the system's
// error code when the folder could not be opened.
using FolderShower = DWORD (*)(const std::wstring& path);

class OneDialog;

// Shows frmConfig modally until OK, Cancel or the close box ends it: IDOK or
// IDCANCEL, IDABORT when loading failed, -1 when the dialog could not be made.
// The claim, when given, is told the dialog's window once it is loaded.
INT_PTR ShowFrmConfig(HINSTANCE instance, FolderShower showInFolder, OneDialog* claim = nullptr);

// Whether the folder text names an existing directory or ordinary file that is
// neither hidden nor system; a pattern passes when it matches such an entry.
bool FolderExists(const std::string& text);
