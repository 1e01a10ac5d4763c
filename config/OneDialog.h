// One settings dialog per user and session: a later start brings the open one
// to the front instead of opening a second, whose stale controls would undo the first.
#pragma once

#include <windows.h>

#include "WinHandles.h"

class OneDialog {
 public:
  // Claims the dialog for this process, unless another process of the user's
  // session holds it.
  OneDialog();
  OneDialog(const OneDialog&) = delete;
  OneDialog& operator=(const OneDialog&) = delete;

  // Whether this process may show the dialog: it claimed it, or the claim could
  // not be made at all (a dialog is then better than none).
  bool Claimed() const noexcept { return view_ == nullptr || first_; }
  // Tells later starts where the dialog is, once it is there.
  void Publish(HWND dialog) noexcept;
  // Brings the other process's dialog to the front, restored if minimised, and
  // in front of it the box it may show. False when no dialog came within the wait.
  bool BringOpenToFront() const noexcept;

 private:
  struct ViewUnmapper {
    void operator()(void* view) const noexcept { UnmapViewOfFile(view); }
  };
  UniqueHandle mapping_;
  std::unique_ptr<void, ViewUnmapper> view_;
  bool first_ = false;
};
