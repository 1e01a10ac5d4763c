// How the wallpaper file is created over whatever already stands at its path.
#include "OutputRules.h"

namespace {

// The values of <windows.h>, which pure rules do not include.
constexpr uint32_t kHidden = 0x00000002;  // FILE_ATTRIBUTE_HIDDEN
constexpr uint32_t kSystem = 0x00000004;  // FILE_ATTRIBUTE_SYSTEM
constexpr uint32_t kNormal = 0x00000080;  // FILE_ATTRIBUTE_NORMAL

}  // namespace

uint32_t CreationAttributes(std::optional<uint32_t> existing) {
  const uint32_t kept = existing.value_or(0) & (kHidden | kSystem);
  return kept != 0 ? kept : kNormal;
}
