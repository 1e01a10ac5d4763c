// Conversions between UTF-16 and the system's ANSI code page.
#include "AnsiText.h"

#include <windows.h>

std::wstring WideFromAnsi(std::string_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), size);
  return wide;
}

AnsiConversion AnsiFromWide(std::wstring_view text) {
  if (text.empty()) return {{}, true};
  const int length = static_cast<int>(text.size());
  // UTF-8 holds every character and takes no default-character flag.
  BOOL lossy = FALSE;
  BOOL* const report = GetACP() == CP_UTF8 ? nullptr : &lossy;
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr,
                                       0, nullptr, report);
  std::string ansi(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, ansi.data(), size, nullptr,
                      report);
  return {ansi, !lossy && size > 0};
}
