// The dialog's runs of kivoshow: the start, and the wait that keeps the dialog answering.
#include "KivoshowRun.h"

#include <algorithm>
#include <stdexcept>

#include "ConfigRules.h"
#include "DialogControls.h"
#include "ErrorText.h"
#include "KivoError.h"
#include "ProcessStart.h"
#include "RunnerExit.h"
#include "SystemFolders.h"
#include "TaskXml.h"
#include "WinHandles.h"
#include "kivoconf-rc.h"

namespace {

// Starts kivoshow beside this program, in its folder; its process, or none when
// it could not be started, which is shown.
UniqueHandle StartKivoshow(HWND dialog, const std::wstring& arguments) {
  const std::wstring program = KivoshowPath();
  DWORD error = 0;
  UniqueHandle process = StartProcess(program, arguments, FolderOf(program).c_str(), error);
  if (!process) {
    const KivoError failure = KivoError::WithWideSubject(IDS_RUNFAILED, program, error);
    ShowBox(dialog, BoxKind::Error, ErrorMessage(failure).c_str());
  }
  return process;
}

// Asks the window under the pointer to set the pointer again, as a move of the
// mouse would: it changes at once when a wait starts or ends.
void RefreshCursor(HWND dialog) {
  POINT at{};
  if (!GetCursorPos(&at)) return;
  HWND under = WindowFromPoint(at);
  if (under == nullptr || (under != dialog && !IsChild(dialog, under))) return;
  const LRESULT hit = SendMessageW(under, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
  SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
               MAKELPARAM(static_cast<WORD>(hit), WM_MOUSEMOVE));
}

}  // namespace

std::wstring KivoshowPath() {
  const std::wstring own = ProgramPath();
  if (own.empty()) throw std::runtime_error("GetModuleFileNameW");
  return SiblingPath(own, L"kivoshow.exe");
}

RunResult KivoshowRun::Run(HWND dialog, const std::wstring& arguments) {
  const UniqueHandle process = StartKivoshow(dialog, arguments);
  if (!process) return {RunEnd::NotStarted, 0};
  waiting_ = true;
  GreyRunButtons(dialog);
  RefreshCursor(dialog);
  const RunResult result = Wait(dialog, process.get());
  waiting_ = false;
  // A dialog that OK or Cancel has ended is left as it is.
  if (result.End == RunEnd::Closed) return result;
  RestoreRunButtons(dialog);
  RefreshCursor(dialog);
  if (result.End == RunEnd::TimedOut) {
    ShowBox(dialog, BoxKind::Notice,
            LoadText(GetModuleHandleW(nullptr), IDS_STILLCHANGING).c_str());
  }
  return result;
}

bool KivoshowRun::SetWaitCursor(LPARAM hitTest) const {
  if (!waiting_ || closed_ || LOWORD(hitTest) != HTCLIENT) return false;
  // IDC_APPSTARTING in its wide form: the headers give it only for the build's character set.
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32650)));
  return true;
}

void KivoshowRun::GreyRunButtons(HWND dialog) {
  wereEnabled_.clear();
  MoveFocusOff(dialog, runButtons_);
  for (const int id : runButtons_) {
    HWND button = GetDlgItem(dialog, id);
    wereEnabled_.push_back(IsWindowEnabled(button) != FALSE);
    EnableWindow(button, FALSE);
  }
}

void KivoshowRun::RestoreRunButtons(HWND dialog) const {
  for (size_t i = 0; i < runButtons_.size(); ++i) {
    EnableWindow(GetDlgItem(dialog, runButtons_[i]), wereEnabled_[i]);
  }
}

// The program keeps its one thread, so the dialog's messages are dispatched here
// while the process runs. Nothing here throws: the dialog procedure lets nothing out.
RunResult KivoshowRun::Wait(HWND dialog, HANDLE process) const {
  const DWORD start = GetTickCount();
  while (!closed_) {
    const DWORD waited = GetTickCount() - start;
    if (waited >= kKivoshowRunWaitMs) return {RunEnd::TimedOut, 0};
    // Input already in the queue wakes the wait too: the save before it may have
    // looked at the queue without taking what was there.
    const DWORD woken = MsgWaitForMultipleObjectsEx(1, &process, kKivoshowRunWaitMs - waited,
                                                    QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woken == WAIT_OBJECT_0) {
      DWORD code = 0;
      if (!GetExitCodeProcess(process, &code)) return {RunEnd::WaitFailed, 0};
      return {RunEnd::Exited, code};
    }
    if (woken != WAIT_OBJECT_0 + 1) return {RunEnd::WaitFailed, 0};
    MSG message{};
    // Once OK or Cancel has ended the dialog, the rest is left to the loop that owns it.
    while (!closed_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that owns it
        return {RunEnd::Closed, 0};
      }
      if (!IsDialogMessageW(dialog, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
  }
  return {RunEnd::Closed, 0};
}
