// Texts of the ANSI code page, in which both programs keep the settings' folder
// and hand their own folders to the system, and their UTF-16 form for the
// interfaces that take it (the walk, WIC, the message boxes).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::wstring WideFromAnsi(std::string_view text);

struct AnsiConversion {
  std::string Text;
  bool Exact;  // false when a character had no ANSI form and became the stand-in "?"
};

// Narrows with the system's code page, never to a merely similar character.
AnsiConversion AnsiFromWide(std::wstring_view text);

// The bytes of a buffer that holds one path as ANSI text of the system's code page.
uint32_t AnsiPathTextBytes();

// A path as ANSI text that names the same file: the path itself when the code
// page holds it exactly, else its short (8.3) form when that one is held.
// Throws KivoError with the text textId, naming the path, when neither is.
std::string AnsiPathOf(const std::wstring& path, uint32_t textId);
