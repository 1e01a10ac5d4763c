// Picture sizes read from the files' own headers agree with the sizes of the
// platform's decoder, and only kinds without such a reading open a decoder.
#include <gtest/gtest.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <string>
#include <vector>

#include "PictureBytes.h"
#include "PictureSize.h"
#include "TestSupport.h"
#include "WinHandles.h"

namespace {

std::string Le(uint32_t value, int bytes) {
  std::string text;
  for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> (8 * i));
  return text;
}

std::vector<int32_t> Pixels(int32_t width, int32_t height) {
  return kt::DistinctImage(width, height).Pixels;
}

kt::SampleAt Grey() {
  return [](int32_t x, int32_t y) {
    return std::vector<uint32_t>(3, static_cast<uint32_t>(x * 9 + y * 5) & 255);
  };
}

// A bitmap of 24 bits written with the rows top-down: a negative height.
std::string TopDownBmp(int32_t width, int32_t height) {
  const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
  const uint32_t bytes = stride * static_cast<uint32_t>(height);
  return "BM" + Le(54 + bytes, 4) + Le(0, 4) + Le(54, 4) + Le(40, 4) +
         Le(static_cast<uint32_t>(width), 4) + Le(static_cast<uint32_t>(-height), 4) + Le(1, 2) +
         Le(24, 2) + Le(0, 4) + Le(bytes, 4) + Le(2835, 4) + Le(2835, 4) + Le(0, 4) + Le(0, 4) +
         std::string(bytes, '\x40');
}

// The JPEG with large segments of an application's own (previews, colour
// profiles) at at, so that its frame header lies far beyond the first read.
std::string WithLargeSegments(const std::string& jpeg, int segments, size_t at = 2) {
  std::string out = jpeg.substr(0, at);
  for (int i = 0; i < segments; ++i) {
    out += std::string("\xFF\xE2\xFF\xF0", 4) + std::string(0xFFF0 - 2, 'p');
  }
  return out + jpeg.substr(at);
}

// Where the segment after a JPEG's first one begins.
size_t AfterFirstSegment(const std::string& jpeg) {
  return 4 + (static_cast<uint8_t>(jpeg[4]) << 8 | static_cast<uint8_t>(jpeg[5]));
}

// frame 0's size as the platform's decoder gives it.
PictureSize DecoderFrameSize(const std::wstring& path) {
  Microsoft::WRL::ComPtr<IWICImagingFactory> factory;
  Microsoft::WRL::ComPtr<IWICBitmapDecoder> decoder;
  Microsoft::WRL::ComPtr<IWICBitmapFrameDecode> frame;
  UINT w = 0, h = 0;
  EXPECT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                            IID_PPV_ARGS(&factory)));
  EXPECT_HRESULT_SUCCEEDED(OpenDecoderFromFile(*factory.Get(), path, &decoder));
  if (decoder) {
    EXPECT_HRESULT_SUCCEEDED(decoder->GetFrame(0, &frame));
  }
  if (frame) {
    EXPECT_HRESULT_SUCCEEDED(frame->GetSize(&w, &h));
  }
  return {static_cast<int32_t>(w), static_cast<int32_t>(h)};
}

// The platform's opener, counting the decoders it opens.
DecoderOpener Counting(int& opened) {
  return [&opened](IWICImagingFactory& factory, const std::wstring& path,
                   IWICBitmapDecoder** decoder) {
    ++opened;
    return OpenDecoderFromFile(factory, path, decoder);
  };
}

}  // namespace

TEST(PictureSize, HeadersAgreeWithTheDecoder) {
  const ComScope com;
  const kt::TempDir folder;
  const std::string jpeg = kt::JpegFile(48, 32, Pixels(48, 32));
  const std::string turned = kt::WithExifOrientation(jpeg, "II", 6);
  const struct {
    const char* name;
    std::string bytes;
    bool turned;   // a quarter turn of Exif: shown with the decoder's sides swapped
    bool decoder;  // a kind whose size only the decoder tells
  } cases[] = {
      {"a.jpg", jpeg, false, false},
      {"portrait.jpg", kt::JpegFile(30, 50, Pixels(30, 50)), false, false},
      {"turned.jpg", turned, true, false},
      {"turned-mm.jpg", kt::WithExifOrientation(jpeg, "MM", 8), true, false},
      {"half-turned.jpg", kt::WithExifOrientation(jpeg, "II", 3), false, false},
      {"far-frame.jpg", WithLargeSegments(turned, 3, AfterFirstSegment(turned)), true, false},
      // The picture is turned by an Exif segment in the first 128 KiB alone.
      {"exif-after-a-preview.jpg", WithLargeSegments(turned, 1), true, false},
      {"exif-too-far.jpg", WithLargeSegments(turned, 3), false, false},
      {"bottom-up.bmp", "", false, false},
      {"top-down.bmp", TopDownBmp(7, 11), false, false},
      {"alpha.bmp",
       kt::BmpWithAlpha(9, 5,
                        [](int32_t, int32_t) {
                          return std::vector<uint32_t>{1, 2, 3, 255};
                        }),
       false, false},
      {"a.png",
       kt::PngFile(
           {17,
            23,
            8,
            2,
            false,
            [](int32_t x, int32_t) { return std::vector<uint32_t>(3, static_cast<uint32_t>(x)); },
            {}}),
       false, false},
      {"a.gif", kt::GifFile(21, 12, std::vector<uint32_t>(16, 0x123456), {{[](int32_t, int32_t) {
                              return uint8_t{3};
                            }}}),
       false, false},
      {"a.tif", kt::TiffFile(19, 6, {Grey()}), false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / c.name;
    if (c.bytes.empty()) {
      kt::WriteBmp24(path, kt::DistinctImage(640, 360));
    } else {
      kt::WriteFileBytes(path, c.bytes);
    }
    const std::wstring wide = kt::Widen(CP_ACP, path);
    PictureSize expected = DecoderFrameSize(wide);
    ASSERT_GT(expected.Width, 0);
    if (c.turned) std::swap(expected.Width, expected.Height);
    int opened = 0;
    EXPECT_EQ(ReadPictureSize(wide, Counting(opened)), expected);
    EXPECT_EQ(opened, c.decoder ? 1 : 0);
  }
}

// Files whose size no one can tell give none: the change passes them over.
TEST(PictureSize, NoneForWhatCannotBeRead) {
  const ComScope com;
  const kt::TempDir folder;
  const std::string jpeg = kt::JpegFile(8, 8, Pixels(8, 8));
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"notes.jpg", "these are notes, not a picture"},
      {"empty.bmp", ""},
      {"cut.jpg", jpeg.substr(0, 4)},
      {"cut-in-a-segment.jpg", WithLargeSegments(jpeg, 2).substr(0, 70000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kt::WriteFileBytes(folder / c.name, c.bytes);
    EXPECT_FALSE(ReadPictureSize(kt::Widen(CP_ACP, folder / c.name)).has_value());
  }
  EXPECT_FALSE(ReadPictureSize(kt::Widen(CP_ACP, folder / "missing.jpg")).has_value());
  kt::MakeDir(folder / "folder.jpg");
  EXPECT_FALSE(ReadPictureSize(kt::Widen(CP_ACP, folder / "folder.jpg")).has_value());
}
