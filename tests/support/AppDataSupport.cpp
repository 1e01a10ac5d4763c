// The user's shell folders of a test's own.
#include "AppDataSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace kt {

namespace {

// Redirects one of the user's shell folders for the lifetime of an object. The constructor reads
// the registry value into saved_ before writing the new one, and the destructor writes saved_
// back, or deletes the value if there was none.
constexpr const wchar_t* kShellFolders =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

std::optional<std::wstring> ReadShellFolder(const wchar_t* name) {
  std::vector<wchar_t> buffer(1024);
  DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
  // RRF_NOEXPAND leaves variables such as %USERPROFILE% as written, so that the stored text is put
  // back and not its expansion.
  if (RegGetValueW(HKEY_CURRENT_USER, kShellFolders, name,
                   RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND | RRF_RT_REG_SZ, nullptr, buffer.data(),
                   &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(buffer.data());
}

void WriteShellFolder(const wchar_t* name, const std::optional<std::wstring>& value) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kShellFolders, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    ADD_FAILURE() << "the shell folders' key cannot be opened";
    return;
  }
  if (value) {
    // The size is in bytes and includes the null: 5 characters give (5 + 1) * 2 = 12.
    RegSetValueExW(key, name, 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(value->c_str()),
                   static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t)));
  } else {
    RegDeleteValueW(key, name);
  }
  RegCloseKey(key);
}

}  // namespace

ShellFolderIs::ShellFolderIs(const wchar_t* value, const std::wstring& folder)
    : value_(value), saved_(ReadShellFolder(value)) {
  WriteShellFolder(value_, folder);
}

ShellFolderIs::~ShellFolderIs() {
  WriteShellFolder(value_, saved_);
}

}  // namespace kt
