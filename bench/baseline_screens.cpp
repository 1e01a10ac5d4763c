// The straightforward way to put a picture on each of two side-by-side monitors,
// for comparison: decode both pictures with WIC to 32-bit BGR into buffers of
// their own, centre each on its half of a canvas of the whole layout held in
// memory, and write the canvas as a 24-bit bitmap. Given one picture, it is
// decoded whole and centred once on the canvas of both monitors.
// Usage: baseline_screens OUTPUT.BMP SCREEN_W SCREEN_H PICTURE1 [PICTURE2]
#include <objbase.h>
#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

struct Decoded {
  UINT Width = 0, Height = 0;
  std::vector<uint8_t> Pixels;  // 32-bit BGR
};

std::wstring Wide(const char* text) {
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n);
  return wide;
}

// Fills picture from the first frame of the file. The decoder objects are released on return and
// only the pixels stay. After a false result picture may already have a size but no usable pixels,
// so the caller must not draw it.
bool Decode(IWICImagingFactory& factory, const char* path, Decoded& picture) {
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICFormatConverter> converter;
  if (FAILED(factory.CreateDecoderFromFilename(Wide(path).c_str(), nullptr, GENERIC_READ,
                                               WICDecodeMetadataCacheOnDemand, &decoder)) ||
      FAILED(decoder->GetFrame(0, &frame)) || FAILED(factory.CreateFormatConverter(&converter)) ||
      FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR,
                                   WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom)) ||
      FAILED(converter->GetSize(&picture.Width, &picture.Height))) {
    return false;
  }
  // The product is widened to size_t before the multiplications. Rows are Width * 4 bytes with no
  // padding, which the drawing loop in main relies on when it finds a pixel.
  picture.Pixels.resize(static_cast<size_t>(picture.Width) * 4 * picture.Height);
  return SUCCEEDED(converter->CopyPixels(
      nullptr, picture.Width * 4, static_cast<UINT>(picture.Pixels.size()), picture.Pixels.data()));
}

void Put(std::FILE* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) return 2;
  const int count = argc - 4;
  const int screenW = std::atoi(argv[2]), screenH = std::atoi(argv[3]);
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  int status = 1;
  {
    ComPtr<IWICImagingFactory> factory;
    Decoded pictures[2];
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&factory))) &&
        Decode(*factory.Get(), argv[4], pictures[0]) &&
        (count == 1 || Decode(*factory.Get(), argv[5], pictures[1]))) {
      const int width = 2 * screenW, height = screenH;
      const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
      std::vector<uint8_t> canvas(static_cast<size_t>(stride) * height, 0);
      // Each picture's part of the canvas: a half, or the whole for one picture.
      const int partW = width / count;
      for (int s = 0; s < count; ++s) {
        const Decoded& p = pictures[s];
        const int left = (partW - static_cast<int>(p.Width)) / 2;
        const int top = (screenH - static_cast<int>(p.Height)) / 2;
        for (int y = std::max(0, top); y < std::min(screenH, top + static_cast<int>(p.Height));
             ++y) {
          for (int x = std::max(0, left); x < std::min(partW, left + static_cast<int>(p.Width));
               ++x) {
            const uint8_t* from =
                p.Pixels.data() + (static_cast<size_t>(y - top) * p.Width + (x - left)) * 4;
            uint8_t* to = canvas.data() + static_cast<size_t>(height - 1 - y) * stride +
                          static_cast<size_t>(s * partW + x) * 3;
            to[0] = from[0], to[1] = from[1], to[2] = from[2];
          }
        }
      }
      std::FILE* out = std::fopen(argv[1], "wb");
      if (out != nullptr) {
        std::fputc('B', out);
        std::fputc('M', out);
        Put(out, 54 + stride * static_cast<uint32_t>(height), 4);
        Put(out, 0, 4);
        Put(out, 54, 4);
        Put(out, 40, 4);
        Put(out, static_cast<uint32_t>(width), 4);
        Put(out, static_cast<uint32_t>(height), 4);
        Put(out, 1, 2);
        Put(out, 24, 2);
        for (int i = 0; i < 6; ++i) Put(out, 0, 4);
        std::fwrite(canvas.data(), 1, canvas.size(), out);
        status = std::fclose(out) == 0 ? 0 : 1;
      }
    }
  }
  CoUninitialize();
  return status;
}
