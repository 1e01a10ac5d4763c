// kivoconf started from a folder whose name the ANSI code page cannot hold (a
// user profile's name, say): it shows the settings stored beside it, and OK
// writes them there.
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "WideSupport.h"
#include "kivoconf-rc.h"

namespace {

TEST(ProgramFolder, OutsideTheCodePageTheDialogReadsAndWritesTheSettingsThere) {
  ASSERT_EQ(GetACP(), 932u);
  const kt::TempDir home, pictures;
  // "사진 도구": Korean, outside code page 932.
  const std::wstring folder = kt::Widen(CP_ACP, home.Path()) + L"\\\uC0AC\uC9C4 \uB3C4\uAD6C";
  kt::MakeDirW(folder);
  const std::wstring exe = kt::InstallProgramW("KIVOCONF_EXE", folder);
  const std::wstring ini = folder + L"\\KIVO.INI";
  const std::wstring section = kt::Widen(CP_ACP, kt::UserName());
  const std::wstring stored = kt::Widen(CP_ACP, pictures.Path());
  ASSERT_TRUE(WritePrivateProfileStringW(section.c_str(), L"Folder", stored.c_str(), ini.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(section.c_str(), L"AutoDesktopColor", L"1", ini.c_str()));

  kt::Process process(exe, L"");
  const HWND dialog = ui::WaitForTopWindow(process.Id(), L"Kivorama");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(ui::WaitFor([&] { return IsWindowVisible(dialog) != FALSE; }));
  EXPECT_EQ(ui::TextOf(GetDlgItem(dialog, IDC_TXTFOLDER)), stored);
  EXPECT_EQ(SendMessageW(GetDlgItem(dialog, IDC_CHKADTCOLOR), BM_GETCHECK, 0, 0), BST_CHECKED);

  ui::Click(GetDlgItem(dialog, IDC_CMDOK));
  ASSERT_EQ(process.Wait(15000), std::optional<DWORD>(0));
  const std::string file = kt::ReadFileBytesW(ini);
  const std::string folderLine = "Folder=" + pictures.Path() + "\r\n";
  EXPECT_NE(file.find(folderLine + "AutoDesktopColor=1\r\nDisp=0\r\nRule=0\r\n"), std::string::npos)
      << file;
}

}  // namespace
