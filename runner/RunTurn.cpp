// The turn of a kivoshow run: a mutex named for the user in every session.
#include "RunTurn.h"

#include "KivoError.h"
#include "TurnNames.h"
#include "kivoshow-rc.h"

namespace {

// The user's turn, or the session's when the user's name cannot be opened: made
// by a program of higher integrity, or by another user whose rights leave this
// one out. Runs of the session then still take turns.
UniqueHandle OpenTurn() {
  const std::wstring user = UserTurnName();
  if (!user.empty()) {
    if (UniqueHandle mutex{CreateMutexW(nullptr, FALSE, user.c_str())}) return mutex;
  }
  return UniqueHandle(CreateMutexW(nullptr, FALSE, kSessionTurnName));
}

}  // namespace

RunTurn::RunTurn(DWORD timeoutMs) : mutex_(OpenTurn()) {
  if (!mutex_) throw KivoError(IDS_NOTURN, {}, GetLastError());
  switch (WaitForSingleObject(mutex_.get(), timeoutMs)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:  // the run before ended without releasing it: the turn is ours
      return;
    case WAIT_TIMEOUT:
      throw KivoError(IDS_BUSY);
    default:
      throw KivoError(IDS_NOTURN, {}, GetLastError());
  }
}

RunTurn::~RunTurn() {
  ReleaseMutex(mutex_.get());
}
