// Conversions between UTF-16 and the system's ANSI code page.
#include "AnsiText.h"

#include <windows.h>

#include <climits>

#include "AnsiRules.h"
#include "KivoError.h"

static_assert(kCodePageUtf8 == CP_UTF8);

std::wstring WideFromAnsi(std::string_view text) {
  // The conversion counts in int; no path or text of the programs comes near that.
  if (text.empty() || text.size() > INT_MAX) return {};
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), size);
  return wide;
}

AnsiConversion AnsiFromWide(std::wstring_view text) {
  if (text.empty()) return {{}, true};
  if (text.size() > INT_MAX) return {{}, false};
  const int length = static_cast<int>(text.size());
  const AnsiFlags rule = ConversionFlagsFor(GetACP());
  BOOL lossy = FALSE;
  BOOL* const report = rule.ReportsDefaultChar ? &lossy : nullptr;
  const int size =
      WideCharToMultiByte(CP_ACP, rule.Flags, text.data(), length, nullptr, 0, nullptr, report);
  // A failed call (under UTF-8: a text that is no whole characters) holds nothing.
  if (size <= 0) return {{}, false};
  std::string ansi(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, rule.Flags, text.data(), length, ansi.data(), size, nullptr, report);
  return {ansi, !lossy};
}

uint32_t AnsiPathTextBytes() {
  CPINFO info{};
  // A code page that cannot be described counts one byte a character.
  const uint32_t maxCharSize = GetCPInfo(CP_ACP, &info) ? info.MaxCharSize : 1;
  return PathTextBytes(GetACP(), maxCharSize);
}

std::string AnsiPathOf(const std::wstring& path, uint32_t textId) {
  AnsiConversion ansi = AnsiFromWide(path);
  if (ansi.Exact) return ansi.Text;
  std::wstring shortPath(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n =
        GetShortPathNameW(path.c_str(), shortPath.data(), static_cast<DWORD>(shortPath.size()));
    if (n == 0) throw KivoError::WithWideSubject(textId, path, GetLastError());
    if (n < shortPath.size()) {
      shortPath.resize(n);
      break;
    }
    shortPath.resize(n);  // n is then the size needed, its NUL included
  }
  ansi = AnsiFromWide(shortPath);
  if (!ansi.Exact) throw KivoError::WithWideSubject(textId, path);
  return ansi.Text;
}
