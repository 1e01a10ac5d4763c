// A built program's resources, read as data: the languages of a resource and
// the texts of its string table in one language.
#pragma once

#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kt {

class ProgramResources {
 public:
  // The program named by an environment variable that ctest sets (KIVOSHOW_EXE, KIVOCONF_EXE).
  explicit ProgramResources(const char* variable);
  ~ProgramResources();
  ProgramResources(const ProgramResources&) = delete;
  ProgramResources& operator=(const ProgramResources&) = delete;
  bool Loaded() const { return module_ != nullptr; }
  HMODULE Module() const { return module_; }

  // The languages that carry a resource of this type and name.
  std::set<LANGID> Languages(WORD type, WORD name) const;
  // The blocks of 16 texts that the string table is stored in.
  std::vector<WORD> StringBlocks() const;
  // Every text of one language's string table by its id; an empty one is no text.
  std::map<UINT, std::wstring> Strings(LANGID language) const;
  // The ids that have a text in that language.
  std::set<UINT> StringIds(LANGID language) const;

 private:
  HMODULE module_;
};

}  // namespace kt
