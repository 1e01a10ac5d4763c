// Files and folders through the wide interfaces.
#include "WideSupport.h"

#include <stdexcept>

#include "WinHandles.h"

namespace kt {

namespace {

// The path goes into the message as UTF-8, because what() holds narrow text and the ANSI code page
// may lack its characters.
[[noreturn]] void DieW(const std::string& what, const std::wstring& path) {
  throw std::runtime_error(what + " " + Narrow(CP_UTF8, path) + " failed with " +
                           std::to_string(GetLastError()));
}

}  // namespace

void MakeDirW(const std::wstring& path) {
  if (!CreateDirectoryW(path.c_str(), nullptr)) DieW("CreateDirectoryW", path);
}

void WriteFileBytesW(const std::wstring& path, const std::string& bytes) {
  // CREATE_ALWAYS empties an existing file, and share mode 0 keeps others from opening it until
  // the handle closes.
  const UniqueFile file(AdoptFile(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr,
                                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)));
  if (!file) DieW("CreateFileW", path);
  DWORD written = 0;
  const BOOL ok =
      WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  if (!ok || written != bytes.size()) DieW("WriteFile", path);
}

std::string ReadFileBytesW(const std::wstring& path) {
  const UniqueFile file(AdoptFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                              OPEN_EXISTING, 0, nullptr)));
  if (!file) DieW("CreateFileW", path);
  // One read must fill this buffer, so a short read counts as a failure below; an empty file gives
  // an empty string.
  std::string bytes(GetFileSize(file.get(), nullptr), '\0');
  DWORD read = 0;
  const BOOL ok =
      ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  if (!ok || read != bytes.size()) DieW("ReadFile", path);
  return bytes;
}

bool PathExistsW(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring ShortPathW(const std::wstring& path) {
  std::wstring shortPath(32768, L'\0');
  const DWORD n =
      GetShortPathNameW(path.c_str(), shortPath.data(), static_cast<DWORD>(shortPath.size()));
  // On success n excludes the terminating null; when the buffer is too small it is the size
  // needed, null included, hence the >= test.
  if (n == 0 || n >= shortPath.size()) DieW("GetShortPathNameW", path);
  shortPath.resize(n);
  return shortPath;
}

std::wstring InstallProgramW(const char* variable, const std::wstring& folder) {
  const std::wstring source = Widen(CP_ACP, BuiltProgram(variable));
  // The substring keeps its leading backslash, so folder comes without one: "D:\t" and
  // "C:\b\x.exe" give "D:\t\x.exe".
  const std::wstring target = folder + source.substr(source.rfind(L'\\'));
  // FALSE lets the copy replace a file already there.
  if (!CopyFileW(source.c_str(), target.c_str(), FALSE)) DieW("CopyFileW", target);
  return target;
}

}  // namespace kt
