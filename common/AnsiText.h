// Texts of the ANSI code page, in which both programs hand paths to the system,
// and their UTF-16 form for the interfaces that take it (WIC, the message boxes).
#pragma once

#include <string>
#include <string_view>

std::wstring WideFromAnsi(std::string_view text);

struct AnsiConversion {
  std::string Text;
  bool Exact;  // false when a character had no ANSI form and became the stand-in "?"
};

// Narrows with the system's code page, never to a merely similar character.
AnsiConversion AnsiFromWide(std::wstring_view text);
