// The loaded picture, decoded by WIC; the decoder's bitmap is the only copy of the pixels.
#include "Picture.h"

#include <array>

#include "AnsiText.h"
#include "KivoError.h"
#include "kivoshow-rc.h"

using Microsoft::WRL::ComPtr;

namespace {

void Check(HRESULT hr, UINT textId, const std::string& path) {
  if (FAILED(hr)) throw KivoError(textId, path, static_cast<uint32_t>(hr));
}

// Whether the platform says that pixels of format can be transparent; a format
// it cannot describe is taken as opaque.
bool HasAlpha(IWICImagingFactory& factory, const WICPixelFormatGUID& format) {
  ComPtr<IWICComponentInfo> info;
  ComPtr<IWICPixelFormatInfo2> pixelInfo;
  BOOL transparent = FALSE;
  return SUCCEEDED(factory.CreateComponentInfo(format, &info)) && SUCCEEDED(info.As(&pixelInfo)) &&
         SUCCEEDED(pixelInfo->SupportsTransparency(&transparent)) && transparent;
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

  // 24-bit BGR is the BMP's own layout, so such rows go to the file as they are.
  // Every other format is read as 32 bits: the platform's converter reaches them
  // from all formats, while Wine's has no path to 24 bits from palettised or
  // 16-bit BMPs or from greyscale JPEGs (it fails only once pixels are asked for).
  // A format that can carry alpha is read premultiplied, so a transparent pixel
  // shows as black rather than as the colour hidden behind it.
  WICPixelFormatGUID format{};
  Check(frame->GetPixelFormat(&format), IDS_LOADFAILED, path);
  ComPtr<IWICBitmapSource> source = frame;
  int32_t pixelBytes = 3;
  if (format != GUID_WICPixelFormat24bppBGR) {
    const WICPixelFormatGUID wanted = HasAlpha(*factory.Get(), format)
                                          ? GUID_WICPixelFormat32bppPBGRA
                                          : GUID_WICPixelFormat32bppBGR;
    ComPtr<IWICFormatConverter> converter;
    Check(factory->CreateFormatConverter(&converter), IDS_LOADFAILED, path);
    Check(converter->Initialize(frame.Get(), wanted, WICBitmapDitherTypeNone, nullptr, 0.0,
                                WICBitmapPaletteTypeCustom),
          IDS_LOADFAILED, path);
    source = converter;
    pixelBytes = 4;
  }
  UINT width = 0, height = 0;
  Check(source->GetSize(&width, &height), IDS_LOADFAILED, path);
  // A row must fit the decoder's 32-bit stride.
  if (width == 0 || height == 0 || width > UINT32_MAX / 4 || height > INT32_MAX) {
    throw KivoError(IDS_NOSIZE, path);
  }
  source_ = source;
  path_ = path;
  width_ = static_cast<int32_t>(width);
  height_ = static_cast<int32_t>(height);
  pixelBytes_ = pixelBytes;
}

void Picture::Release() noexcept {
  source_.Reset();
  path_.clear();
  width_ = 0;
  height_ = 0;
}

int32_t Picture::ColorAt(int32_t x, int32_t y) const {
  std::array<uint8_t, 4> bgr{};
  ReadRows({x, y, 1, 1}, static_cast<uint32_t>(pixelBytes_), bgr.data());
  return bgr[2] + bgr[1] * 256 + bgr[0] * 65536;
}

void Picture::ReadRows(const PixelRect& rect, uint32_t stride, uint8_t* dest) const {
  const WICRect r{rect.X, rect.Y, rect.Width, rect.Height};
  // A band holds one row, or several within the band size: its size fits 32 bits.
  const auto size = static_cast<UINT>(uint64_t{stride} * static_cast<uint64_t>(rect.Height));
  Check(source_->CopyPixels(&r, stride, size, dest), IDS_READFAILED, path_);
}
