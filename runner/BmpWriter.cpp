// Writes 24-bit bottom-up BMP files at their rows' offsets, into a file sized first.
#include "BmpWriter.h"

#include <windows.h>

#include "BandedStore.h"
#include "KivoError.h"
#include "OutputRules.h"
#include "WinHandles.h"
#include "kivoshow-rc.h"

namespace {

// Plans the layout, creates and sizes the file, lets a callback fill it through a band store, then
// flushes and commits. WriteBitmapFile is that sequence with WriteBitmap as the callback, whose
// sampled colours come out through a captured reference. Failures travel as exceptions, and
// OutputFile's destructor deletes the file unless Commit succeeded.
uint32_t AttributesToCreate(const std::string& path) {
  const DWORD existing = GetFileAttributesA(path.c_str());
  return CreationAttributes(
      existing == INVALID_FILE_ATTRIBUTES ? std::nullopt : std::optional<uint32_t>(existing));
}

// A file being written at offsets: removed again unless the whole bitmap reached it.
class OutputFile final : public ByteStore {
 public:
  explicit OutputFile(const std::string& path)
      : path_(path),
        file_(AdoptFile(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, AttributesToCreate(path), nullptr))) {
    // A throw here skips the destructor, so a file that could not be opened is not deleted.
    if (!file_) Fail();
  }
  ~OutputFile() {
    if (!committed_) {
      // The handle was opened without sharing, so it must be closed before the file can be
      // deleted.
      file_.reset();
      DeleteFileA(path_.c_str());
    }
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Sizing first claims the space before any pixel is read.
  void SetSize(uint32_t size) {
    LARGE_INTEGER end{};
    end.QuadPart = size;
    if (!SetFilePointerEx(file_.get(), end, nullptr, FILE_BEGIN) || !SetEndOfFile(file_.get())) {
      Fail();
    }
  }
  void WriteAt(uint32_t offset, const uint8_t* data, uint32_t size) override {
    // On a handle opened for synchronous use the write starts at the offset and completes.
    OVERLAPPED at{};
    at.Offset = offset;
    DWORD written = 0;
    if (!WriteFile(file_.get(), data, size, &written, &at) || written != size) Fail();
  }
  void ReadAt(uint32_t offset, uint8_t* data, uint32_t size) override {
    OVERLAPPED at{};
    at.Offset = offset;
    DWORD read = 0;
    if (!ReadFile(file_.get(), data, size, &read, &at) || read != size) Fail();
  }
  void Commit() {
    // The handle is released first, so the destructor does not close it again after a failed
    // close, yet still deletes the file.
    if (!CloseHandle(file_.release())) Fail();
    committed_ = true;
  }

 private:
  [[noreturn]] void Fail() const {
    // Read before another call can change it; a short transfer may set no code, and is then
    // reported as a write fault.
    const DWORD code = GetLastError();
    throw KivoError(IDS_WRITEFAILED, path_, code == ERROR_SUCCESS ? ERROR_WRITE_FAULT : code);
  }

  std::string path_;
  UniqueFile file_;
  bool committed_ = false;
};

}  // namespace

std::vector<int32_t> WriteBitmapFile(const std::string& path, const BitmapJob& job,
                                     const RowSource& picture) {
  std::vector<int32_t> readings;
  WriteBitmapParts(path, job.Width, job.Height, [&](ByteStore& file, const BmpLayout& layout) {
    readings = WriteBitmap(job, layout, picture, file);
  });
  return readings;
}

BmpLayout PlanBmpOrFail(int32_t width, int32_t height) {
  const std::optional<BmpLayout> layout = PlanBmp(width, height);
  if (!layout)
    throw KivoError(IDS_TOOLARGE, std::to_string(width) + " x " + std::to_string(height));
  return *layout;
}

void WriteBitmapParts(const std::string& path, int32_t width, int32_t height,
                      const std::function<void(ByteStore&, const BmpLayout&)>& write) {
  // Planned before the file is created: CREATE_ALWAYS would empty an existing file even for a
  // bitmap the format cannot hold.
  const BmpLayout layout = PlanBmpOrFail(width, height);
  OutputFile file(path);
  file.SetSize(layout.FileSize);
  BandedStore banded(file, layout);
  write(banded, layout);
  // Whatever the band store still holds must reach the file before Commit closes it.
  banded.Flush();
  file.Commit();
}
