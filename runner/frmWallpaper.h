// The runner's hidden work object: the loaded picture, the canvas picBuff and
// the candidate list, with the steps that make one picture the wallpaper.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Picture.h"
#include "WpConfig.h"

class frmWallpaper {
 public:
  // Loads the picture, writes the next temporary bitmap, records and reloads
  // the wallpaper, then deletes the previous temporary file.
  void ApplyWallpaper(const WpConfig& config, const std::string& path);

  // Makes the file the loaded picture; throws KivoError when it cannot be decoded.
  void LoadPicture(const std::string& path) { picture_.Load(path); }

  // The temporary file to write now and the one to delete at the end (or empty).
  void ChooseTempFiles(std::string& next, std::string& previous) const;

  // Writes the wallpaper bitmap for a mode to path; returns the mode to record.
  int32_t RenderWallpaper(const WpConfig& config, int32_t mode, const std::string& path);

  // Releases the loaded picture; harmless when there is none.
  void Unload() noexcept { picture_.Release(); }

 private:
  int32_t ChooseMode(const WpConfig& config) const;

  Picture picture_;
  Canvas picBuff;
  std::vector<std::string> lstFiles;
};
