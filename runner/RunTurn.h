// Runs of kivoshow take turns: they share the temporary files and the desktop.
#pragma once

#include <windows.h>

#include "WinHandles.h"

// Holds the session's kivoshow turn from construction to destruction.
class RunTurn {
 public:
  // Waits for the run before this one to end. A run that ended without giving the
  // turn back gives it up all the same. Throws KivoError after timeoutMs.
  explicit RunTurn(DWORD timeoutMs);
  ~RunTurn();
  RunTurn(const RunTurn&) = delete;
  RunTurn& operator=(const RunTurn&) = delete;

 private:
  UniqueHandle mutex_;
};
