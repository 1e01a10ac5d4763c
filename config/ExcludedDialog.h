// The small dialog of the excluded pictures: the list's lines, each that names
// something no longer there or cannot be read marked as such, and Show again,
// which takes the selected lines off the list.
#pragma once

#include <windows.h>

// Shows the dialog over owner until it is closed.
void ShowExcludedPictures(HWND owner, HINSTANCE instance);
