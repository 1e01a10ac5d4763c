// The fixture of the tests that run kivoshow as a process: a copy of the program
// with its own settings file, its own temporary folder and history file, a folder
// for pictures, and the desktop values put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "AppDataSupport.h"
#include "TestSupport.h"

namespace kt {

class KivoshowTest : public ::testing::Test {
 protected:
  // Starts from the centred layout and no wallpaper.
  KivoshowTest();

  // Runs kivoshow with args, its temporary folder being temp_.
  RunResult Run(const std::string& args, Environment env = {});
  RunResult Run(const std::wstring& args, Environment env = {});
  // Sets a key of the settings file, in the user's own section unless told.
  void Configure(const char* key, const std::string& value,
                 const std::string& section = UserName());
  // Writes image as a 24-bit BMP named name in pictures_; returns its path.
  std::string Picture(const std::string& name, const Image& image);

  std::string Temp1() const { return temp_ / "_TEMPKV1.BMP"; }
  std::string Temp2() const { return temp_ / "_TEMPKV2.BMP"; }
  // The temporary file that the desktop now shows: the one of the two that exists.
  std::string Written() const;
  // Nothing was written and no desktop value changed since before was read.
  void ExpectNothingChanged(const DesktopValues& before) const;

  DesktopGuard desktop_;
  LocalAppDataGuard appData_;
  TempDir home_, temp_, pictures_;
  std::string exe_;
};

}  // namespace kt
