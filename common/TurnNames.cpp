// The names of kivoshow's turn.
#include "TurnNames.h"

#include <windows.h>
// After windows.h, which they need.
#include <sddl.h>

#include <vector>

#include "WinHandles.h"

std::wstring UserTurnName() {
  HANDLE raw = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return {};
  const UniqueHandle token(raw);
  DWORD size = 0;
  GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);  // asks the size alone
  std::vector<unsigned char> user(size);
  wchar_t* text = nullptr;
  if (size == 0 || !GetTokenInformation(token.get(), TokenUser, user.data(), size, &size) ||
      !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &text)) {
    return {};
  }
  const UniqueLocal<wchar_t> sid(text);
  return std::wstring(L"Global\\Kivorama.kivoshow.") + sid.get();
}
