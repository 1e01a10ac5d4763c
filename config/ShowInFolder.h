// Show in folder: Explorer opens the folder of a picture with the picture selected.
#pragma once

#include <windows.h>

#include <string>

// Asks the shell to open the folder of path in Explorer with its file selected,
// and starts Explorer with "/select," when the shell cannot. 0, or the system's
// error code when neither worked.
DWORD ShowInFolder(const std::wstring& path);
