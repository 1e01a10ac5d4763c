// The small dialog of the excluded pictures, over the list that kivoshow keeps.
#include "ExcludedDialog.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "DialogControls.h"
#include "ErrorRules.h"
#include "ErrorText.h"
#include "Exclusions.h"
#include "kivoconf-rc.h"

namespace {

struct ExcludedForm {
  HINSTANCE Instance = nullptr;
  std::wstring File;
  ExclusionList List;  // as the box shows it
};

// A line's bytes as text, whatever they are: what is not UTF-8 and the controls
// show as U+FFFD, so that a NUL cuts nothing off.
std::wstring ShownBytes(const std::string& bytes) {
  std::wstring text(bytes.size(), L'\0');
  const int units =
      bytes.empty() ? 0
                    : MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()),
                                          text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(std::max(units, 0)));
  std::replace_if(
      text.begin(), text.end(), [](wchar_t c) { return c < 0x20; }, L'\xFFFD');
  return text;
}

// The entry of a line: its path, marked when it names nothing that is there or
// does not count, or the bytes of a line that is no path.
std::wstring ShownLine(const ExcludedForm& form, const ExclusionLine& line) {
  if (line.Kind == ExclusionKind::Unreadable) {
    return LoadText(form.Instance, IDS_EXCLUDED_UNREADABLE) + L" " + ShownBytes(line.Text);
  }
  if (line.Kind == ExclusionKind::PastCap) {
    return line.Path + L"  " +
           FillPlaces(LoadText(form.Instance, IDS_EXCLUDED_PASTCAP),
                      std::to_wstring(kMaxExclusions));
  }
  if (GetFileAttributesW(line.Path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    return line.Path + L"  " + LoadText(form.Instance, IDS_EXCLUDED_GONE);
  }
  return line.Path;
}

void EnableShowAgain(HWND dialog) {
  const LRESULT selected = SendDlgItemMessageW(dialog, IDC_LSTEXCLUDED, LB_GETSELCOUNT, 0, 0);
  EnableControl(dialog, IDC_CMDSHOWAGAIN, selected > 0);
}

// Reads the list again and shows every line but the blank ones, each entry
// carrying its line's index.
void FillList(HWND dialog, ExcludedForm& form) {
  const std::optional<ExclusionList> list = ReadExclusionsFile(form.File);
  form.List = list.value_or(ExclusionList{});
  const std::wstring heading =
      list ? LoadText(form.Instance, IDS_EXCLUDED_HEADING)
           : FillPlaces(LoadText(form.Instance, IDS_EXCLUDED_UNREADABLEFILE), form.File);
  SetDlgItemTextW(dialog, IDC_LBLEXCLUDED, heading.c_str());
  HWND box = GetDlgItem(dialog, IDC_LSTEXCLUDED);
  SendMessageW(box, LB_RESETCONTENT, 0, 0);
  HDC dc = GetDC(box);
  const HGDIOBJ font =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
  int widest = 0;
  for (size_t i = 0; i < form.List.Lines.size(); ++i) {
    if (form.List.Lines[i].Kind == ExclusionKind::Blank) continue;
    const std::wstring text = ShownLine(form, form.List.Lines[i]);
    const LRESULT item = SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(box, LB_SETITEMDATA, static_cast<WPARAM>(item), static_cast<LPARAM>(i));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
  }
  SelectObject(dc, font);
  ReleaseDC(box, dc);
  // Long paths scroll sideways.
  SendMessageW(box, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
  EnableShowAgain(dialog);
}

// Takes the selected lines off the list as the file has it now: kivoshow may
// have added one since the box was filled. A line is known by its bytes.
void OnShowAgain(HWND dialog, ExcludedForm& form) {
  HWND box = GetDlgItem(dialog, IDC_LSTEXCLUDED);
  const LRESULT count = SendMessageW(box, LB_GETSELCOUNT, 0, 0);
  if (count <= 0) return;
  std::vector<int> items(static_cast<size_t>(count));
  SendMessageW(box, LB_GETSELITEMS, static_cast<WPARAM>(count),
               reinterpret_cast<LPARAM>(items.data()));
  std::vector<std::string> chosen;
  for (const int item : items) {
    const auto line = static_cast<size_t>(SendMessageW(box, LB_GETITEMDATA, item, 0));
    if (line < form.List.Lines.size()) chosen.push_back(form.List.Lines[line].Text);
  }
  const std::optional<ExclusionList> now = ReadExclusionsFile(form.File);
  bool written = false;
  if (now) {
    std::vector<size_t> gone;
    for (size_t i = 0; i < now->Lines.size(); ++i) {
      const ExclusionLine& line = now->Lines[i];
      if (line.Kind != ExclusionKind::Blank &&
          std::find(chosen.begin(), chosen.end(), line.Text) != chosen.end()) {
        gone.push_back(i);
      }
    }
    written = WriteExclusionsFile(form.File, WithoutLines(*now, gone));
  }
  if (!written) {
    const std::wstring text =
        FillPlaces(LoadText(form.Instance, IDS_EXCLUDED_WRITEFAILED), form.File);
    ShowBox(dialog, BoxKind::Error, text.c_str());
  }
  FillList(dialog, form);
}

INT_PTR HandleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, GWLP_USERDATA, lParam);
    FillList(dialog, *reinterpret_cast<ExcludedForm*>(lParam));
    return TRUE;  // the focus goes to the list
  }
  auto* form = reinterpret_cast<ExcludedForm*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
  if (form == nullptr || message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_LSTEXCLUDED && code == LBN_SELCHANGE) EnableShowAgain(dialog);
  if (id == IDC_CMDSHOWAGAIN && code == BN_CLICKED) OnShowAgain(dialog, *form);
  if (id == IDCANCEL) EndDialog(dialog, IDCANCEL);
  return TRUE;
}

// Nothing may leave the dialog procedure: what fails (memory, after all) ends
// the small dialog with the box that says so.
INT_PTR CALLBACK ExcludedProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  try {
    return HandleMessage(dialog, message, wParam, lParam);
  } catch (...) {
    std::array<wchar_t, 128> noMemory{};
    LoadStringW(GetModuleHandleW(nullptr), IDS_NOMEMORY, noMemory.data(),
                static_cast<int>(noMemory.size()));
    ShowBox(dialog, BoxKind::Stop, noMemory.data());
    EndDialog(dialog, IDABORT);
  }
  return TRUE;
}

}  // namespace

void ShowExcludedPictures(HWND owner, HINSTANCE instance) {
  ExcludedForm form;
  form.Instance = instance;
  form.File = ExclusionsFilePath();
  DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_EXCLUDED), owner, ExcludedProc,
                  reinterpret_cast<LPARAM>(&form));
}
