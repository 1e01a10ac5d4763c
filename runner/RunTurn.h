// Runs of kivoshow take turns: they share the temporary files, the desktop and
// the history file.
#pragma once

#include <windows.h>

#include "WinHandles.h"

// Holds the user's kivoshow turn, one across sessions (the session's when the
// user's cannot be opened), from construction to destruction.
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
