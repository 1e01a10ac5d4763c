// The user's Pictures folder, checked and named as the settings file keeps a folder.
#include "PicturesFolder.h"

#include <windows.h>
// After windows.h, which it needs:
#include <knownfolders.h>
#include <shlobj.h>

#include "AnsiText.h"
#include "FolderRules.h"
#include "KivoError.h"
#include "SystemFolders.h"
#include "WinHandles.h"
#include "common-rc.h"

namespace {

// Whether the folder at path may stand for the user's pictures.
bool IsUsable(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  DWORD tag = 0, target = INVALID_FILE_ATTRIBUTES;
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    // The entry of the folder itself, whose reserved field holds the reparse tag.
    WIN32_FIND_DATAW entry{};
    if (const UniqueFind find = AdoptFind(FindFirstFileW(path.c_str(), &entry))) {
      tag = entry.dwReserved0;
    }
    // Opened without FILE_FLAG_OPEN_REPARSE_POINT, a link is followed to what it
    // names; one that leads nowhere does not open.
    const UniqueFile followed = AdoptFile(
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (followed && GetFileInformationByHandle(followed.get(), &info)) {
      target = info.dwFileAttributes;
    }
  }
  return IsUsablePicturesFolder(attributes, tag, target);
}

}  // namespace

PicturesFolder UsablePicturesFolder() {
  // Not verified: a folder redirected to a share that is offline is told at once,
  // and refused below, as is one that is missing.
  const std::wstring pictures = KnownFolderPath(FOLDERID_Pictures, KF_FLAG_DONT_VERIFY);
  if (pictures.empty()) return {PicturesFolder::Answer::Untold, {}};
  if (!IsUsable(pictures)) return {PicturesFolder::Answer::Unusable, {}};
  try {
    return {PicturesFolder::Answer::Usable, AnsiPathOf(pictures, IDS_FOLDERNOTANSI)};
  } catch (const KivoError&) {
    return {PicturesFolder::Answer::Unusable, {}};  // a folder that the settings file cannot hold
  }
}
