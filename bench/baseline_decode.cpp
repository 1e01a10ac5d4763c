// The straightforward way to make a picture the wallpaper, for comparison: decode
// with WIC to 32-bit BGR into one buffer, write the 24-bit bitmap from it, then
// the same apply steps as kivoshow (desktop values, 200 ms pause, reload).
// Usage: baseline_decode PICTURE OUTPUT.BMP
#include <objbase.h>
#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

// A length of -1 makes the conversion count the terminating NUL, so the string holds one character
// more than the text. Callers pass it on through c_str(), where the extra NUL has no effect.
std::wstring Wide(const char* text) {
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n);
  return wide;
}

// The size of a REG_SZ value is given in bytes with its NUL, hence size() + 1: the text "0" is
// stored as 2 bytes.
void SetDesktopText(HKEY key, const char* name, const std::string& text) {
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(text.size() + 1));
}

// The registry values go in first because the system reads the tile and style values when it is
// told to set the wallpaper. If the key cannot be opened, the picture is still applied, with the
// layout already stored.
void ApplyWallpaper(std::string path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\desktop", 0, KEY_SET_VALUE, &key) ==
      ERROR_SUCCESS) {
    SetDesktopText(key, "Wallpaper", path);
    SetDesktopText(key, "TileWallpaper", "0");
    SetDesktopText(key, "WallpaperStyle", "0");
    RegCloseKey(key);
  }
  Sleep(200);
  SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, path.data(), SPIF_SENDWININICHANGE);
}

// Writes the low bytes of value, least significant first, as the bitmap headers require: 54 in 4
// bytes becomes 36 00 00 00 in hex.
void Put(std::FILE* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  int status = 1;
  {
    // The inner block makes these pointers release their COM objects before CoUninitialize runs.
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    UINT w = 0, h = 0;
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&factory))) &&
        SUCCEEDED(factory->CreateDecoderFromFilename(Wide(argv[1]).c_str(), nullptr, GENERIC_READ,
                                                     WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) &&
        SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR,
                                        WICBitmapDitherTypeNone, nullptr, 0.0,
                                        WICBitmapPaletteTypeCustom)) &&
        SUCCEEDED(converter->GetSize(&w, &h))) {
      std::vector<uint8_t> pixels(static_cast<size_t>(w) * 4 * h);
      if (SUCCEEDED(converter->CopyPixels(nullptr, w * 4, static_cast<UINT>(pixels.size()),
                                          pixels.data()))) {
        // Bitmap rows are padded to a multiple of 4 bytes: w = 5 gives 15 bytes of colour and a
        // stride of 18 / 4 * 4 = 16.
        const uint32_t stride = (w * 3 + 3) / 4 * 4;
        std::FILE* out = std::fopen(argv[2], "wb");
        if (out != nullptr) {
          std::fputc('B', out);
          std::fputc('M', out);
          Put(out, 54 + stride * h, 4);
          Put(out, 0, 4);
          Put(out, 54, 4);
          Put(out, 40, 4);
          Put(out, w, 4);
          Put(out, h, 4);
          Put(out, 1, 2);
          Put(out, 24, 2);
          for (int i = 0; i < 6; ++i) Put(out, 0, 4);
          std::vector<uint8_t> row(stride, 0);
          // A positive height in the header means that the bottom row is stored first. Testing
          // before decrementing lets the unsigned y reach 0 without wrapping.
          for (UINT y = h; y-- > 0;) {
            const uint8_t* source = pixels.data() + static_cast<size_t>(y) * w * 4;
            for (UINT x = 0; x < w; ++x) {
              row[3 * x] = source[4 * x];
              row[3 * x + 1] = source[4 * x + 1];
              row[3 * x + 2] = source[4 * x + 2];
            }
            std::fwrite(row.data(), 1, stride, out);
          }
          // Closing flushes the buffered bytes, so it must come before the system is told to load
          // the file.
          status = std::fclose(out) == 0 ? 0 : 1;
          if (status == 0) ApplyWallpaper(argv[2]);
        }
      }
    }
  }
  CoUninitialize();
  return status;
}
