// The first setting: the Pictures folder and every kind of picture, for a user
// who has no settings yet.
#include "FirstSetting.h"

#include <windows.h>
// After windows.h, which they need:
#include <knownfolders.h>
#include <shlobj.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AnsiText.h"
#include "KivoError.h"
#include "WinHandles.h"
#include "WpConfig.h"
#include "common-rc.h"
#include "mdlWpSub.h"

namespace {

// Whether the settings file has a section of that name, in any case, as the
// profile routines match names; an empty section counts.
bool HasSection(const std::string& file, const std::string& section) {
  std::vector<char> names(4096);
  for (;;) {
    const DWORD n = GetPrivateProfileSectionNamesA(names.data(), static_cast<DWORD>(names.size()),
                                                   file.c_str());
    // A list cut to the buffer is given as its size less two.
    if (n + 2 < names.size()) {
      names.resize(n);
      break;
    }
    names.resize(names.size() * 2);
  }
  // The profile routines widen names by the ANSI code page and compare them
  // ordinally, ignoring case; a byte-wise comparison would miss full-width letters.
  const std::wstring wanted = WideFromAnsi(section);
  for (size_t at = 0; at < names.size();) {
    const std::string_view name(names.data() + at);
    const std::wstring wide = WideFromAnsi(name);
    if (CompareStringOrdinal(wide.data(), static_cast<int>(wide.size()), wanted.data(),
                             static_cast<int>(wanted.size()), TRUE) == CSTR_EQUAL) {
      return true;
    }
    at += name.size() + 1;
  }
  return false;
}

}  // namespace

bool MakeFirstSetting() {
  if (HasSection(ConfigFilePath(), GetSectionName())) return true;
  wchar_t* raw = nullptr;
  const HRESULT found = SHGetKnownFolderPath(FOLDERID_Pictures, 0, nullptr, &raw);
  const std::unique_ptr<wchar_t, CoTaskMemFreer> pictures(raw);
  if (FAILED(found)) return false;
  WpConfig record;
  LoadConfig(record);  // the defaults that the dialog shows without settings
  try {
    record.Folder = AnsiPathOf(pictures.get(), IDS_FOLDERNOTANSI);
  } catch (const KivoError&) {
    return true;  // a folder that the settings file cannot hold is no first setting
  }
  record.AllPictures = 1;
  record.Shuffle = 1;
  return SaveConfig(record);
}
