// The loaded picture: a file decoded by WIC, upright as its Exif orientation
// says, read in bands of rows on request.
#pragma once

#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BitmapPass.h"
#include "Orientation.h"

// Opens a picture file's decoder by its UTF-16 path. Tests put their own in the
// platform's place to see which path reaches the decoder.
using DecoderOpener = std::function<HRESULT(IWICImagingFactory& factory, const std::wstring& path,
                                            IWICBitmapDecoder** decoder)>;
HRESULT OpenDecoderFromFile(IWICImagingFactory& factory, const std::wstring& path,
                            IWICBitmapDecoder** decoder);

class Picture final : public RowSource {
 public:
  // Decodes frame 0 of the file, replacing any earlier picture; throws KivoError
  // naming the path and the decoder's reason when it cannot.
  void Load(const std::wstring& path, const DecoderOpener& open = OpenDecoderFromFile);
  void Release() noexcept;

  // The picture as shown: a quarter turn swaps the stored frame's sides.
  int32_t Width() const noexcept override { return width_; }
  int32_t Height() const noexcept override { return height_; }

  // The colour at (x, y) of the picture as shown, as red + green * 256 + blue * 65536.
  int32_t ColorAt(int32_t x, int32_t y) const;

  // A mirrored or half-turned photo is read as stored, and mirrored while it is
  // written; a quarter-turned one is held whole and read upright.
  Mirroring Mirrored() const noexcept override { return mirrored_; }
  // 24-bit BGR where the frame is, else 32-bit BGR, premultiplied where it has alpha.
  int32_t PixelBytes() const noexcept override { return pixelBytes_; }
  // One decoder call for the whole rectangle, unless the frame is held.
  void ReadRows(const PixelRect& rect, uint32_t stride, uint8_t* dest) const override;

 private:
  void Hold(const Turn& turn);
  // One decoder call for rect of the frame as stored.
  void ReadFrame(const PixelRect& rect, uint32_t stride, uint8_t* dest) const;

  Microsoft::WRL::ComPtr<IWICBitmapSource> source_;  // none while the frame is held
  std::wstring path_;                                // named by a failed read
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t pixelBytes_ = 3;
  Mirroring mirrored_;
  // A quarter-turned frame, as stored, and how the picture as shown lies in it.
  std::vector<uint8_t> held_;
  Turn heldTurn_;
};
