// The loaded picture: a file decoded by WIC, read in bands of rows on request.
#pragma once

#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

#include <cstdint>
#include <string>

#include "BitmapPass.h"

class Picture final : public RowSource {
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

  // 24-bit BGR where the frame is, else 32-bit BGR, premultiplied where it has alpha.
  int32_t PixelBytes() const override { return pixelBytes_; }
  // One decoder call for the whole rectangle.
  void ReadRows(const PixelRect& rect, uint32_t stride, uint8_t* dest) const override;

 private:
  Microsoft::WRL::ComPtr<IWICBitmapSource> source_;
  std::string path_;  // named by a failed read
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t pixelBytes_ = 3;
};
