// Texts for the error box and the box itself.
#include "ErrorText.h"

#include <array>
#include <cstdio>

#include "DesktopRules.h"

std::string ErrorText(const std::string& what, DWORD code) {
  std::array<char, 512> reason{};
  const DWORD n =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                     reason.data(), static_cast<DWORD>(reason.size()), nullptr);
  std::string text = what + "\n" + std::string(reason.data(), n);
  while (text.back() == '\n' || text.back() == '\r' || text.back() == ' ') text.pop_back();
  std::array<char, 32> number{};
  std::snprintf(number.data(), number.size(), " (0x%08lX)", static_cast<unsigned long>(code));
  return text + number.data();
}

void ShowErrorBox(const std::string& text) {
  MessageBoxA(nullptr, text.c_str(), kAppTitle, MB_OK | MB_ICONSTOP);
}
