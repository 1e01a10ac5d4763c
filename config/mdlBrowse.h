// The shell's folder browser, shown modal to a window.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The path of the folder the user chooses under the title, or empty text when
// the browser is cancelled or the path cannot be read. It is asked for wide, so
// that the caller can tell whether the ANSI code page holds it exactly. The
// thread must have COM initialised, apartment-threaded.
std::wstring BrowseForFolder(HWND owner, std::wstring_view title);
