// The local application data folder of a test's own.
#include "AppDataSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace kt {

namespace {

constexpr const wchar_t* kShellFolders =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
constexpr const wchar_t* kLocalAppData = L"Local AppData";

std::optional<std::wstring> ReadShellFolder() {
  std::vector<wchar_t> buffer(1024);
  DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_CURRENT_USER, kShellFolders, kLocalAppData,
                   RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND | RRF_RT_REG_SZ, nullptr, buffer.data(),
                   &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(buffer.data());
}

void WriteShellFolder(const std::optional<std::wstring>& value) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kShellFolders, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    ADD_FAILURE() << "the shell folders' key cannot be opened";
    return;
  }
  if (value) {
    RegSetValueExW(key, kLocalAppData, 0, REG_EXPAND_SZ,
                   reinterpret_cast<const BYTE*>(value->c_str()),
                   static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t)));
  } else {
    RegDeleteValueW(key, kLocalAppData);
  }
  RegCloseKey(key);
}

}  // namespace

LocalAppDataGuard::LocalAppDataGuard() : saved_(ReadShellFolder()) {
  WriteShellFolder(Widen(CP_ACP, folder_.Path()));
}

LocalAppDataGuard::~LocalAppDataGuard() {
  WriteShellFolder(saved_);
}

}  // namespace kt
