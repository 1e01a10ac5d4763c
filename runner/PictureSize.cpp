// Picture sizes read from file headers, with the decoder as the last resort.
#include "PictureSize.h"

#include <vector>

#include "Orientation.h"
#include "WinHandles.h"

using Microsoft::WRL::ComPtr;

namespace {

// A head holds the start marker, an Exif segment's orientation and the frame
// header of most JPEGs, and the whole header of the other kinds.
constexpr size_t kHeadBytes = 16 * 1024;
// Reads after the head that a JPEG may take to reach its frame header: large
// segments before it (previews, colour profiles) are stepped over, not read.
constexpr int kReadOns = 8;

std::vector<uint8_t> ReadAt(HANDLE file, uint64_t at, size_t size = kHeadBytes) {
  LARGE_INTEGER to{};
  to.QuadPart = static_cast<LONGLONG>(at);
  std::vector<uint8_t> bytes(size);
  DWORD read = 0;
  if (!SetFilePointerEx(file, to, nullptr, FILE_BEGIN) ||
      !ReadFile(file, bytes.data(), static_cast<DWORD>(size), &read, nullptr)) {
    read = 0;
  }
  bytes.resize(read);
  return bytes;
}

std::optional<PictureSize> DecoderSize(const std::wstring& path, const DecoderOpener& open,
                                       int32_t orientation) {
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  UINT width = 0, height = 0;
  GUID container{};
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&factory))) ||
      FAILED(open(*factory.Get(), path, &decoder)) || FAILED(decoder->GetFrame(0, &frame)) ||
      FAILED(frame->GetSize(&width, &height)) || FAILED(decoder->GetContainerFormat(&container)) ||
      width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) {
    return std::nullopt;
  }
  PictureSize size{static_cast<int32_t>(width), static_cast<int32_t>(height)};
  // The loaded picture turns a JPEG alone by its orientation.
  if (container == GUID_ContainerFormatJpeg && TurnOf(orientation).Transpose) {
    std::swap(size.Width, size.Height);
  }
  return size;
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(const std::wstring& path, const DecoderOpener& open) {
  int32_t orientation = 1;
  {
    const UniqueFile file(
        AdoptFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)));
    if (!file) return std::nullopt;
    const std::vector<uint8_t> head = ReadAt(file.get(), 0);
    orientation = ExifOrientation(head);
    HeaderFinding found = SizeFromHead(head);
    // Large segments come first: the orientation is looked for as far as the
    // loaded picture looks for it.
    if (found.What == HeaderFinding::Kind::ReadOn && head.size() == kHeadBytes) {
      orientation = found.Orientation =
          ExifOrientation(ReadAt(file.get(), 0, kOrientationHeadBytes));
    }
    for (int i = 0; i < kReadOns && found.What == HeaderFinding::Kind::ReadOn; ++i) {
      const std::vector<uint8_t> more = ReadAt(file.get(), found.At);
      if (more.empty()) return std::nullopt;  // the file ends before its frame header
      found = JpegSizeFrom(more, found.At, found.Orientation);
    }
    if (found.What == HeaderFinding::Kind::Size) return found.Size;
  }
  return DecoderSize(path, open, orientation);
}
