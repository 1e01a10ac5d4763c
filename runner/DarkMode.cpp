// Windows' light or dark mode from HKCU\...\Themes\Personalize.
#include "DarkMode.h"

#include <windows.h>

#include <cstdint>
#include <optional>

#include "DarkRules.h"

namespace {

constexpr const wchar_t* kPersonalizeKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// A REG_DWORD value of the key; nothing when it is missing or of another kind.
std::optional<uint32_t> ReadThemeValue(const wchar_t* name) {
  DWORD data = 0;
  DWORD size = sizeof(data);
  // Only a successful read counts: Wine, asked for a DWORD of a REG_SZ, fails
  // with ERROR_UNSUPPORTED_TYPE but has filled the buffer with the text.
  if (RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, name, RRF_RT_REG_DWORD, nullptr, &data,
                   &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return data;
}

}  // namespace

bool WindowsIsDark() {
  return IsDarkTheme(ReadThemeValue(L"SystemUsesLightTheme"), ReadThemeValue(L"AppsUseLightTheme"));
}
