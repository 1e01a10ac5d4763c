// Drives kivoconf's dialog from another process.
#include "DialogDriver.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "WinHandles.h"

namespace ui {

namespace {

// Messages to the dialog that need an answer go through here. A dialog that hangs makes the test
// throw after 15 seconds instead of blocking it for good. Windows copies text buffers between
// processes only for system messages such as WM_GETTEXT and CB_GETLBTEXT, so those may point at
// local memory; tree view and tooltip messages need RemoteMemory.
LRESULT SendChecked(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, 15000, &result)) {
    throw std::runtime_error("the dialog does not answer message " + std::to_string(message));
  }
  return static_cast<LRESULT>(result);
}

}  // namespace

std::wstring W(std::string_view utf8) {
  return kt::Widen(CP_UTF8, utf8);
}

// CP_ACP is the ANSI code page in force when the test runs, such as 932, so the same bytes can
// give other characters under another one.
std::wstring FromAnsi(std::string_view text) {
  return kt::Widen(CP_ACP, text);
}

std::string Ansi(std::wstring_view text) {
  return kt::Narrow(CP_ACP, text);
}

std::wstring TextOf(HWND window) {
  const auto length = static_cast<size_t>(SendChecked(window, WM_GETTEXTLENGTH, 0, 0));
  // WM_GETTEXT counts the terminator in the buffer size but not in its answer: a text of 5
  // characters needs room for 6 and is cut back to 5.
  std::wstring text(length + 1, L'\0');
  const auto copied = static_cast<size_t>(
      SendChecked(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
  text.resize(copied);
  return text;
}

// Sent with the A function, not through SendChecked, so that the text arrives converted to the
// ANSI code page. The fixed buffer holds at most 4095 bytes of text and the terminator.
std::string AnsiTextOf(HWND window) {
  std::string text(4096, '\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_NORMAL, 15000, &copied)) {
    throw std::runtime_error("the dialog does not answer WM_GETTEXT");
  }
  text.resize(copied);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

RECT PlaceIn(HWND window, HWND parent) {
  RECT place{};
  GetWindowRect(window, &place);
  // A null source window means screen coordinates. The RECT is passed as two points, its top left
  // and bottom right corners.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// GetFocus would see only the calling thread's own windows, so the other thread's state is
// queried. The size must be set before the call; if the call fails, the zeroed struct gives null.
HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

// Posted, not sent: a click whose handler opens a modal box would not be answered until the box
// closes. The click may not have been handled yet when this returns, so callers wait for its
// effect.
void Click(HWND button) {
  PostMessageW(button, BM_CLICK, 0, 0);
}

void PressKey(HWND window, UINT key) {
  PostMessageW(window, WM_KEYDOWN, key, 1);
  // The low word is the repeat count 1; bits 30 and 31 say that the key was down before and is now
  // released.
  PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

void PressAccessKey(HWND window, wchar_t letter) {
  // The dialog manager takes access keys from WM_SYSCHAR; bit 29 says Alt is down.
  PostMessageW(window, WM_SYSCHAR, letter, 0x20000001);
}

HWND FindTopWindow(DWORD pid, std::wstring_view title, HWND owner) {
  return FindTopWindowWhere([&](HWND window, DWORD process) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    // A null owner accepts any window of the process with this title. The title must match
    // exactly.
    return process == pid && title == text &&
           (owner == nullptr || GetWindow(window, GW_OWNER) == owner);
  });
}

HWND WaitForTopWindow(DWORD pid, std::wstring_view title, HWND owner) {
  HWND found = nullptr;
  // The result of the wait is not needed: after a timeout, found is still null from the last try,
  // and callers must check for it.
  WaitFor([&] { return (found = FindTopWindow(pid, title, owner)) != nullptr; });
  return found;
}

MessageBoxSeen AnswerMessageBox(HWND box) {
  MessageBoxSeen seen;
  seen.Text = TextOf(GetDlgItem(box, 0xFFFF));
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
    // The type bits of a static control are a number, not flags. SS_ICON is 3 and SS_CENTER is 1,
    // so the bits are masked and compared whole; a plain bit test would take centred text for an
    // icon.
    if (ClassOf(child) == L"Static" && (style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child)) {
      seen.HasIcon = true;
    }
  }
  HWND owner = GetWindow(box, GW_OWNER);
  // This must be read while the box is still up, because a modal box enables its owner again as it
  // closes.
  seen.Modal = owner != nullptr && !IsWindowEnabled(owner);
  kt::PressOk(box);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); })) << "the message box stays";
  return seen;
}

ConfigDialog::ConfigDialog(const std::string& folder, const kt::Environment& env)
    : ConfigDialog(Installed{kt::InstallProgram("KIVOCONF_EXE", folder)}, env) {}

ConfigDialog::ConfigDialog(Installed program, const kt::Environment& env)
    : exe_(std::move(program.Exe)) {
  process_.emplace(exe_, "", env);
  // The dialog is shown once it has loaded the settings.
  window_ = kt::WaitForProcessWindow(process_->Id(), "Kivorama");
  // The window can exist before it is shown, so its visibility is waited for separately.
  if (window_ == nullptr || !WaitFor([&] { return IsWindowVisible(window_) != FALSE; })) {
    throw std::runtime_error("kivoconf shows no dialog");
  }
  Settle();
}

HWND ConfigDialog::Control(int id) const {
  HWND control = GetDlgItem(window_, id);
  if (control == nullptr) throw std::runtime_error("no control " + std::to_string(id));
  return control;
}

int ConfigDialog::Check(int id) const {
  return static_cast<int>(SendChecked(Control(id), BM_GETCHECK, 0, 0));
}

int ConfigDialog::Selection(int id) const {
  return static_cast<int>(SendChecked(Control(id), CB_GETCURSEL, 0, 0));
}

std::vector<std::pair<std::wstring, LPARAM>> ConfigDialog::Entries(int id) const {
  HWND list = Control(id);
  std::vector<std::pair<std::wstring, LPARAM>> entries;
  const LRESULT count = SendChecked(list, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::wstring text(static_cast<size_t>(SendChecked(list, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
    const LRESULT length =
        SendChecked(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    entries.emplace_back(text, SendChecked(list, CB_GETITEMDATA, i, 0));
  }
  return entries;
}

int ConfigDialog::FocusId() const {
  HWND focus = FocusOf(window_);
  // Only a direct child of the dialog counts. Focus in a window nested deeper, in another
  // top-level window, or nowhere gives 0.
  return focus != nullptr && GetParent(focus) == window_ ? GetDlgCtrlID(focus) : 0;
}

void ConfigDialog::Type(int id, const std::wstring& text) {
  HWND box = Control(id);
  // With everything selected, the first typed character replaces the old text. An empty text has
  // no such character, so Backspace deletes the selection instead.
  SendChecked(box, EM_SETSEL, 0, -1);
  if (text.empty()) PostMessageW(box, WM_CHAR, VK_BACK, 1);
  for (wchar_t c : text) PostMessageW(box, WM_CHAR, c, 1);
  // The characters are only posted, so the box shows them later. A box that refuses or changes a
  // character never matches and ends in the exception.
  if (!WaitFor([&] { return TextOf(box) == text; })) throw std::runtime_error("typing fails");
}

void ConfigDialog::Pick(int id, int index) {
  HWND list = Control(id);
  SendChecked(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // CB_SETCURSEL does not notify the parent, so the notification is sent by hand. As it is sent,
  // the dialog's handler has run when Pick returns.
  SendChecked(window_, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

void ConfigDialog::ClickCheck(int id) {
  const int before = Check(id);
  Click(id);
  // A sent message can overtake a posted click, so Settle alone would prove nothing here. The
  // changed value shows that the click has begun, and Settle then waits for its handler to finish.
  if (!WaitFor([&] { return Check(id) != before; })) throw std::runtime_error("the click is lost");
  Settle();
}

void ConfigDialog::PressKey(UINT key) const {
  ui::PressKey(FocusOf(window_), key);
}

MessageBoxSeen ConfigDialog::ExpectMessageBox(std::wstring_view title) {
  HWND box = WaitForTopWindow(ProcessId(), title, window_);
  if (box == nullptr) throw std::runtime_error("no message box " + Ansi(title));
  MessageBoxSeen seen = AnswerMessageBox(box);
  Settle();
  return seen;
}

void ConfigDialog::Settle() const {
  // WM_NULL does nothing itself. The dialog's thread answers it only when it next looks for
  // messages, so not while a handler is busy.
  SendChecked(window_, WM_NULL, 0, 0);
}

namespace {

// Memory in another process, for messages that carry pointers.
class RemoteMemory {
 public:
  // The caller keeps ownership of the process handle, which must stay open until this object is
  // destroyed. Fresh pages from VirtualAllocEx are filled with zeros.
  RemoteMemory(HANDLE process, size_t size)
      : process_(process),
        address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
    if (address_ == nullptr) throw std::runtime_error("VirtualAllocEx fails");
  }
  // MEM_RELEASE frees the whole block and demands a size of 0.
  ~RemoteMemory() { VirtualFreeEx(process_, address_, 0, MEM_RELEASE); }
  RemoteMemory(const RemoteMemory&) = delete;
  RemoteMemory& operator=(const RemoteMemory&) = delete;
  void* Address() const { return address_; }
  void Write(size_t offset, const void* data, size_t size) const {
    if (!WriteProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, nullptr)) {
      throw std::runtime_error("WriteProcessMemory fails");
    }
  }
  void Read(size_t offset, void* data, size_t size) const {
    if (!ReadProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, nullptr)) {
      throw std::runtime_error("ReadProcessMemory fails");
    }
  }

 private:
  HANDLE process_;
  void* address_;
};

HWND OwnedDialog(HWND owner) {
  struct Search {
    HWND owner;
    HWND found;
  } search{owner, nullptr};
  // EnumWindows takes a plain function pointer, so the lambda captures nothing and gets the search
  // through its parameter. Returning FALSE ends the enumeration at the first match.
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        if (GetWindow(window, GW_OWNER) == s->owner && ClassOf(window) == L"#32770" &&
            IsWindowVisible(window)) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The name box of Windows' file dialog.
constexpr int kPickerNameBox = 1152;

// The folder tree of the shell's folder browser.
constexpr int kBrowserTree = 0x3741;

}  // namespace

FolderPicker::FolderPicker(HWND owner) {
  if (!WaitFor([&] { return (window_ = OwnedDialog(owner)) != nullptr; })) {
    throw std::runtime_error("no folder picker");
  }
  // Its first answer comes once it has started.
  SendChecked(window_, WM_NULL, 0, 0);
}

std::wstring FolderPicker::Title() const {
  return TextOf(window_);
}

HWND FolderPicker::NameBox() const {
  return GetDlgItem(window_, kPickerNameBox);
}

void FolderPicker::TypeName(const std::wstring& text) const {
  SendChecked(NameBox(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void FolderPicker::Open() const {
  ui::Click(GetDlgItem(window_, IDOK));
}

void FolderPicker::Cancel() const {
  ui::Click(GetDlgItem(window_, IDCANCEL));
}

void FolderPicker::PressEscape() const {
  ui::PressKey(NameBox(), VK_ESCAPE);
}

// The browser is recognised by its process and its tree control, not by owner or title. The handle
// is kept, not duplicated: it must stay open, with rights to allocate, read and write memory, as
// long as ItemText is used.
FolderBrowser::FolderBrowser(HANDLE process) : process_(process) {
  const DWORD pid = GetProcessId(process);
  const auto find = [&] {
    window_ = kt::FindTopWindowWhere([&](HWND window, DWORD owner) {
      return owner == pid && IsWindowVisible(window) && GetDlgItem(window, kBrowserTree) != nullptr;
    });
    return window_ != nullptr;
  };
  if (!WaitFor(find)) throw std::runtime_error("no folder browser");
  // The tree is filled while the browser starts; its first answer comes after that.
  SendChecked(window_, WM_NULL, 0, 0);
}

HWND FolderBrowser::Tree() const {
  return GetDlgItem(window_, kBrowserTree);
}

std::vector<HTREEITEM> FolderBrowser::Children(HTREEITEM parent) const {
  std::vector<HTREEITEM> items;
  // The first request gets the first root or the first child, and TVGN_NEXT then follows the
  // siblings. The handles mean something only to this tree.
  auto item = reinterpret_cast<HTREEITEM>(SendChecked(Tree(), TVM_GETNEXTITEM,
                                                      parent == nullptr ? TVGN_ROOT : TVGN_CHILD,
                                                      reinterpret_cast<LPARAM>(parent)));
  while (item != nullptr) {
    items.push_back(item);
    item = reinterpret_cast<HTREEITEM>(
        SendChecked(Tree(), TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
  }
  return items;
}

std::wstring FolderBrowser::ItemText(HTREEITEM item) const {
  constexpr size_t kChars = 260;
  // The block holds the TVITEMW and, right behind it, the text. In a 64-bit build that is 56 + 260
  // * 2 = 576 bytes. Both processes must have the same bitness, or the struct's layout would
  // differ.
  const RemoteMemory memory(process_, sizeof(TVITEMW) + kChars * sizeof(wchar_t));
  TVITEMW query{};
  query.mask = TVIF_TEXT | TVIF_HANDLE;
  query.hItem = item;
  // The tree writes through this pointer in its own process, so it must be an address there, not
  // one of the local string.
  query.pszText = reinterpret_cast<LPWSTR>(static_cast<char*>(memory.Address()) + sizeof(TVITEMW));
  query.cchTextMax = static_cast<int>(kChars);
  memory.Write(0, &query, sizeof query);
  SendChecked(Tree(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(memory.Address()));
  std::wstring text(kChars, L'\0');
  memory.Read(sizeof(TVITEMW), text.data(), kChars * sizeof(wchar_t));
  const size_t end = text.find(L'\0');
  if (end != std::wstring::npos) text.resize(end);
  return text;
}

HTREEITEM FolderBrowser::Find(HTREEITEM parent, std::wstring_view text) const {
  for (HTREEITEM item : Children(parent)) {
    // The comparison is exact, including case; among items of equal text the first wins.
    if (ItemText(item) == text) return item;
  }
  return nullptr;
}

void FolderBrowser::Select(HTREEITEM item) const {
  SendChecked(Tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

bool FolderBrowser::CanConfirm() const {
  return IsWindowEnabled(GetDlgItem(window_, IDOK)) != FALSE;
}

void FolderBrowser::Cancel() const {
  ui::Click(GetDlgItem(window_, IDCANCEL));
}

std::wstring ToolTipOf(HWND control) {
  DWORD pid = 0;
  GetWindowThreadProcessId(control, &pid);
  const UniqueHandle process(
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid));
  if (!process) throw std::runtime_error("the dialog's process cannot be opened");
  HWND tip = FindTopWindowWhere([&](HWND window, DWORD process) {
    // The tooltip is looked for as a window owned by the control's parent, in the control's
    // process.
    return process == pid && ClassOf(window) == TOOLTIPS_CLASSW &&
           GetWindow(window, GW_OWNER) == GetParent(control);
  });
  if (tip == nullptr) return L"(no tooltip)";
  constexpr size_t kChars = 4096;
  const RemoteMemory memory(process.get(), sizeof(TTTOOLINFOW) + kChars * sizeof(wchar_t));
  TTTOOLINFOW query{};
  query.cbSize = sizeof query;
  // The parent window and the control's handle as id together name the tool; both must equal what
  // the dialog registered.
  query.hwnd = GetParent(control);
  query.uId = reinterpret_cast<UINT_PTR>(control);
  query.lpszText =
      reinterpret_cast<LPWSTR>(static_cast<char*>(memory.Address()) + sizeof(TTTOOLINFOW));
  memory.Write(0, &query, sizeof query);
  std::wstring text(kChars, L'\0');
  // The text area is set to zeros first, so a tool without text reads as an empty string.
  memory.Write(sizeof(TTTOOLINFOW), text.data(), kChars * sizeof(wchar_t));
  SendChecked(tip, TTM_GETTEXTW, kChars, reinterpret_cast<LPARAM>(memory.Address()));
  memory.Read(sizeof(TTTOOLINFOW), text.data(), kChars * sizeof(wchar_t));
  // kChars includes the terminator, so a zero is found even after a text that was cut.
  text.resize(text.find(L'\0'));
  return text;
}

std::string ConfigSection(const std::string& iniPath, const std::string& section) {
  if (!kt::PathExists(iniPath)) return {};
  const std::string file = kt::ReadFileBytes(iniPath);
  // The header must match exactly, with its case and line end; a missing file or section gives an
  // empty string.
  const std::string header = "[" + section + "]\r\n";
  const size_t start = file.find(header);
  if (start == std::string::npos) return {};
  const size_t body = start + header.size();
  const size_t end = file.find("\r\n[", body);
  // The + 2 keeps the line end of the section's last line. For "[a]\r\nx=1\r\n[b]\r\n" and section
  // a, body is 5 and end is 8, so 8 + 2 - 5 = 5 characters are returned: "x=1\r\n". The last
  // section runs to the end of the file.
  return file.substr(body, end == std::string::npos ? std::string::npos : end + 2 - body);
}

}  // namespace ui
