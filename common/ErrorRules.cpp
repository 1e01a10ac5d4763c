// Composition of the error box's text.
#include "ErrorRules.h"

#include <array>
#include <cwchar>

// Only the pattern is searched, never the inserted subject, so a path that itself contains "%1" is
// copied as it is and cannot cause a loop.
std::wstring FillPlaces(std::wstring_view pattern, std::wstring_view subject) {
  constexpr std::wstring_view kPlace = L"%1";
  std::wstring text;
  for (size_t at = 0;;) {
    const size_t place = pattern.find(kPlace, at);
    // With no further place, the count is still large enough for substr to take the whole rest.
    text += pattern.substr(at, place - at);
    if (place == std::wstring_view::npos) return text;
    text += subject;
    at = place + kPlace.size();
  }
}

// For code 5 and the reason "Access is denied." with a line end, the second line reads "Access is
// denied. (0x00000005)". Without a code the reason is ignored.
std::wstring ComposeErrorText(std::wstring_view pattern, std::wstring_view subject,
                              std::wstring_view reason, std::optional<uint32_t> code) {
  std::wstring text = FillPlaces(pattern, subject);
  if (!code) return text;
  const size_t end = reason.find_last_not_of(L" \t\r\n");
  reason = end == std::wstring_view::npos ? std::wstring_view() : reason.substr(0, end + 1);
  // "0x", eight digits and the NUL need 11 of the 16 characters.
  std::array<wchar_t, 16> number{};
  std::swprintf(number.data(), number.size(), L"0x%08lX", static_cast<unsigned long>(*code));
  // An empty pattern gets no leading line break.
  if (!text.empty()) text += L'\n';
  if (!reason.empty()) text.append(reason).append(L" ");
  return text.append(L"(").append(number.data()).append(L")");
}

PictureReason PictureReasonOf(uint32_t code) {
  switch (code) {
    case kWicComponentNotFound:
    case kWicUnknownImageFormat:
      return PictureReason::NotAPicture;
    case kWicBadHeader:
    case kWicBadImage:
    case kWicFrameMissing:
    case kWicStreamRead:
      return PictureReason::Damaged;
    case kWicUnsupportedPixelFormat:
      return PictureReason::Unsupported;
    case kOutOfMemory:
      return PictureReason::NoMemory;
    default:
      return PictureReason::None;
  }
}

std::optional<uint32_t> ErrorBoxStyle(bool stationVisible) {
  if (!stationVisible) return std::nullopt;
  return kErrorBoxOk | kErrorBoxIconStop | kErrorBoxSetForeground | kErrorBoxTopmost;
}
