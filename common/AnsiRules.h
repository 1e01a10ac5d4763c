// How texts are narrowed to the ANSI code page: the conversion's flags and the
// room a path needs, which both depend on the code page.
#pragma once

#include <cstdint>

inline constexpr uint32_t kCodePageUtf8 = 65001;

// The flags of WideCharToMultiByte for a code page, and whether the call may be
// given lpUsedDefaultChar. UTF-8 refuses WC_NO_BEST_FIT_CHARS and a non-null
// lpUsedDefaultChar; there, a text that cannot be held (an unpaired surrogate)
// makes the call fail instead.
struct AnsiFlags {
  uint32_t Flags;
  bool ReportsDefaultChar;
};
AnsiFlags ConversionFlagsFor(uint32_t codePage);

// The bytes of a buffer that holds one path as ANSI text, NUL included, for a
// code page whose characters take up to maxCharSize bytes (CPINFO.MaxCharSize).
// Windows opens paths of up to 259 UTF-16 units, and a unit takes up to
// maxCharSize bytes: 2 in the double-byte code pages (932, 936, 949, 950). Under
// UTF-8 a unit takes 3 at most (4 for the two units of a surrogate pair).
uint32_t PathTextBytes(uint32_t codePage, uint32_t maxCharSize);
