// Texts for the error box and the box itself, through the wide interface so that
// they read right on any code page.
#include "ErrorText.h"

#include <array>

#include "AnsiText.h"
#include "ErrorRules.h"

namespace {

// The system's reason for a code in the user's language, or empty text.
std::wstring SystemReason(DWORD code) {
  std::array<wchar_t, 512> reason{};
  const DWORD n =
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                     reason.data(), static_cast<DWORD>(reason.size()), nullptr);
  return std::wstring(reason.data(), n);
}

}  // namespace

std::wstring LoadText(HINSTANCE instance, UINT id) {
  const wchar_t* text = nullptr;
  // With a zero size LoadStringW hands out the resource's own text, which has no NUL.
  const int length = LoadStringW(instance, id, reinterpret_cast<LPWSTR>(&text), 0);
  return length > 0 ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}

std::wstring ErrorMessage(const KivoError& error) {
  const std::optional<uint32_t> code = error.Code();
  return ComposeErrorText(LoadText(GetModuleHandleW(nullptr), error.TextId()),
                          WideFromAnsi(error.Subject()), code ? SystemReason(*code) : L"", code);
}

void ShowErrorBox(HWND owner, const std::wstring& text) {
  MessageBoxW(owner, text.c_str(), L"Kivorama", MB_OK | MB_ICONSTOP);
}
