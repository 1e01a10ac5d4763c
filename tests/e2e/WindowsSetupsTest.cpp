// kivoshow on setups that Windows makes common: the desktop layouts of newer
// Windows as the first run's default, and a program or temporary folder whose
// name the ANSI code page cannot hold (a user profile's name, say).
#include <gtest/gtest.h>

#include <cmath>

#include "KivoshowFixture.h"
#include "WideSupport.h"

namespace {

using WindowsSetups = kt::KivoshowTest;

// "사진 도구" and "사진 temp": Korean, outside code page 932, with a blank so
// that neither is an 8.3 name itself.
const std::wstring kKoreanTools = L"\uC0AC\uC9C4 \uB3C4\uAD6C";
const std::wstring kKoreanTemp = L"\uC0AC\uC9C4 temp";

std::string ShortAnsi(const std::wstring& path) {
  return kt::Narrow(CP_ACP, kt::ShortPathW(path));
}

TEST_F(WindowsSetups, FillFillsAndTheOtherProportionalLayoutsDefaultToTheLetterbox) {
  ASSERT_EQ(GetACP(), 932u);
  const kt::Image image = kt::DistinctImage(8, 2);  // wider than any screen
  const std::string picture = Picture("wide.bmp", image);
  const kt::ScreenSize screen = kt::Screen();
  for (const char* style : {"10", "6", "22"}) {
    SCOPED_TRACE(style);
    kt::WriteDesktop({"", "0", style});  // no settings file: the desktop gives the default
    const kt::RunResult result = Run(picture);
    ASSERT_EQ(result.ExitCode, 0u) << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
    EXPECT_EQ(kt::GetDesktopValue("TileWallpaper"), "0");
    EXPECT_EQ(kt::GetDesktopValue("WallpaperStyle"), "2");
    const kt::Image written = kt::ReadBmp24(Written());
    if (std::string(style) == "10") {
      // Fill: the picture composed at the screen's size, covering it.
      EXPECT_EQ(written.Width, screen.Width);
      EXPECT_EQ(written.Height, screen.Height);
      continue;
    }
    // The canvas keeps the picture's width and takes the screen's proportions,
    // with the picture unscaled in its middle.
    ASSERT_EQ(written.Width, image.Width);
    ASSERT_LE(std::abs(written.Height - 8.0 * screen.Height / screen.Width), 0.5);
    const int32_t top = (written.Height - image.Height) / 2;
    for (int32_t y = 0; y < image.Height; ++y) {
      for (int32_t x = 0; x < image.Width; ++x) {
        ASSERT_EQ(written.At(x, top + y), image.At(x, y)) << x << "," << y;
      }
    }
  }
  EXPECT_FALSE(kt::PathExists(home_ / "KIVO.INI"));
}

TEST_F(WindowsSetups, ProgramFolderOutsideTheCodePageHoldsItsSettings) {
  ASSERT_EQ(GetACP(), 932u);
  const std::wstring folder = kt::Widen(CP_ACP, home_.Path()) + L"\\" + kKoreanTools;
  kt::MakeDirW(folder);
  const std::wstring exe = kt::InstallProgramW("KIVOSHOW_EXE", folder);
  const std::wstring ini = folder + L"\\KIVO.INI";
  const std::wstring section = kt::Widen(CP_ACP, kt::UserName());
  ASSERT_TRUE(WritePrivateProfileStringW(section.c_str(), L"Disp", L"1", ini.c_str()));

  const kt::Image image = kt::DistinctImage(5, 4);
  const std::string picture = Picture("a.bmp", image);
  const std::wstring temp = kt::Widen(CP_ACP, temp_.Path());
  const kt::RunResult result =
      kt::RunProgram(exe, kt::Widen(CP_ACP, picture), {{L"TEMP", temp}, {L"TMP", temp}});
  ASSERT_EQ(result.ExitCode, 0u) << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
  // Tiled, as the settings beside the program say; the desktop alone says centred.
  EXPECT_EQ(kt::GetDesktopValue("TileWallpaper"), "1");
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), Temp1());
  EXPECT_EQ(kt::ReadBmp24(Temp1()), image);
}

TEST_F(WindowsSetups, TemporaryFolderOutsideTheCodePageTakesTheBitmap) {
  ASSERT_EQ(GetACP(), 932u);
  const std::wstring temp = kt::Widen(CP_ACP, temp_.Path()) + L"\\" + kKoreanTemp;
  kt::MakeDirW(temp);
  const kt::Image image = kt::DistinctImage(5, 4);
  const std::string picture = Picture("a.bmp", image);
  const kt::RunResult result = kt::RunProgram(kt::Widen(CP_ACP, exe_), kt::Widen(CP_ACP, picture),
                                              {{L"TEMP", temp}, {L"TMP", temp}});
  ASSERT_EQ(result.ExitCode, 0u) << (result.ErrorBoxes.empty() ? "" : result.ErrorBoxes[0]);
  const std::wstring written = temp + L"\\_TEMPKV1.BMP";
  ASSERT_TRUE(kt::PathExistsW(written));
  // Named by the folder's short form, which the code page holds.
  const std::string named = ShortAnsi(temp) + "\\_TEMPKV1.BMP";
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), named);
  EXPECT_EQ(kt::ProbeDesktop().Wallpaper, named);
  EXPECT_EQ(kt::ReadBmp24(named), image);
}

}  // namespace
