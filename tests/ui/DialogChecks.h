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

// The access keys of every caption: each once, and exactly these letters.
void ExpectAccessKeys(const ConfigDialog& dialog, std::wstring_view letters);

}  // namespace ui
