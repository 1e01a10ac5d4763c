// Enabling and greying the dialog's controls without losing the focus.
#include "DialogControls.h"

#include <algorithm>

void MoveFocusOff(HWND dialog, std::span<const int> ids) {
  // Each move passes one control, so one more move than there are controls ends it.
  for (size_t moves = 0; moves <= ids.size(); ++moves) {
    const int focused = GetDlgCtrlID(GetFocus());
    if (std::find(ids.begin(), ids.end(), focused) == ids.end()) return;
    SendMessageW(dialog, WM_NEXTDLGCTL, 0, FALSE);
  }
}

void EnableControl(HWND dialog, int id, bool enable) {
  if (!enable) MoveFocusOff(dialog, std::span<const int>(&id, 1));
  EnableWindow(GetDlgItem(dialog, id), enable);
}
