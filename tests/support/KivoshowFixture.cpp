// The fixture of the tests that run kivoshow as a process.
#include "KivoshowFixture.h"

namespace kt {

// Prepares a private copy of kivoshow and runs it against folders that belong to one test. The
// members are built before this body, so desktop_ exists before the desktop values are
// overwritten, and home_ before the program is copied into it. Configure writes the settings file
// beside that copy.
KivoshowTest::KivoshowTest() {
  WriteDesktop({"", "0", "0"});
  exe_ = InstallProgram("KIVOSHOW_EXE", home_.Path());
}

RunResult KivoshowTest::Run(const std::string& args, Environment env) {
  return Run(Widen(CP_ACP, args), std::move(env));
}

RunResult KivoshowTest::Run(const std::wstring& args, Environment env) {
  // Appended last, so these win over a TEMP or TMP that the caller passed.
  env.emplace_back("TEMP", temp_.Path());
  env.emplace_back("TMP", temp_.Path());
  return RunProgram(exe_, args, env);
}

void KivoshowTest::Configure(const char* key, const std::string& value,
                             const std::string& section) {
  WritePrivateProfileStringA(section.c_str(), key, value.c_str(), (home_ / "KIVO.INI").c_str());
}

std::string KivoshowTest::Picture(const std::string& name, const Image& image) {
  const std::string path = pictures_ / name;
  WriteBmp24(path, image);
  return path;
}

std::string KivoshowTest::Written() const {
  // If neither file exists this still returns the second path, so a caller must check that it can
  // be read.
  return PathExists(Temp1()) ? Temp1() : Temp2();
}

void KivoshowTest::ExpectNothingChanged(const DesktopValues& before) const {
  EXPECT_FALSE(PathExists(Temp1()));
  EXPECT_FALSE(PathExists(Temp2()));
  EXPECT_EQ(ReadDesktop(), before);
}

}  // namespace kt
