// The loaded picture, decoded by WIC; the decoder's bitmap is the only copy of the
// pixels, except for a quarter-turned photo, whose frame is held.
#include "Picture.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <span>

#include "DecoderKinds.h"
#include "KivoError.h"
#include "WinHandles.h"
#include "kivoshow-rc.h"

using Microsoft::WRL::ComPtr;

namespace {

void Check(HRESULT hr, UINT textId, const std::wstring& path) {
  if (FAILED(hr)) throw KivoError::WithWideSubject(textId, path, static_cast<uint32_t>(hr));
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

// Whether an indexed frame's palette holds a colour that is not opaque: the
// platform never reports transparency for an indexed pixel format, since it lies
// in the palette (a GIF's transparent entry, a PNG's tRNS).
bool PaletteHasAlpha(IWICImagingFactory& factory, IWICBitmapFrameDecode& frame,
                     const WICPixelFormatGUID& format) {
  const bool indexed =
      format == GUID_WICPixelFormat1bppIndexed || format == GUID_WICPixelFormat2bppIndexed ||
      format == GUID_WICPixelFormat4bppIndexed || format == GUID_WICPixelFormat8bppIndexed;
  ComPtr<IWICPalette> palette;
  BOOL transparent = FALSE;
  return indexed && SUCCEEDED(factory.CreatePalette(&palette)) &&
         SUCCEEDED(frame.CopyPalette(palette.Get())) &&
         SUCCEEDED(palette->HasAlpha(&transparent)) && transparent;
}

// The orientation of a JPEG, from the head of its file.
int32_t OrientationOf(const std::wstring& path) {
  const UniqueFile file(AdoptFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
  if (!file) throw KivoError::WithWideSubject(IDS_LOADFAILED, path, GetLastError());
  std::vector<uint8_t> head(kOrientationHeadBytes);
  DWORD read = 0;
  if (!ReadFile(file.get(), head.data(), static_cast<DWORD>(head.size()), &read, nullptr)) {
    throw KivoError::WithWideSubject(IDS_LOADFAILED, path, GetLastError());
  }
  return ExifOrientation(std::span(head.data(), read));
}

}  // namespace

HRESULT OpenDecoderFromFile(IWICImagingFactory& factory, const std::wstring& path,
                            IWICBitmapDecoder** decoder) {
  return factory.CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                           WICDecodeMetadataCacheOnDemand, decoder);
}

void Picture::Load(const std::wstring& path, const DecoderOpener& open) {
  Release();
  ComPtr<IWICImagingFactory> factory;
  Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_PPV_ARGS(&factory)),
        IDS_LOADFAILED, path);
  ComPtr<IWICBitmapDecoder> decoder;
  HRESULT opened = open(*factory.Get(), path, &decoder);
  // A decoder that reads the whole file to open it (Wine's PNG decoder) refuses a
  // cut file, and WIC then knows no format for it: a file with a decoder's
  // signature is a damaged picture of that kind, not a file of another kind.
  if (opened == WINCODEC_ERR_UNKNOWNIMAGEFORMAT && DecoderKnowsSignature(*factory.Get(), path)) {
    opened = WINCODEC_ERR_BADIMAGE;
  }
  Check(opened, IDS_LOADFAILED, path);
  ComPtr<IWICBitmapFrameDecode> frame;
  Check(decoder->GetFrame(0, &frame), IDS_LOADFAILED, path);

  // 24-bit BGR is the BMP's own layout, so such rows go to the file as they are.
  // Every other format is read as 32 bits: the platform's converter reaches them
  // from all formats, while Wine's has no path to 24 bits from palettised or
  // 16-bit BMPs or from greyscale JPEGs (it fails only once pixels are asked for).
  // A format or a palette that can carry alpha is read premultiplied, so a
  // transparent pixel shows as black rather than as the colour hidden behind it.
  WICPixelFormatGUID format{};
  Check(frame->GetPixelFormat(&format), IDS_LOADFAILED, path);
  ComPtr<IWICBitmapSource> source = frame;
  int32_t pixelBytes = 3;
  if (format != GUID_WICPixelFormat24bppBGR) {
    const bool alpha =
        HasAlpha(*factory.Get(), format) || PaletteHasAlpha(*factory.Get(), *frame.Get(), format);
    const WICPixelFormatGUID wanted =
        alpha ? GUID_WICPixelFormat32bppPBGRA : GUID_WICPixelFormat32bppBGR;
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
    throw KivoError::WithWideSubject(IDS_NOSIZE, path);
  }
  source_ = source;
  path_ = path;
  width_ = static_cast<int32_t>(width);
  height_ = static_cast<int32_t>(height);
  pixelBytes_ = pixelBytes;

  // Windows' decoder exposes the Exif orientation, Wine's none: the file is read instead.
  GUID container{};
  Check(decoder->GetContainerFormat(&container), IDS_LOADFAILED, path);
  if (container != GUID_ContainerFormatJpeg) return;
  const Turn turn = TurnOf(OrientationOf(path));
  if (turn.Transpose) {
    Hold(turn);
  } else {
    mirrored_ = {turn.MirrorX, turn.MirrorY};
  }
}

// A quarter turn shows the stored frame's columns as rows: no reading order
// serves both, so the frame is read once, top down, and kept.
void Picture::Hold(const Turn& turn) {
  const uint64_t stride = static_cast<uint64_t>(width_) * static_cast<uint64_t>(pixelBytes_);
  if (stride * static_cast<uint64_t>(height_) > SIZE_MAX) throw std::bad_alloc();
  held_.resize(static_cast<size_t>(stride * static_cast<uint64_t>(height_)));
  const auto bandRows = static_cast<int32_t>(std::max<uint64_t>(1, kBandBytes / stride));
  for (int32_t top = 0; top < height_; top += bandRows) {
    const int32_t rows = std::min(bandRows, height_ - top);
    ReadFrame({0, top, width_, rows}, static_cast<uint32_t>(stride),
              held_.data() + static_cast<size_t>(top) * static_cast<size_t>(stride));
  }
  source_.Reset();
  heldTurn_ = turn;
  std::swap(width_, height_);
}

void Picture::Release() noexcept {
  source_.Reset();
  path_.clear();
  width_ = 0;
  height_ = 0;
  mirrored_ = {};
  held_ = {};
  heldTurn_ = {};
}

int32_t Picture::ColorAt(int32_t x, int32_t y) const {
  std::array<uint8_t, 4> bgr{};
  const SamplePoint at = PointAsRead({x, y}, mirrored_, width_, height_);
  ReadRows({at.X, at.Y, 1, 1}, static_cast<uint32_t>(pixelBytes_), bgr.data());
  return bgr[2] + bgr[1] * 256 + bgr[0] * 65536;
}

void Picture::ReadRows(const PixelRect& rect, uint32_t stride, uint8_t* dest) const {
  if (!held_.empty()) {
    // The held frame is stored as decoded: height_ x width_ of the picture as shown.
    const auto bytes = static_cast<size_t>(pixelBytes_);
    const size_t heldStride = static_cast<size_t>(height_) * bytes;
    for (int32_t y = 0; y < rect.Height; ++y) {
      const StoredRun run = StoredRow(heldTurn_, width_, height_, rect.X, rect.Y + y);
      const uint8_t* from = held_.data() + static_cast<size_t>(run.Y) * heldStride +
                            static_cast<size_t>(run.X) * bytes;
      const std::ptrdiff_t step =
          static_cast<std::ptrdiff_t>(run.DY) * static_cast<std::ptrdiff_t>(heldStride) +
          run.DX * static_cast<std::ptrdiff_t>(bytes);
      uint8_t* to = dest + static_cast<size_t>(y) * stride;
      for (int32_t x = 0; x < rect.Width; ++x, from += step, to += bytes) {
        std::memcpy(to, from, bytes);
      }
    }
    return;
  }
  ReadFrame(rect, stride, dest);
}

void Picture::ReadFrame(const PixelRect& rect, uint32_t stride, uint8_t* dest) const {
  const WICRect r{rect.X, rect.Y, rect.Width, rect.Height};
  // A band holds one row, or several within the band size: its size fits 32 bits.
  const auto size = static_cast<UINT>(uint64_t{stride} * static_cast<uint64_t>(rect.Height));
  Check(source_->CopyPixels(&r, stride, size, dest), IDS_READFAILED, path_);
}
