// The loaded picture, decoded by WIC; the decoder's bitmap is the only copy of the pixels.
#include "Picture.h"

#include <array>
#include <vector>

#include "AnsiText.h"
#include "BmpWriter.h"
#include "KivoError.h"
#include "kivoshow-rc.h"

using Microsoft::WRL::ComPtr;

namespace {

void Check(HRESULT hr, UINT textId, const std::string& path) {
  if (FAILED(hr)) throw KivoError(textId, path, static_cast<uint32_t>(hr));
}

}  // namespace

void Picture::Load(const std::string& path) {
  Release();
  ComPtr<IWICImagingFactory> factory;
  Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_PPV_ARGS(&factory)),
        IDS_LOADFAILED, path);
  ComPtr<IWICBitmapDecoder> decoder;
  Check(factory->CreateDecoderFromFilename(WideFromAnsi(path).c_str(), nullptr, GENERIC_READ,
                                           WICDecodeMetadataCacheOnDemand, &decoder),
        IDS_LOADFAILED, path);
  ComPtr<IWICBitmapFrameDecode> frame;
  Check(decoder->GetFrame(0, &frame), IDS_LOADFAILED, path);

  // 24-bit BGR is the BMP's own layout, so rows go to the file without conversion.
  WICPixelFormatGUID format{};
  Check(frame->GetPixelFormat(&format), IDS_LOADFAILED, path);
  ComPtr<IWICBitmapSource> source = frame;
  if (format != GUID_WICPixelFormat24bppBGR) {
    ComPtr<IWICFormatConverter> converter;
    Check(factory->CreateFormatConverter(&converter), IDS_LOADFAILED, path);
    Check(converter->Initialize(frame.Get(), GUID_WICPixelFormat24bppBGR, WICBitmapDitherTypeNone,
                                nullptr, 0.0, WICBitmapPaletteTypeCustom),
          IDS_LOADFAILED, path);
    source = converter;
  }
  UINT width = 0, height = 0;
  Check(source->GetSize(&width, &height), IDS_LOADFAILED, path);
  if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) {
    throw KivoError(IDS_NOSIZE, path);
  }
  source_ = source;
  path_ = path;
  width_ = static_cast<int32_t>(width);
  height_ = static_cast<int32_t>(height);
}

void Picture::Release() noexcept {
  source_.Reset();
  path_.clear();
  width_ = 0;
  height_ = 0;
}

int32_t Picture::ColorAt(int32_t x, int32_t y) const {
  std::array<uint8_t, 3> bgr{};
  CopyRow(x, y, 1, bgr.data());
  return bgr[2] + bgr[1] * 256 + bgr[0] * 65536;
}

void Picture::CopyRow(int32_t x, int32_t y, int32_t width, uint8_t* dest) const {
  const WICRect r{x, y, width, 1};
  const UINT bytes = static_cast<UINT>(width) * 3;
  Check(source_->CopyPixels(&r, bytes, bytes, dest), IDS_READFAILED, path_);
}

void Picture::WriteBmp(const std::string& path) const {
  const std::vector<PlacedCopy> whole{{this, {{0, 0, width_, height_}, 0, 0}}};
  WriteBitmapFile(path, width_, height_, 0, whole);
}
