// frmConfig: the settings dialog, the whole user interface of kivoconf.
#pragma once

#include <windows.h>

#include <string>

// Shows frmConfig modally until OK, Cancel or the close box ends it: IDOK or
// IDCANCEL, IDABORT when loading failed, -1 when the dialog could not be made.
INT_PTR ShowFrmConfig(HINSTANCE instance);

// Whether the folder text names an existing directory or ordinary file that is
// neither hidden nor system; a pattern passes when it matches such an entry.
bool FolderExists(const std::string& text);
