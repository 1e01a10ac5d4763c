// The error box's text from its parts: pure, so that every combination can be tested.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common-rc.h"

// The message box styles of <windows.h>, which pure rules do not include.
inline constexpr uint32_t kErrorBoxOk = 0x00000000;             // MB_OK
inline constexpr uint32_t kErrorBoxIconStop = 0x00000010;       // MB_ICONSTOP
inline constexpr uint32_t kErrorBoxSetForeground = 0x00010000;  // MB_SETFOREGROUND
inline constexpr uint32_t kErrorBoxTopmost = 0x00040000;        // MB_TOPMOST

// The pattern (a text of a program's string table) with each "%1" replaced by subject.
std::wstring FillPlaces(std::wstring_view pattern, std::wstring_view subject);

// The pattern (a text of the program's string table) with each "%1" replaced by the
// subject, the path or value concerned. With a code, the system's reason for it
// follows on a line of its own, blanks and line ends trimmed, then the code in hex.
std::wstring ComposeErrorText(std::wstring_view pattern, std::wstring_view subject,
                              std::wstring_view reason, std::optional<uint32_t> code);

// The picture decoder's codes of <wincodec.h> and <winerror.h> that have a reason of our own.
inline constexpr uint32_t kWicComponentNotFound = 0x88982F50;   // WINCODEC_ERR_COMPONENTNOTFOUND
inline constexpr uint32_t kWicUnknownImageFormat = 0x88982F07;  // WINCODEC_ERR_UNKNOWNIMAGEFORMAT
inline constexpr uint32_t kWicBadImage = 0x88982F60;            // WINCODEC_ERR_BADIMAGE
inline constexpr uint32_t kWicBadHeader = 0x88982F61;           // WINCODEC_ERR_BADHEADER
inline constexpr uint32_t kWicFrameMissing = 0x88982F62;        // WINCODEC_ERR_FRAMEMISSING
inline constexpr uint32_t kWicStreamRead = 0x88982F72;          // WINCODEC_ERR_STREAMREAD
inline constexpr uint32_t kWicUnsupportedPixelFormat =
    0x88982F80;                                       // WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT
inline constexpr uint32_t kOutOfMemory = 0x8007000E;  // E_OUTOFMEMORY

// The reasons of our own that stand for the picture decoder's codes that a user
// meets, each the id of its text; None leaves the system's reason.
enum class PictureReason : uint32_t {
  None = 0,
  NotAPicture = IDS_REASON_NOTAPICTURE,
  Damaged = IDS_REASON_DAMAGED,
  Unsupported = IDS_REASON_UNSUPPORTED,
  NoMemory = IDS_REASON_NOMEMORY,
};
PictureReason PictureReasonOf(uint32_t code);

// The style of the error box: MB_OK | MB_ICONSTOP, brought to the foreground and
// kept on top, since a windowless program started at logon may not own the
// foreground. Nothing when the window station is not visible (a task run whether
// the user is logged on or not): no one could answer a box there.
std::optional<uint32_t> ErrorBoxStyle(bool stationVisible);
