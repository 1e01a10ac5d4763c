// The dialog's runs of kivoshow: started beside this program, and waited for
// while the dialog goes on answering, one at a time and none beyond the dialog.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

// kivoshow.exe beside the running program, by its full wide path.
std::wstring KivoshowPath();

// How a run's wait ended.
enum class RunEnd {
  NotStarted,  // kivoshow could not be started; the error box has been shown
  Exited,      // kivoshow ended within the wait, with ExitCode
  TimedOut,    // the wait ran out while kivoshow still ran; that has been said
  WaitFailed,  // the system could not wait for it or tell its exit code
  Closed,      // OK or Cancel ended the dialog first (or the program is quitting)
};

struct RunResult {
  RunEnd End;
  DWORD ExitCode;  // when End is Exited
};

// The reentrancy rules in one place. While a run is waited for, the dialog's
// messages are dispatched from inside Run, so a button may be pressed again:
// a caller asks Waiting() first and does nothing while it holds. OK and Cancel
// call CloseDialog() as they end the dialog, which ends the wait at once and
// leaves every further message to the loop that owns the dialog; a caller
// answers nothing for a run that ends Closed. While it waits, the buttons that
// start a run are greyed (the focus moved off them first) and the pointer over
// the dialog is the app-starting one: the dialog works, and still answers.
class KivoshowRun {
 public:
  // runButtons: the ids of the dialog's buttons that start a run.
  explicit KivoshowRun(std::vector<int> runButtons) : runButtons_(std::move(runButtons)) {}

  bool Waiting() const noexcept { return waiting_; }
  void CloseDialog() noexcept { closed_ = true; }

  // Starts kivoshow with the argument text (empty for none), in its own folder,
  // and waits for it, dispatching the dialog's messages, at least as long as
  // kivoshow waits for its turn and the change then takes.
  RunResult Run(HWND dialog, const std::wstring& arguments);

  // Answers the dialog's WM_SETCURSOR while a run is waited for: the app-starting
  // pointer over its client area. True when it set the pointer.
  bool SetWaitCursor(LPARAM hitTest) const;

 private:
  RunResult Wait(HWND dialog, HANDLE process) const;
  // Greys the run buttons, or gives back the state each had before.
  void GreyRunButtons(HWND dialog);
  void RestoreRunButtons(HWND dialog) const;

  std::vector<int> runButtons_;
  std::vector<bool> wereEnabled_;
  bool waiting_ = false;
  bool closed_ = false;
};
