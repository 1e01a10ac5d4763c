// Checks that hold for kivoconf's dialog in every language: every text fits its
// control, no control overlaps another, and each access key belongs to one control.
#pragma once

#include "DialogDriver.h"

namespace ui {

// The family of the font that the system gives for the dialog's template font,
// as the font file names it.
std::wstring DialogFontFamily();

// Measures each caption and list entry with the dialog's font, as the control
// draws it on one line, against the room the control gives it.
void ExpectTextsFit(const ConfigDialog& dialog);

// At the session's resolution: every control where the language's layout puts
// it, scaled from 96 DPI, in a client area at most 500 pixels high at 96 DPI;
// and the window fits a 1366 x 768 screen at 125 % and a 1920 x 1080 one at
// 150 %, beside a taskbar of 50 and 60 pixels (Wine shows none). At those two
// resolutions the window itself is measured; at others, the frame Windows
// gives a window at that resolution.
void ExpectScaledLayoutThatFits(const ConfigDialog& dialog, LANGID language);

// The access keys of every caption: each once, and exactly these letters.
void ExpectAccessKeys(const ConfigDialog& dialog, std::wstring_view letters);

}  // namespace ui
