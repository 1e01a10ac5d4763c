// The user's shell folders pointed at folders of a test's own: the local
// application data, so that the history files of runs in other tests never meet
// its own, and any other folder that a test needs to be the user's.
#pragma once

#include <optional>
#include <string>

#include "TestSupport.h"

namespace kt {

// While it lives, the user's shell folder value of this name ("My Pictures",
// "Local AppData"), which every new process reads, is folder; then the value is
// put back.
class ShellFolderIs {
 public:
  ShellFolderIs(const wchar_t* value, const std::wstring& folder);
  ~ShellFolderIs();
  ShellFolderIs(const ShellFolderIs&) = delete;
  ShellFolderIs& operator=(const ShellFolderIs&) = delete;

 private:
  const wchar_t* value_;
  std::optional<std::wstring> saved_;
};

// While it lives, FOLDERID_LocalAppData is a fresh folder.
class LocalAppDataGuard {
 public:
  const std::string& Path() const { return folder_.Path(); }
  std::string operator/(const std::string& name) const { return folder_ / name; }
  // FOLDERID_LocalAppData\Kivorama\History.dat of this folder.
  std::string HistoryFile() const { return folder_ / "Kivorama\\History.dat"; }

 private:
  TempDir folder_;
  ShellFolderIs shellFolder_{L"Local AppData", Widen(CP_ACP, folder_.Path())};
};

}  // namespace kt
