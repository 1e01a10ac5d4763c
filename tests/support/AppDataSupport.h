// The user's local application data folder pointed at a folder of a test's own,
// so that the history files of runs in other tests never meet its own.
#pragma once

#include <optional>
#include <string>

#include "TestSupport.h"

namespace kt {

// While it lives, FOLDERID_LocalAppData is a fresh folder (the user's shell
// folder value, which every new process reads); then the value is put back.
class LocalAppDataGuard {
 public:
  LocalAppDataGuard();
  ~LocalAppDataGuard();
  LocalAppDataGuard(const LocalAppDataGuard&) = delete;
  LocalAppDataGuard& operator=(const LocalAppDataGuard&) = delete;

  const std::string& Path() const { return folder_.Path(); }
  std::string operator/(const std::string& name) const { return folder_ / name; }
  // FOLDERID_LocalAppData\Kivorama\History.dat of this folder.
  std::string HistoryFile() const { return folder_ / "Kivorama\\History.dat"; }

 private:
  TempDir folder_;
  std::optional<std::wstring> saved_;
};

}  // namespace kt
