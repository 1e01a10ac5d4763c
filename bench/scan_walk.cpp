// The folder walk of kivoshow's random change against the straightforward one.
// Usage: scan_walk list FOLDER        the runner's ListImages alone
//        scan_walk bare FOLDER        a bare recursive FindFirstFileA walk alone
//        scan_walk bare-apply FOLDER  the bare walk, then the picture drawn from it
//                                     applied as kivoshow applies it
//        scan_walk fill-history FOLDER  the history file at its cap: 50 changes
//                                     and a round of all the listed pictures
//                                     but the last 1000
// Prints the number of pictures found.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AnsiText.h"
#include "ErrorText.h"
#include "History.h"
#include "KivoError.h"
#include "WinHandles.h"
#include "frmWallpaper.h"
#include "mdlMain.h"
#include "mdlWpSub.h"

namespace {

bool IsPicture(const char* name) {
  const char* dot = std::strrchr(name, '.');
  return dot != nullptr && (_stricmp(dot, ".bmp") == 0 || _stricmp(dot, ".jpg") == 0);
}

void BareWalk(const std::string& folder, std::vector<std::string>& found) {
  WIN32_FIND_DATAA entry;
  const UniqueFind find = AdoptFind(FindFirstFileA((folder + "\\*").c_str(), &entry));
  if (!find) return;
  do {
    const char* name = entry.cFileName;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) {
        BareWalk(folder + "\\" + name, found);
      }
    } else if (IsPicture(name)) {
      found.push_back(folder + "\\" + name);
    }
  } while (FindNextFileA(find.get(), &entry));
}

// A history that a change with Shuffle 1 reads, prunes and writes whole.
bool FillHistory(const std::vector<std::wstring>& list, const std::string& folder) {
  HistoryRecord record;
  for (size_t i = 0; i < kHistoryChanges && i < list.size(); ++i) AddChange(record, {i, {list[i]}});
  const size_t shown = list.size() > 1000 ? list.size() - 1000 : 0;
  FolderRound& round = record.Rounds.emplace_back(FolderRound{RoundFolderKey(folder), {}});
  for (size_t i = 0; i < shown; ++i) round.Shown.push_back(PathKey(list[i]));
  return WriteHistoryFile(HistoryFilePath(), record);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string mode = argv[1];
  const ComScope com;
  try {
    frmWallpaper form;
    std::vector<std::string> bare;
    if (mode == "list" || mode == "fill-history") {
      form.ListImages(form.lstFiles, argv[2]);
    } else {
      BareWalk(argv[2], bare);
    }
    if (mode == "bare-apply" && !bare.empty()) {
      SeedRandom();
      WpConfig config;
      LoadConfig(config);
      const auto count = static_cast<int32_t>(bare.size());
      const std::string& picked = bare[static_cast<size_t>(DrawIndex(Rnd().Next(), count))];
      form.ApplyWallpaper(config, WideFromAnsi(picked));
    }
    if (mode == "fill-history" && !FillHistory(form.lstFiles, argv[2])) return 1;
    std::printf("%zu\n",
                mode == "list" || mode == "fill-history" ? form.lstFiles.size() : bare.size());
    return 0;
  } catch (const KivoError& error) {
    ShowBox(nullptr, BoxKind::Error, ErrorMessage(error).c_str());
    return 1;
  }
}
