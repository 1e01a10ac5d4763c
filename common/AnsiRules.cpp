// How texts are narrowed to the ANSI code page.
#include "AnsiRules.h"

#include <algorithm>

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

uint32_t PathTextBytes(uint32_t codePage, uint32_t maxCharSize) {
  const uint32_t perUnit = codePage == kCodePageUtf8 ? kUtf8BytesPerUnit : maxCharSize;
  return kMaxPath * std::max<uint32_t>(perUnit, 1);
}
