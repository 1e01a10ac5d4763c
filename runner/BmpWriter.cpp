// Writes 24-bit bottom-up BMP files in bands, rendering each band from its copies.
#include "BmpWriter.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "KivoError.h"
#include "Picture.h"
#include "WinHandles.h"
#include "kivoshow-rc.h"

namespace {

// Rows are rendered and written this many bytes at a time.
constexpr uint32_t kBandBytes = 4u << 20;

// A file being written: removed again unless the whole bitmap reached it.
class OutputFile {
 public:
  explicit OutputFile(const std::string& path)
      : path_(path),
        file_(AdoptFile(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr))) {
    if (!file_) Fail();
  }
  ~OutputFile() {
    if (!committed_) {
      file_.reset();
      DeleteFileA(path_.c_str());
    }
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(const uint8_t* data, uint32_t size) {
    DWORD written = 0;
    if (!WriteFile(file_.get(), data, size, &written, nullptr) || written != size) Fail();
  }
  void Commit() {
    if (!CloseHandle(file_.release())) Fail();
    committed_ = true;
  }

 private:
  [[noreturn]] void Fail() const {
    const DWORD code = GetLastError();
    throw KivoError(IDS_WRITEFAILED, path_, code == ERROR_SUCCESS ? ERROR_WRITE_FAULT : code);
  }

  std::string path_;
  UniqueFile file_;
  bool committed_ = false;
};

bool CoversCanvas(const PixelCopy& copy, int32_t width, int32_t height) {
  return copy.DestX == 0 && copy.DestY == 0 && copy.Source.Width == width &&
         copy.Source.Height == height;
}

}  // namespace

void WriteBitmapFile(const std::string& path, int32_t width, int32_t height, int32_t backColour,
                     const std::vector<PlacedCopy>& copies) {
  const std::optional<BmpLayout> layout = PlanBmp(width, height);
  if (!layout) {
    throw KivoError(IDS_TOOLARGE, std::to_string(width) + " x " + std::to_string(height));
  }
  const uint32_t stride = layout->RowStride;
  const int32_t bandRows = static_cast<int32_t>(
      std::clamp<uint32_t>(kBandBytes / stride, 1, static_cast<uint32_t>(height)));
  // Zero-filled once, so the row padding stays zero.
  std::vector<uint8_t> band(static_cast<size_t>(bandRows) * stride);
  std::vector<uint8_t> backRow(static_cast<size_t>(width) * 3);
  for (size_t i = 0; i < backRow.size(); i += 3) {
    backRow[i] = static_cast<uint8_t>(backColour >> 16);
    backRow[i + 1] = static_cast<uint8_t>(backColour >> 8);
    backRow[i + 2] = static_cast<uint8_t>(backColour);
  }
  const bool covered = std::any_of(copies.begin(), copies.end(), [&](const PlacedCopy& c) {
    return CoversCanvas(c.Copy, width, height);
  });

  OutputFile file(path);
  const auto headers = BmpHeaders(width, height, *layout);
  file.Write(headers.data(), static_cast<uint32_t>(headers.size()));
  // The file runs bottom-up: band row i holds canvas row bottom - 1 - i.
  for (int32_t bottom = height; bottom > 0;) {
    const int32_t top = std::max(0, bottom - bandRows);
    const int32_t rows = bottom - top;
    if (!covered) {
      for (int32_t i = 0; i < rows; ++i) {
        std::memcpy(band.data() + static_cast<size_t>(i) * stride, backRow.data(), backRow.size());
      }
    }
    for (const PlacedCopy& placed : copies) {
      const std::optional<PixelCopy> part = CopyInBand(placed.Copy, top, rows);
      if (!part) continue;
      for (int32_t y = part->DestY; y < part->DestY + part->Source.Height; ++y) {
        uint8_t* dest = band.data() + static_cast<size_t>(bottom - 1 - y) * stride +
                        static_cast<size_t>(part->DestX) * 3;
        placed.Source->CopyRow(part->Source.X, part->Source.Y + (y - part->DestY),
                               part->Source.Width, dest);
      }
    }
    file.Write(band.data(), static_cast<uint32_t>(rows) * stride);
    bottom = top;
  }
  file.Commit();
}
