// Drives kivoconf's dialog from another process as a user would: finds the
// window, reads its controls, types, picks, clicks and answers message boxes.
#pragma once

#include <windows.h>
// After windows.h, which it needs:
#include <commctrl.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TestSupport.h"

namespace ui {

// UTF-16 from the UTF-8 of the test sources, and ANSI texts both ways.
std::wstring W(std::string_view utf8);
std::string Ansi(std::wstring_view text);
std::wstring FromAnsi(std::string_view text);

using kt::WaitFor;  // the dialog tests wait as the others do

// Texts and states of a window of any process.
std::wstring TextOf(HWND window);  // WM_GETTEXT
std::string AnsiTextOf(HWND window);
std::wstring ClassOf(HWND window);
RECT PlaceIn(HWND window, HWND parent);  // the window's rectangle in parent's client coordinates
HWND FocusOf(HWND window);               // the focus of the window's thread
void Click(HWND button);                 // posted BM_CLICK
void PressKey(HWND window, UINT key);    // posted WM_KEYDOWN and WM_KEYUP
void PressAccessKey(HWND window, wchar_t letter);  // Alt+letter, as the dialog manager sees it

using kt::FindTopWindowWhere;
// A top-level window of pid with this title, owned by owner when owner is given.
HWND FindTopWindow(DWORD pid, std::wstring_view title, HWND owner = nullptr);
HWND WaitForTopWindow(DWORD pid, std::wstring_view title, HWND owner = nullptr);

// A message box on screen: its text, and its OK button pressed.
struct MessageBoxSeen {
  std::wstring Text;
  bool HasIcon = false;  // an icon beside the text
  bool Modal = false;    // its owner took no input while it was up
};
MessageBoxSeen AnswerMessageBox(HWND box);

// kivoconf.exe, copied into a folder of its own and started there, so that
// its settings file is that folder's "KIVO.INI".
class ConfigDialog {
 public:
  explicit ConfigDialog(const std::string& folder, const kt::Environment& env = {});
  // A copy of kivoconf that is already in its folder, such as one that runs: a
  // second dialog beside the first.
  struct Installed {
    std::string Exe;
  };
  explicit ConfigDialog(Installed program, const kt::Environment& env = {});
  ConfigDialog(const ConfigDialog&) = delete;
  ConfigDialog& operator=(const ConfigDialog&) = delete;

  HWND Window() const { return window_; }
  Installed Program() const { return {exe_}; }
  DWORD ProcessId() const { return process_->Id(); }
  HANDLE ProcessHandle() const { return process_->Handle(); }
  HWND Control(int id) const;
  std::wstring Text(int id) const { return TextOf(Control(id)); }
  std::string AnsiText(int id) const { return AnsiTextOf(Control(id)); }
  bool Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }
  int Check(int id) const;
  int Selection(int id) const;  // CB_ERR when nothing is selected
  std::vector<std::pair<std::wstring, LPARAM>> Entries(int id) const;
  RECT Place(int id) const { return PlaceIn(Control(id), window_); }
  int FocusId() const;

  // Replaces the box's text by typing it, and waits until the box shows it.
  void Type(int id, const std::wstring& text);
  // Selects an entry and notifies the dialog as a pick with the mouse does.
  void Pick(int id, int index);
  void Click(int id) const { ui::Click(Control(id)); }
  // Clicks a check box and waits for its value to change.
  void ClickCheck(int id);
  // Enter or Esc, pressed where the focus is.
  void PressKey(UINT key) const;

  // Answers the message box titled title that the dialog shows next.
  MessageBoxSeen ExpectMessageBox(std::wstring_view title);
  // Processes the dialog's pending work: a sent message is answered once the
  // handler of a click before it has returned.
  void Settle() const;
  // The exit code once the program has ended, or nothing while it runs.
  std::optional<DWORD> WaitForExit(DWORD timeoutMs = 15000) { return process_->Wait(timeoutMs); }
  bool IsOpen() const { return IsWindow(window_) != FALSE; }

 private:
  std::string exe_;
  std::optional<kt::Process> process_;
  HWND window_ = nullptr;
};

// The folder picker that a window of another process opened: Windows' file
// dialog, picking folders.
class FolderPicker {
 public:
  explicit FolderPicker(HWND owner);  // waits for it to appear
  HWND Window() const { return window_; }
  std::wstring Title() const;
  HWND NameBox() const;
  void TypeName(const std::wstring& text) const;  // into its name box
  void Open() const;
  void Cancel() const;
  void PressEscape() const;
  bool IsOpen() const { return IsWindow(window_) != FALSE; }

 private:
  HWND window_ = nullptr;
};

// The shell's folder browser that a thread of process opened.
class FolderBrowser {
 public:
  explicit FolderBrowser(HANDLE process);  // waits for it to appear
  HWND Tree() const;
  // The tree's items below parent (null: the top level) and their texts.
  std::vector<HTREEITEM> Children(HTREEITEM parent) const;
  std::wstring ItemText(HTREEITEM item) const;
  HTREEITEM Find(HTREEITEM parent, std::wstring_view text) const;  // null when absent
  void Select(HTREEITEM item) const;                               // as a click on the item does
  bool CanConfirm() const;                                         // its OK button is enabled
  void Cancel() const;
  bool IsOpen() const { return IsWindow(window_) != FALSE; }

 private:
  HANDLE process_;
  HWND window_ = nullptr;
};

// The text of the tooltip that a control of another process shows.
std::wstring ToolTipOf(HWND control);

// The settings file beside a program, and one section of it as "key=value" lines.
std::string ConfigSection(const std::string& iniPath, const std::string& section);

}  // namespace ui
