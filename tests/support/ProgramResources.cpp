// A built program's resources, read as data.
#include "ProgramResources.h"

#include "TestSupport.h"

namespace kt {

namespace {

// RT_STRING is a narrow name under this build.
constexpr WORD kStringType = 6;

}  // namespace

// Opens a built program without running it and lists its resources by language. The module handle,
// null if loading failed, is held until destruction and passed to the enumerations. StringBlocks
// finds the blocks of the string table, Strings decodes them for one language, and StringIds keeps
// the ids of that result.
ProgramResources::ProgramResources(const char* variable)
    : module_(LoadLibraryExA(BuiltProgram(variable).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}

ProgramResources::~ProgramResources() {
  if (module_ != nullptr) FreeLibrary(module_);
}

std::set<LANGID> ProgramResources::Languages(WORD type, WORD name) const {
  std::set<LANGID> languages;
  // The callback can't capture, so the set's address travels through the LONG_PTR argument;
  // returning TRUE asks for the next language.
  EnumResourceLanguagesW(
      module_, MAKEINTRESOURCEW(type), MAKEINTRESOURCEW(name),
      [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) -> BOOL {
        reinterpret_cast<std::set<LANGID>*>(found)->insert(language);
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&languages));
  return languages;
}

std::vector<WORD> ProgramResources::StringBlocks() const {
  std::vector<WORD> blocks;
  EnumResourceNamesW(
      module_, MAKEINTRESOURCEW(kStringType),
      [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
        // A resource may be named by text instead of a number. Such a name is a pointer, so
        // casting it to WORD would yield a meaningless block number.
        if (IS_INTRESOURCE(name)) {
          reinterpret_cast<std::vector<WORD>*>(found)->push_back(
              static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
        }
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&blocks));
  return blocks;
}

std::map<UINT, std::wstring> ProgramResources::Strings(LANGID language) const {
  // Block b holds the ids (b - 1) * 16 to (b - 1) * 16 + 15, each a length
  // and that many UTF-16 units.
  std::map<UINT, std::wstring> texts;
  for (const WORD block : StringBlocks()) {
    HRSRC found =
        FindResourceExW(module_, MAKEINTRESOURCEW(kStringType), MAKEINTRESOURCEW(block), language);
    // A language may lack a block that another one has; its ids are then simply absent.
    if (found == nullptr) continue;
    const auto* data = static_cast<const wchar_t*>(LockResource(LoadResource(module_, found)));
    const DWORD units = SizeofResource(module_, found) / sizeof(wchar_t);
    for (DWORD at = 0, i = 0; i < 16 && at < units; ++i) {
      const DWORD length = data[at++];
      if (length > 0 && at + length <= units) {
        // Entry 3 of block 7 gets the id (7 - 1) * 16 + 3 = 99. The text is copied, so it survives
        // the module.
        texts[(block - 1u) * 16u + i] = std::wstring(data + at, length);
      }
      // Moves past the text even when it was not stored; an empty entry has length 0 and still
      // uses up its place in i.
      at += length;
    }
  }
  return texts;
}

std::set<UINT> ProgramResources::StringIds(LANGID language) const {
  std::set<UINT> ids;
  for (const auto& [id, text] : Strings(language)) ids.insert(id);
  return ids;
}

}  // namespace kt
