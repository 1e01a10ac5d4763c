// Texts for the error box and the boxes themselves, through the wide interface so
// that they read right on any code page.
#include "ErrorText.h"

#include <wincodec.h>

#include "AnsiText.h"
#include "ErrorRules.h"
#include "WinHandles.h"

static_assert(kWicComponentNotFound == static_cast<uint32_t>(WINCODEC_ERR_COMPONENTNOTFOUND) &&
              kWicUnknownImageFormat == static_cast<uint32_t>(WINCODEC_ERR_UNKNOWNIMAGEFORMAT) &&
              kWicBadImage == static_cast<uint32_t>(WINCODEC_ERR_BADIMAGE) &&
              kWicBadHeader == static_cast<uint32_t>(WINCODEC_ERR_BADHEADER) &&
              kWicFrameMissing == static_cast<uint32_t>(WINCODEC_ERR_FRAMEMISSING) &&
              kWicStreamRead == static_cast<uint32_t>(WINCODEC_ERR_STREAMREAD) &&
              kWicUnsupportedPixelFormat ==
                  static_cast<uint32_t>(WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT) &&
              kOutOfMemory == static_cast<uint32_t>(E_OUTOFMEMORY));
static_assert(kErrorBoxOk == MB_OK && kErrorBoxIconStop == MB_ICONSTOP &&
              kErrorBoxSetForeground == MB_SETFOREGROUND && kErrorBoxTopmost == MB_TOPMOST);

namespace {

// Whether the process's window station is one the user sees; a station that
// cannot be asked counts as visible, so that a box is never lost for nothing.
bool StationVisible() {
  USEROBJECTFLAGS flags{};
  if (!GetUserObjectInformationW(GetProcessWindowStation(), UOI_FLAGS, &flags, sizeof flags,
                                 nullptr)) {
    return true;
  }
  return (flags.dwFlags & WSF_VISIBLE) != 0;
}

// The reason for a code: ours for the picture decoder's codes that a user meets,
// whose system texts are missing or read as an engineer's, else the system's.
std::wstring ReasonText(uint32_t code) {
  const auto id = static_cast<UINT>(PictureReasonOf(code));
  const std::wstring ours = id != 0 ? LoadText(GetModuleHandleW(nullptr), id) : std::wstring();
  return !ours.empty() ? ours : MessageText(nullptr, code);
}

}  // namespace

std::wstring MessageText(HMODULE module, DWORD code) {
  const DWORD source = module ? FORMAT_MESSAGE_FROM_HMODULE : FORMAT_MESSAGE_FROM_SYSTEM;
  wchar_t* rawText = nullptr;
  const DWORD length =
      FormatMessageW(source | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS,
                     module, code, 0, reinterpret_cast<LPWSTR>(&rawText), 0, nullptr);
  const UniqueLocal<wchar_t> text(rawText);
  std::wstring message(text ? text.get() : L"", length);
  const size_t end = message.find_last_not_of(L" \t\r\n");
  message.erase(end == std::wstring::npos ? 0 : end + 1);
  return message;
}

std::wstring LoadText(HINSTANCE instance, UINT id) {
  const wchar_t* text = nullptr;
  // With a zero size LoadStringW hands out the resource's own text, which has no NUL.
  const int length = LoadStringW(instance, id, reinterpret_cast<LPWSTR>(&text), 0);
  return length > 0 ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}

std::wstring ErrorMessage(const KivoError& error) {
  const std::optional<uint32_t> code = error.Code();
  const std::wstring subject = error.WideSubject().value_or(WideFromAnsi(error.Subject()));
  const HMODULE program = GetModuleHandleW(nullptr);
  std::wstring text = ComposeErrorText(LoadText(program, error.TextId()), subject,
                                       code ? ReasonText(*code) : L"", code);
  if (const auto& note = error.GetNote()) {
    text.append(L"\n").append(
        FillPlaces(LoadText(program, note->TextId), WideFromAnsi(note->Value)));
  }
  return text;
}

void ShowBox(HWND owner, BoxKind kind, const wchar_t* text, const wchar_t* title) noexcept {
  std::optional<uint32_t> style;
  switch (kind) {
    case BoxKind::Error:
      style = ErrorBoxStyle(StationVisible());
      break;
    case BoxKind::Stop:
      style = MB_OK | MB_ICONSTOP;
      break;
    case BoxKind::Notice:
      style = MB_OK | MB_ICONINFORMATION;
      break;
  }
  if (style) MessageBoxW(owner, text, title, *style);
}
