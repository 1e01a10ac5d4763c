// The first setting: the Pictures folder and every kind of picture, for a user
// who has no settings yet, and the timer again for one whose settings are kept.
#include "FirstSetting.h"

#include <windows.h>
// After windows.h, which they need:
#include <knownfolders.h>
#include <shlobj.h>

#include <string>
#include <string_view>
#include <vector>

#include "AnsiText.h"
#include "ConfigRules.h"
#include "ErrorText.h"
#include "KivoError.h"
#include "KivoshowRun.h"
#include "SystemFolders.h"
#include "TimerTask.h"
#include "WinHandles.h"
#include "WpConfig.h"
#include "common-rc.h"
#include "kivoconf-rc.h"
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
  // ordinally, ignoring case; a byte-wise comparison would miss full-width letters
  // (the other ways of comparing letters are set beside this one at PathKey).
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

// Whether the folder at path can be the first setting's folder.
bool IsUsable(const wchar_t* path) {
  const DWORD attributes = GetFileAttributesW(path);
  DWORD tag = 0;
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    // The entry of the folder itself, whose reserved field holds the reparse tag.
    WIN32_FIND_DATAW entry{};
    if (const UniqueFind find = AdoptFind(FindFirstFileW(path, &entry))) tag = entry.dwReserved0;
  }
  return IsUsablePicturesFolder(attributes, tag);
}

// The timer that the kept section asks for, registered unless the user has a task.
FirstSettingResult KeepTimer() {
  WpConfig record;
  LoadConfig(record);
  if (record.Interval <= 0) return FirstSettingResult::Done;
  const HRESULT result = RestoreTimerTask(record.Interval, KivoshowPath(),
                                          LoadText(GetModuleHandleW(nullptr), IDS_TASKDESCRIPTION));
  return SUCCEEDED(result) ? FirstSettingResult::Done : FirstSettingResult::TimerFailed;
}

}  // namespace

FirstSettingResult MakeFirstSetting() {
  if (HasSection(ConfigFilePath(), GetSectionName())) return KeepTimer();
  // Not verified: a folder redirected to a share that is offline is told at once,
  // and refused below, as is one that is missing.
  const std::wstring pictures = KnownFolderPath(FOLDERID_Pictures, KF_FLAG_DONT_VERIFY);
  if (pictures.empty()) return FirstSettingResult::WriteFailed;
  if (!IsUsable(pictures.c_str())) return FirstSettingResult::NoPictures;
  WpConfig record;
  LoadConfig(record);  // the defaults that the dialog shows without settings
  try {
    record.Folder = AnsiPathOf(pictures, IDS_FOLDERNOTANSI);
  } catch (const KivoError&) {
    return FirstSettingResult::NoPictures;  // a folder that the settings file cannot hold
  }
  record.AllPictures = 1;
  record.Shuffle = 1;
  return SaveConfig(record) ? FirstSettingResult::Done : FirstSettingResult::WriteFailed;
}
