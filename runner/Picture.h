// The loaded picture: a BMP or JPEG decoded by WIC and read as 24-bit BGR on request.
#pragma once

#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

#include <cstdint>
#include <string>

#include "BmpLayout.h"

class Picture {
 public:
  // Decodes frame 0 of the file, replacing any earlier picture; throws KivoError
  // naming the path and the decoder's reason when it cannot.
  void Load(const std::string& path);
  void Release() noexcept;
  bool Loaded() const noexcept { return source_ != nullptr; }

  int32_t Width() const noexcept { return width_; }
  int32_t Height() const noexcept { return height_; }

  // The colour at (x, y) as red + green * 256 + blue * 65536.
  int32_t ColorAt(int32_t x, int32_t y) const;

  // Copies width 24-bit BGR pixels of row y, from column x on, to dest.
  void CopyRow(int32_t x, int32_t y, int32_t width, uint8_t* dest) const;

  // Writes the picture as loaded as a 24-bit BMP file.
  void WriteBmp(const std::string& path) const;

 private:
  Microsoft::WRL::ComPtr<IWICBitmapSource> source_;
  std::string path_;  // named by a failed read
  int32_t width_ = 0;
  int32_t height_ = 0;
};
