// Files replaced whole, and files read whole.
#include "AtomicFile.h"

#include "WinHandles.h"

namespace {

// Each WriteFile call takes at most this much, so a file can fail part-way.
constexpr size_t kPieceBytes = 64 * 1024;

bool WriteAll(HANDLE file, std::string_view bytes, const PieceWriter& write) {
  for (size_t at = 0; at < bytes.size(); at += kPieceBytes) {
    if (!write(file, bytes.substr(at, kPieceBytes))) return false;
  }
  // On the disk before it takes the old file's name.
  return FlushFileBuffers(file) != FALSE;
}

}  // namespace

bool WritePiece(HANDLE file, std::string_view piece) {
  DWORD written = 0;
  return WriteFile(file, piece.data(), static_cast<DWORD>(piece.size()), &written, nullptr) &&
         written == piece.size();
}

bool ReplaceFileWhole(const std::wstring& path, std::string_view bytes, const PieceWriter& write) {
  // Windows replaces no read-only file; Wine would, so it is not asked to.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
  const std::wstring fresh = path + L".new";
  // A new file left by a write that never ended may be read-only: Windows then
  // refuses to create it again, and Wine would carry the attribute over to the
  // old file's name, refusing every later write. Whether there was one is not
  // examined. One that another writer holds stays its own: it is open sharing
  // nothing, so the create below fails.
  SetFileAttributesW(fresh.c_str(), FILE_ATTRIBUTE_NORMAL);
  bool written = false;
  {
    const UniqueFile file = AdoptFile(CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr,
                                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    written = WriteAll(file.get(), bytes, write);
  }
  if (written && MoveFileExW(fresh.c_str(), path.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  DeleteFileW(fresh.c_str());  // whether it goes is not examined: the old file is whole either way
  return false;
}

std::optional<std::string> ReadWholeFile(const std::wstring& path, size_t maxBytes) {
  const UniqueFile file =
      AdoptFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
      static_cast<uint64_t>(size.QuadPart) > maxBytes) {
    return std::nullopt;
  }
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!bytes.empty() &&
      (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
       read != bytes.size())) {
    return std::nullopt;
  }
  return bytes;
}
