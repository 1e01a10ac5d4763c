// Small moves on a dialog's controls that more than one part of the dialog makes.
#pragma once

#include <windows.h>

#include <span>

// Moves the focus on, as the Tab key moves it, while it is on one of the
// controls: a control about to be greyed cannot keep it.
void MoveFocusOff(HWND dialog, std::span<const int> ids);

// Enables or greys the control, moving the focus off it first when greying.
void EnableControl(HWND dialog, int id, bool enable);
