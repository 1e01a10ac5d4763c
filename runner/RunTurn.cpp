// The turn of a kivoshow run: a mutex named in the session's namespace.
#include "RunTurn.h"

#include "KivoError.h"
#include "kivoshow-rc.h"

namespace {

// Local: runs of other users' sessions have desktops and temporary folders of their own.
constexpr const wchar_t* kTurnName = L"Local\\Kivorama.kivoshow";

}  // namespace

RunTurn::RunTurn(DWORD timeoutMs) : mutex_(CreateMutexW(nullptr, FALSE, kTurnName)) {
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
