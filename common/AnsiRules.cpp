// How texts are narrowed to the ANSI code page.
#include "AnsiRules.h"

namespace {

// The values of <windows.h>, which pure rules do not include.
constexpr uint32_t kErrInvalidChars = 0x00000080;  // WC_ERR_INVALID_CHARS
constexpr uint32_t kNoBestFitChars = 0x00000400;   // WC_NO_BEST_FIT_CHARS
constexpr uint32_t kMaxPath = 260;                 // MAX_PATH
constexpr uint32_t kUtf8BytesPerUnit = 3;

}  // namespace

AnsiFlags ConversionFlagsFor(uint32_t codePage) {
  if (codePage == kCodePageUtf8) return {kErrInvalidChars, false};
  return {kNoBestFitChars, true};
}

uint32_t PathTextBytes(uint32_t codePage) {
  return codePage == kCodePageUtf8 ? kMaxPath * kUtf8BytesPerUnit : kMaxPath;
}
