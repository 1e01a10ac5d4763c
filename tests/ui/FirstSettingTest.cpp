// kivoconf /firstsetting, as the installer runs it, against the settings files
// and Pictures folders that a user may have.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "AppDataSupport.h"
#include "DialogDriver.h"
#include "DialogFixture.h"
#include "TestSupport.h"

namespace {

// A section's head line, built by appending (GCC 12 sees a false overlap in "[" + name).
std::string Head(const std::string& name) {
  return std::string("[").append(name).append("]\r\n");
}

class FirstSetting : public ui::DialogTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetACP(), 932u) << "run with LC_ALL=ja_JP.UTF-8";
    DialogTest::SetUp();
  }
  DWORD MakeFirstSetting() const {
    return kt::RunProgram(kt::InstallProgram("KIVOCONF_EXE", Folder()), "/firstsetting").ExitCode;
  }
  std::string SavedFolder() const {
    char folder[1024] = {};
    GetPrivateProfileStringA(Section().c_str(), "Folder", "", folder, sizeof folder, Ini().c_str());
    return folder;
  }
};

// Whichever place the user's section has in the file, and whatever its case, it
// is found and left as it is; only a section of exactly the user's name counts.
TEST_F(FirstSetting, IsMadeOnlyForAUserWithoutASection) {
  std::string many;  // more than 4 KiB of other users' section names
  for (int i = 0; i < 300; ++i) many += Head("someone else " + std::to_string(i)) + "Disp=1\r\n";
  const std::string mine = Head(Section()) + "Disp=2\r\n";
  const struct {
    const char* what;
    std::string file;
    bool made;
  } cases[] = {
      {"after 4 KiB of names", many + mine, false},
      {"a longer name that starts with the user's", Head(Section() + "2") + "Disp=2\r\n", true},
      {"a shorter one", Head(Section().substr(0, Section().size() - 1)) + "Disp=2\r\n", true},
  };
  const kt::ShellFolderIs shell(L"My Pictures", ui::FromAnsi(Pics()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kt::WriteFileBytes(Ini(), c.file);
    EXPECT_EQ(MakeFirstSetting(), DWORD{0});
    if (c.made) {
      EXPECT_EQ(kt::ReadFileBytes(Ini()).substr(0, c.file.size()), c.file);
      EXPECT_NE(Saved(), "");
    } else {
      EXPECT_EQ(kt::ReadFileBytes(Ini()), c.file);
    }
  }
}

// A Pictures folder whose name has only a look-alike in the code page ("café" is
// "cafe" under 932, another folder here) is saved by a name that opens it.
TEST_F(FirstSetting, SavesAPicturesFolderByANameThatOpensIt) {
  const std::wstring top = ui::FromAnsi(Folder());
  const std::wstring pictures = top + L"\\caf\u00E9";
  ASSERT_TRUE(CreateDirectoryW(pictures.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((top + L"\\cafe").c_str(), nullptr));
  const kt::ShellFolderIs shell(L"My Pictures", pictures);
  EXPECT_EQ(MakeFirstSetting(), DWORD{0});
  const std::string saved = SavedFolder();
  ASSERT_NE(saved, "");
  wchar_t opened[MAX_PATH] = {};
  ASSERT_NE(GetLongPathNameW(ui::FromAnsi(saved).c_str(), opened, MAX_PATH), 0u) << saved;
  EXPECT_TRUE(std::wstring(opened) == pictures) << ui::Ansi(opened);
}

// Wine's own links to the host's folders (its default Pictures folder is one)
// carry no tag of a junction or a symbolic link: refused, as a missing folder is,
// and nothing is written.
TEST_F(FirstSetting, RefusesWinesLinkToAHostFolderAndAMissingFolder) {
  const std::string linked = Folder() + "\\linked";
  kt::MakeFolderLink(linked, Pics());
  for (const std::string& pictures : {linked, Folder() + "\\missing"}) {
    SCOPED_TRACE(pictures);
    const kt::ShellFolderIs shell(L"My Pictures", ui::FromAnsi(pictures));
    EXPECT_EQ(MakeFirstSetting(), DWORD{2});
    EXPECT_FALSE(kt::PathExists(Ini()));
  }
}

}  // namespace
