// The current user's SID, read from the process's token.
#include "UserSid.h"

// After windows.h, which they need.
#include <sddl.h>

#include <vector>

#include "WinHandles.h"

namespace {

HRESULT LastError() {
  return HRESULT_FROM_WIN32(GetLastError());
}

}  // namespace

HRESULT CurrentUserSid(std::wstring& sid) {
  HANDLE rawToken = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &rawToken)) return LastError();
  const UniqueHandle token(rawToken);
  DWORD size = 0;
  GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
  if (size == 0) return LastError();
  // TOKEN_USER holds pointers, so the buffer keeps their alignment.
  std::vector<void*> buffer((size + sizeof(void*) - 1) / sizeof(void*));
  if (!GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size)) return LastError();
  wchar_t* rawText = nullptr;
  if (!ConvertSidToStringSidW(static_cast<TOKEN_USER*>(static_cast<void*>(buffer.data()))->User.Sid,
                              &rawText)) {
    return LastError();
  }
  const UniqueLocal<wchar_t> text(rawText);
  sid = text.get();
  return S_OK;
}
