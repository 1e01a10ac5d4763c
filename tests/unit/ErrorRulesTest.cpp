// The error box's text: the subject in its pattern, the system's reason and the code.
#include <gtest/gtest.h>

#include "ErrorRules.h"

TEST(ComposeErrorText, PutsTheSubjectInAndTheReasonOnALineOfItsOwn) {
  const struct {
    const wchar_t* pattern;
    const wchar_t* subject;
    const wchar_t* reason;
    std::optional<uint32_t> code;
    const wchar_t* text;
  } cases[] = {
      {L"画像を読み込めません: \"%1\"", L"C:\\a.jpg", L"", std::nullopt,
       L"画像を読み込めません: \"C:\\a.jpg\""},
      {L"書けません: %1", L"C:\\b.bmp", L"ディスクがいっぱいです。\r\n", 112u,
       L"書けません: C:\\b.bmp\nディスクがいっぱいです。 (0x00000070)"},
      // A reason the system does not know leaves the code alone.
      {L"読めません: %1", L"x", L"", 0x88982F81u, L"読めません: x\n(0x88982F81)"},
      {L"読めません: %1", L"x", L" \r\n ", 0x88982F81u, L"読めません: x\n(0x88982F81)"},
      // Nothing at all to say still gives the code, and nothing is read before the text.
      {L"", L"", L"", 5u, L"(0x00000005)"},
      {L"", L"", L"\r\n", 5u, L"(0x00000005)"},
      {L"", L"", L"", std::nullopt, L""},
      // Every place takes the subject; a pattern without one keeps its text.
      {L"%1 と %1", L"x", L"", std::nullopt, L"x と x"},
      {L"ほかの kivoshow がまだ動いています", L"x", L"", std::nullopt,
       L"ほかの kivoshow がまだ動いています"},
      // The subject is put in as it stands, even when it looks like a place.
      {L"[%1]", L"%1%2", L"", std::nullopt, L"[%1%2]"},
      {L"100%", L"x", L"", std::nullopt, L"100%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ComposeErrorText(c.pattern, c.subject, c.reason, c.code), c.text)
        << testing::PrintToString(std::wstring(c.text));
  }
}

TEST(ErrorBoxStyle, InFrontWhereTheUserSeesItAndNoneElsewhere) {
  // MB_OK | MB_ICONSTOP | MB_SETFOREGROUND | MB_TOPMOST
  EXPECT_EQ(ErrorBoxStyle(true), std::optional<uint32_t>(0x00000010u | 0x00010000u | 0x00040000u));
  EXPECT_EQ(ErrorBoxStyle(false), std::nullopt);
}

TEST(PictureReasonOf, EachDecoderCodeThatAUserMeetsHasItsSentence) {
  const struct {
    uint32_t code;
    PictureReason reason;
  } cases[] = {
      {kWicComponentNotFound, PictureReason::NotAPicture},
      {kWicUnknownImageFormat, PictureReason::NotAPicture},
      {kWicBadHeader, PictureReason::Damaged},
      {kWicBadImage, PictureReason::Damaged},
      {kWicFrameMissing, PictureReason::Damaged},
      {kWicStreamRead, PictureReason::Damaged},
      {kWicUnsupportedPixelFormat, PictureReason::Unsupported},
      {kOutOfMemory, PictureReason::NoMemory},
      {0x80070005u, PictureReason::None},  // E_ACCESSDENIED: the system's own reason
      {0x88982F81u, PictureReason::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PictureReasonOf(c.code), c.reason) << std::hex << c.code;
  }
}
