// The claim on the settings dialog: a named block of memory in the session's
// namespace that holds the dialog's window handle.
#include "OneDialog.h"

#include <string>

#include "UserSid.h"

namespace {

// How long a later start waits for the first one's dialog to appear.
constexpr DWORD kWindowWaitMs = 10000;

// Local: one per session. The user's SID in the name: one per user too, when a
// second user's program runs on the same desktop.
std::wstring ClaimName() {
  std::wstring sid;
  if (FAILED(CurrentUserSid(sid))) sid = L"unknown";
  return L"Local\\Kivorama.kivoconf." + sid;
}

// The window handle as 64 bits, the same in a 32-bit and a 64-bit program.
LONG64* SharedWindow(void* view) {
  return static_cast<LONG64*>(view);
}

}  // namespace

OneDialog::OneDialog()
    : mapping_(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(LONG64),
                                  ClaimName().c_str())) {
  if (!mapping_) return;
  first_ = GetLastError() != ERROR_ALREADY_EXISTS;
  view_.reset(MapViewOfFile(mapping_.get(), FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(LONG64)));
}

void OneDialog::Publish(HWND dialog) noexcept {
  if (view_ == nullptr || !first_) return;
  InterlockedExchange64(SharedWindow(view_.get()),
                        static_cast<LONG64>(reinterpret_cast<ULONG_PTR>(dialog)));
}

bool OneDialog::BringOpenToFront() const noexcept {
  if (view_ == nullptr) return false;
  const DWORD start = GetTickCount();
  HWND dialog = nullptr;
  // The first start may still be loading its dialog.
  while ((dialog = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(
              InterlockedCompareExchange64(SharedWindow(view_.get()), 0, 0)))) == nullptr ||
         !IsWindow(dialog)) {
    if (GetTickCount() - start >= kWindowWaitMs) return false;
    Sleep(50);
  }
  if (IsIconic(dialog)) ShowWindow(dialog, SW_RESTORE);
  // A message box or the folder picker that the dialog shows stays in front of it.
  SetForegroundWindow(GetLastActivePopup(dialog));
  return true;
}
