// Entry of kivoshow: a windowless program whose failures end in the error box.
#include <windows.h>

#include <exception>
#include <new>

#include "AnsiText.h"
#include "ErrorText.h"
#include "KivoError.h"
#include "RunTurn.h"
#include "RunnerExit.h"
#include "WinHandles.h"
#include "kivoshow-rc.h"
#include "mdlMain.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const ComScope com;
  try {
    // The turn ends before any box is shown, so a box left open holds up no other run.
    const RunTurn turn(kRunnerTurnTimeoutMs);
    return static_cast<int>(Main());
  } catch (const KivoError& error) {
    ShowBox(nullptr, BoxKind::Error, ErrorMessage(error).c_str());
  } catch (const std::bad_alloc&) {
    ShowBox(nullptr, BoxKind::Error, LoadText(instance, IDS_NOMEMORY).c_str());
  } catch (const std::exception& error) {
    ShowBox(nullptr, BoxKind::Error, ErrorMessage(KivoError(IDS_UNEXPECTED, error.what())).c_str());
  }
  return static_cast<int>(kRunnerError);
}
