// The portable zip: one top folder with the packaged files, whose programs
// run from wherever it is unzipped.
#include <gtest/gtest.h>

#include "PackageSupport.h"
#include "TestSupport.h"
#include "kivoconf-rc.h"

namespace {

// Unpacks the built zip afresh for each test and checks what comes out, first as files and then as
// running programs. SetUp fills unzipped_, and Top names the versioned folder inside it from which
// both tests work. The second test writes its settings there, runs kivoshow against a private
// temporary folder, then opens kivoconf to see that it reads the same settings.
class Zip : public ::testing::Test {
 protected:
  void SetUp() override {
    // The && lets a failed cd count as a failure too; RunUnixShell throws on any status but 0, so
    // no test body runs on a partial unzip.
    kt::RunUnixShell("cd " + kt::UnixPath(unzipped_.Path()) + " && unzip -q " +
                     kt::UnixPath(pkg::ZipFile()));
  }
  std::string Top() const { return unzipped_ / ("Kivorama-" + pkg::Version()); }

  kt::TempDir unzipped_;
};

TEST_F(Zip, HoldsThePackagedFilesUnderOneFolder) {
  // Comparing the whole list also catches a file placed beside the top folder.
  EXPECT_EQ(pkg::FolderEntries(unzipped_.Path()),
            std::vector<std::string>{"Kivorama-" + pkg::Version()});
  const auto names = pkg::FolderEntries(Top());
  EXPECT_EQ(names, (std::vector<std::string>{"LICENSE.txt", "README-en.txt", "README.txt",
                                             "kivoconf.exe", "kivoshow.exe"}));
  for (const auto& name : names) {
    EXPECT_EQ(kt::ReadFileBytes(Top() + "\\" + name),
              kt::ReadFileBytes(pkg::PackagedFiles() + "\\" + name))
        << name;
  }
  // Notepad of every supported system shows them right: CRLF, and UTF-8 marked as such.
  for (const char* text : {"LICENSE.txt", "README-en.txt", "README.txt"}) {
    const std::string bytes = kt::ReadFileBytes(Top() + "\\" + text);
    // Visits each LF and looks at the byte before it; at > 0 guards the case of a file that begins
    // with LF.
    for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
      ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << text << " has a bare LF at " << at;
    }
  }
  for (const char* text : {"README-en.txt", "README.txt"}) {
    EXPECT_EQ(kt::ReadFileBytes(Top() + "\\" + text).substr(0, 3), "\xEF\xBB\xBF") << text;
  }
}

TEST_F(Zip, ProgramsRunFromTheUnzippedFolder) {
  const kt::DesktopGuard desktop;
  const kt::TempDir pictures, temp;
  const kt::Image picture = pkg::ConfigureOnePicture(Top(), pictures.Path());

  // Both variables are redirected so that the written wallpaper lands in temp, where it can be
  // compared pixel by pixel.
  const auto run =
      kt::RunProgram(Top() + "\\kivoshow.exe", "", {{"TEMP", temp.Path()}, {"TMP", temp.Path()}});
  EXPECT_EQ(run.ExitCode, 0u);
  EXPECT_TRUE(run.ErrorBoxes.empty());
  EXPECT_EQ(kt::GetDesktopValue("Wallpaper"), temp / "_TEMPKV1.BMP");
  EXPECT_TRUE(kt::ReadBmp24(temp / "_TEMPKV1.BMP") == picture);

  // The dialog shows the settings kept beside it.
  kt::Process config(Top() + "\\kivoconf.exe", "");
  HWND dialog = kt::WaitForProcessWindow(config.Id(), "Kivorama");
  ASSERT_NE(dialog, nullptr);
  // It is shown once it has loaded the settings.
  for (int waited = 0; !IsWindowVisible(dialog) && waited < 30000; waited += 20) Sleep(20);
  ASSERT_TRUE(IsWindowVisible(dialog));
  char folder[MAX_PATH] = {};
  GetDlgItemTextA(dialog, IDC_TXTFOLDER, folder, sizeof folder);
  EXPECT_EQ(folder, pictures.Path());
  // Posting returns at once, and the wait below then bounds how long the dialog may take to close.
  PostMessageA(GetDlgItem(dialog, IDC_CMDCANCEL), BM_CLICK, 0, 0);
  EXPECT_EQ(config.Wait(30000), 0u);
}

}  // namespace
