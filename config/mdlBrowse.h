// The shell's folder browser, shown modal to a window.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The ANSI path of the folder the user chooses under the title, or empty text
// when the browser is cancelled or the path cannot be read. The thread must
// have COM initialised, apartment-threaded.
std::string BrowseForFolder(HWND owner, std::wstring_view title);
