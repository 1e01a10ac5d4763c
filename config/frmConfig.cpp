// frmConfig: shows the user's settings, checks the folder, saves them and keeps
// the timer that changes the wallpaper.
#include "frmConfig.h"

// After windows.h, which it needs:
#include <commctrl.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

#include "AnsiText.h"
#include "ConfigLayout.h"
#include "ConfigRules.h"
#include "DialogControls.h"
#include "ErrorRules.h"
#include "ErrorText.h"
#include "ExcludedDialog.h"
#include "Exclusions.h"
#include "FileSearch.h"
#include "History.h"
#include "KivoError.h"
#include "KivoshowRun.h"
#include "NowShowing.h"
#include "OneDialog.h"
#include "RunnerExit.h"
#include "TaskXml.h"
#include "TimerTask.h"
#include "WpConfig.h"
#include "kivoconf-rc.h"
#include "mdlBrowse.h"
#include "mdlWpSub.h"

namespace {

// The lists of Disp, Small, Middle, Big and Bigger, in the record's order.
constexpr std::array<int, 5> kModeLists = {IDC_CBODISP, IDC_CBOSMALL, IDC_CBOMIDDLE, IDC_CBOBIG,
                                           IDC_CBOBIGGER};
// The boxes of Rule, AutoDesktopColor, DLSC, AllPictures and Shuffle.
constexpr std::array<int, 5> kFlagBoxes = {IDC_CHKRULE, IDC_CHKADTCOLOR, IDC_CHKDLSC,
                                           IDC_CHKALLPICTURES, IDC_CHKSHUFFLE};
// The lists of fixed entries, whose dropped height shows them all.
constexpr std::array<int, 7> kLists = {IDC_CBODISP,   IDC_CBOSMALL,    IDC_CBOMIDDLE, IDC_CBOBIG,
                                       IDC_CBOBIGGER, IDC_CBOINTERVAL, IDC_CBOSCREENS};
// Enabled while the rule is off, and the reverse for the rule's frame and contents.
constexpr std::array<int, 2> kSingleModeControls = {IDC_LBLDISP, IDC_CBODISP};
constexpr std::array<int, 9> kRuleControls = {IDC_FRARULE,   IDC_LBLSMALL,  IDC_CBOSMALL,
                                              IDC_LBLMIDDLE, IDC_CBOMIDDLE, IDC_LBLBIG,
                                              IDC_CBOBIG,    IDC_LBLBIGGER, IDC_CBOBIGGER};
constexpr std::array<int, 10> kLabels = {
    IDC_LBLFOLDER, IDC_LBLDISP,     IDC_LBLSMALL,   IDC_LBLMIDDLE,     IDC_LBLBIG,
    IDC_LBLBIGGER, IDC_LBLINTERVAL, IDC_LBLSCREENS, IDC_LBLDARKFOLDER, IDC_LBLSHOWN};

struct IconDestroyer {
  void operator()(HICON icon) const noexcept { DestroyIcon(icon); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer>;

// A window's device context, released when it goes.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// A device context of no window, in which a text is measured and drawn unseen.
class MemoryDc {
 public:
  MemoryDc() : dc_(CreateCompatibleDC(nullptr)) {}
  ~MemoryDc() {
    if (dc_ != nullptr) DeleteDC(dc_);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

// The history file's attributes that change whenever kivoshow replaces it.
struct HistoryStamp {
  bool Exists = false;
  std::array<DWORD, 6> Values{};  // the times written and created, the size
  bool operator==(const HistoryStamp&) const = default;
};

// The timer that follows the history file, and how often it looks.
constexpr UINT_PTR kFollowHistoryTimer = 1;
constexpr UINT kFollowHistoryMs = 1000;

// What the dialog keeps beside its controls. The record itself is not kept:
// OK and Apply gather it from the controls.
struct FrmConfig {
  HINSTANCE Instance = nullptr;
  FolderShower ShowInFolder = nullptr;
  OneDialog* Claim = nullptr;
  // The current change's pictures, primary first, as the line shows them.
  std::vector<std::wstring> Shown;
  // The stored code of each list: saved back while the list shows no entry,
  // which happens only when no entry carries the code and the user picked none.
  std::array<int32_t, kModeLists.size()> LoadedCodes{};
  // The interval the settings file holds, as loaded or last saved: a stored value
  // of no timer is saved back as it was, and a timer stored may need removing.
  int32_t StoredInterval = 0;
  // The Screens value as loaded or last saved: one that no entry carries is saved back.
  int32_t StoredScreens = 0;
  // Stored flags that a box cannot show: saved back until the user clicks the box.
  std::array<std::optional<int32_t>, kFlagBoxes.size()> UnshownFlags;
  // The history file, and what it was like when the line was last filled.
  std::wstring HistoryFile;
  HistoryStamp Stamp;
  HWND ShownTip = nullptr;  // owned by the dialog, which destroys it
  UniqueIcon BigIcon;
  UniqueIcon SmallIcon;
  // The runs of kivoshow that Change now, Back and Don't show again start, and
  // the dialog's end that their wait must not outlast. The excluded pictures'
  // dialog waits too: a run may be changing the list.
  KivoshowRun Runs{{IDC_CMDCHANGENOW, IDC_CMDBACK, IDC_CMDEXCLUDE, IDC_CMDEXCLUDED}};
};

template <size_t N>
bool Contains(const std::array<int, N>& ids, int id) {
  for (int each : ids) {
    if (each == id) return true;
  }
  return false;
}

template <size_t N>
size_t IndexOf(const std::array<int, N>& ids, int id) {
  for (size_t i = 0; i < N; ++i) {
    if (ids[i] == id) return i;
  }
  return N;
}

// The dialog's refusals and failures, titled as the dialog is.
void ShowStopBox(HWND dialog, const std::wstring& text) {
  ShowBox(dialog, BoxKind::Stop, text.c_str());
}

// The box that refuses a folder, naming it, with the text of textId.
void ShowFolderRefused(HWND dialog, HINSTANCE instance, UINT textId, const std::wstring& folder) {
  ShowStopBox(dialog, ComposeErrorText(LoadText(instance, textId), folder, L"", std::nullopt));
}

// Refuses a folder whose name the ANSI code page cannot hold: the settings file and
// the runner know it only by its ANSI text, and the stand-in "?" of a character
// without an ANSI form would be a wildcard to the file search.
void ShowFolderNotHeld(HWND dialog, HINSTANCE instance, const std::wstring& folder) {
  ShowFolderRefused(dialog, instance, IDS_FOLDERNOTHELD, folder);
}

std::wstring BoxText(HWND dialog, int id) {
  HWND box = GetDlgItem(dialog, id);
  std::wstring wide(static_cast<size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
  const int length = GetWindowTextW(box, wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<size_t>(length > 0 ? length : 0));
  return wide;
}

// A folder box's text in the ANSI code page, or nothing when a character has no
// ANSI form.
std::optional<std::string> AnsiBoxText(HWND dialog, int id) {
  AnsiConversion text = AnsiFromWide(BoxText(dialog, id));
  if (!text.Exact) return std::nullopt;
  return std::move(text.Text);
}

bool IsAnsiLeadByte(unsigned char byte) {
  return IsDBCSLeadByte(byte) != FALSE;
}

// --- Layout ---

// The places of the UI language's dialog, chosen as its template is.
ConfigLayout LoadLayout(HINSTANCE instance) {
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(IDR_CONFIGLAYOUT),
                              MAKEINTRESOURCEW(10));  // RT_RCDATA
  HGLOBAL loaded = found != nullptr ? LoadResource(instance, found) : nullptr;
  const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
  const DWORD bytes = data != nullptr ? SizeofResource(instance, found) : 0;
  if (bytes < sizeof(uint16_t)) throw std::runtime_error("the dialog's layout is missing");
  // Copied, not cast: the words are read as uint16_t whatever the resource's alignment.
  std::vector<uint16_t> words(bytes / sizeof(uint16_t));
  std::memcpy(words.data(), data, words.size() * sizeof(uint16_t));
  std::optional<ConfigLayout> layout = ParseConfigLayout(words);
  if (!layout) throw std::runtime_error("the dialog's layout cannot be read");
  return *std::move(layout);
}

int ScreenDpi() {
  const WindowDc screen(nullptr);
  const int dpi = screen.Get() != nullptr ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
  return dpi > 0 ? dpi : 96;
}

SIZE CaptionSize(HWND label) {
  std::array<wchar_t, 128> caption{};
  const int length = GetWindowTextW(label, caption.data(), static_cast<int>(caption.size()));
  const WindowDc dc(label);
  const HGDIOBJ oldFont =
      SelectObject(dc.Get(), reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
  RECT bounds{};
  DrawTextW(dc.Get(), caption.data(), length, &bounds, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc.Get(), oldFont);
  return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

// A combo box's window height is its height with the list dropped down; the
// closed height follows from the height of its selection field.
int DroppedHeight(HWND list, int closedHeight) {
  const int itemHeight = static_cast<int>(SendMessageW(list, CB_GETITEMHEIGHT, 0, 0));
  const int entries = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
  return closedHeight + entries * itemHeight + 2;
}

// The closed height grows one for one with the field height that is set, but
// the field height that is read back need not be the one set (under Wine it is
// two more), so the setting is corrected from the height that results.
void FitClosedHeight(HWND list, int closedHeight) {
  auto fieldHeight = static_cast<int>(SendMessageW(list, CB_GETITEMHEIGHT, WPARAM(-1), 0));
  for (int attempt = 0; attempt < 3; ++attempt) {
    RECT closed{};
    GetWindowRect(list, &closed);
    const int difference = closedHeight - (closed.bottom - closed.top);
    if (difference == 0) return;
    fieldHeight += difference;
    SendMessageW(list, CB_SETITEMHEIGHT, WPARAM(-1), fieldHeight);
  }
}

// Places every control in pixels scaled from 96 DPI, and sizes the client area.
void PlaceControls(HWND dialog, const ConfigLayout& layout) {
  const int dpi = ScreenDpi();
  const auto scale = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
  for (const ControlPlace& place : layout.Places) {
    HWND control = GetDlgItem(dialog, place.Id);
    const int x = scale(place.X);
    const int y = scale(place.Y);
    int width = scale(place.X + place.W) - x;
    int height = scale(place.Y + place.H) - y;
    if (place.SizeToText) {
      const SIZE size = CaptionSize(control);
      width = size.cx;
      height = size.cy;
    }
    const bool isList = Contains(kLists, place.Id);
    SetWindowPos(control, nullptr, x, y, width, isList ? DroppedHeight(control, height) : height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (isList) FitClosedHeight(control, height);
  }
  RECT frame{0, 0, scale(layout.ClientWidth), scale(layout.ClientHeight)};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
  SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Puts an entry at index (-1: at the end) of a list that does not sort.
void InsertEntry(HWND list, int index, const std::wstring& text, int32_t data) {
  const LRESULT at = SendMessageW(list, CB_INSERTSTRING, static_cast<WPARAM>(index),
                                  reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
}

template <size_t N>
void FillList(HWND list, HINSTANCE instance, UINT firstText, const std::array<int32_t, N>& data) {
  for (size_t i = 0; i < N; ++i) {
    InsertEntry(list, -1, LoadText(instance, firstText + static_cast<UINT>(i)), data[i]);
  }
}

void FillLists(HWND dialog, HINSTANCE instance) {
  for (int id : kModeLists) {
    FillList(GetDlgItem(dialog, id), instance, IDS_MODE_FIRST, kModeEntryCodes);
  }
  FillList(GetDlgItem(dialog, IDC_CBOINTERVAL), instance, IDS_INTERVAL_FIRST,
           kIntervalEntryMinutes);
  FillList(GetDlgItem(dialog, IDC_CBOSCREENS), instance, IDS_SCREENS_FIRST, kScreensEntries);
}

void SetIcons(HWND dialog, FrmConfig& form) {
  const auto load = [&form](int width, int height) {
    return UniqueIcon(static_cast<HICON>(
        LoadImageW(form.Instance, MAKEINTRESOURCEW(IDI_KIVOCONF), IMAGE_ICON, width, height, 0)));
  };
  form.BigIcon = load(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
  form.SmallIcon = load(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
  SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(form.BigIcon.get()));
  SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(form.SmallIcon.get()));
}

// --- Showing and gathering the record ---

// The click handler of chkRule: the single mode or the rule's modes can be edited.
void ApplyRuleState(HWND dialog) {
  const bool rule = IsDlgButtonChecked(dialog, IDC_CHKRULE) == BST_CHECKED;
  for (int id : kSingleModeControls) EnableWindow(GetDlgItem(dialog, id), !rule);
  for (int id : kRuleControls) EnableWindow(GetDlgItem(dialog, id), rule);
  // Labels paint no background of their own, so what lies under them is redrawn too.
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Sets a check box from a flag; a change of chkRule runs its click handler.
void SetFlagBox(HWND dialog, FrmConfig& form, int id, int32_t flag) {
  const UINT before = IsDlgButtonChecked(dialog, id);
  const auto shown = static_cast<UINT>(CheckBoxShows(flag));
  CheckDlgButton(dialog, id, shown);
  form.UnshownFlags[IndexOf(kFlagBoxes, id)] =
      CheckBoxCanShow(flag) ? std::nullopt : std::optional<int32_t>(flag);
  if (id == IDC_CHKRULE && shown != before) ApplyRuleState(dialog);
}

int32_t FlagOf(HWND dialog, const FrmConfig& form, int id) {
  const std::optional<int32_t> unshown = form.UnshownFlags[IndexOf(kFlagBoxes, id)];
  return unshown.value_or(static_cast<int32_t>(IsDlgButtonChecked(dialog, id)));
}

// Selects the first entry whose item data is code; with none, the selection stays.
void SelectByItemData(HWND list, int32_t code) {
  const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const auto data = static_cast<int32_t>(SendMessageW(list, CB_GETITEMDATA, WPARAM(i), 0));
    if (data == code) {
      SendMessageW(list, CB_SETCURSEL, WPARAM(i), 0);
      return;
    }
  }
}

void ShowMode(HWND dialog, FrmConfig& form, int id, int32_t code) {
  form.LoadedCodes[IndexOf(kModeLists, id)] = code;
  SelectByItemData(GetDlgItem(dialog, id), code);
}

// The item data of the selected entry, or the fallback while none is selected.
int32_t SelectedData(HWND dialog, int id, int32_t fallback) {
  HWND list = GetDlgItem(dialog, id);
  const LRESULT selected = SendMessageW(list, CB_GETCURSEL, 0, 0);
  if (selected == CB_ERR) return fallback;
  return static_cast<int32_t>(SendMessageW(list, CB_GETITEMDATA, WPARAM(selected), 0));
}

int32_t ModeOf(HWND dialog, const FrmConfig& form, int id) {
  return SelectedData(dialog, id, form.LoadedCodes[IndexOf(kModeLists, id)]);
}

// A stored interval that no entry offers gets an entry of its own, in its place.
void ShowInterval(HWND dialog, FrmConfig& form, int32_t stored) {
  form.StoredInterval = stored;
  HWND list = GetDlgItem(dialog, IDC_CBOINTERVAL);
  const int32_t shown = IntervalShownAs(stored);
  if (IntervalNeedsOwnEntry(stored)) {
    const UINT pattern = shown == 1 ? IDS_INTERVAL_ONEMINUTE : IDS_INTERVAL_MINUTES;
    InsertEntry(list, static_cast<int>(OwnEntryIndex(shown)),
                IntervalEntryText(LoadText(form.Instance, pattern), shown), shown);
  }
  SelectByItemData(list, shown);
}

int32_t IntervalOf(HWND dialog, const FrmConfig& form) {
  const int32_t selected = SelectedData(dialog, IDC_CBOINTERVAL, form.StoredInterval);
  return IntervalToSave(form.StoredInterval, selected);
}

void ShowConfig(HWND dialog, FrmConfig& form, const WpConfig& record) {
  SetDlgItemTextA(dialog, IDC_TXTFOLDER, record.Folder.c_str());
  ShowMode(dialog, form, IDC_CBODISP, record.Disp);
  // Through 1 first, so the enabled state is set whatever the stored value is.
  SetFlagBox(dialog, form, IDC_CHKRULE, 1);
  SetFlagBox(dialog, form, IDC_CHKRULE, record.Rule);
  ShowMode(dialog, form, IDC_CBOSMALL, record.Small);
  ShowMode(dialog, form, IDC_CBOMIDDLE, record.Middle);
  ShowMode(dialog, form, IDC_CBOBIG, record.Big);
  ShowMode(dialog, form, IDC_CBOBIGGER, record.Bigger);
  SetFlagBox(dialog, form, IDC_CHKADTCOLOR, record.AutoDesktopColor);
  SetFlagBox(dialog, form, IDC_CHKDLSC, record.DLSC);
  ShowInterval(dialog, form, record.Interval);
  SetFlagBox(dialog, form, IDC_CHKALLPICTURES, record.AllPictures);
  form.StoredScreens = record.Screens;
  SelectByItemData(GetDlgItem(dialog, IDC_CBOSCREENS), ScreensShownAs(record.Screens));
  SetFlagBox(dialog, form, IDC_CHKSHUFFLE, record.Shuffle);
  SetDlgItemTextA(dialog, IDC_TXTDARKFOLDER, record.DarkFolder.c_str());
}

// Every list is read, enabled or not, so both the single mode and the rule's are kept.
void GatherConfig(HWND dialog, const FrmConfig& form, WpConfig& record) {
  // Read after ValidateInput, which admits only a text with an ANSI form.
  record.Folder = FolderToSave(AnsiBoxText(dialog, IDC_TXTFOLDER).value_or(std::string()));
  record.Disp = ModeOf(dialog, form, IDC_CBODISP);
  record.Rule = FlagOf(dialog, form, IDC_CHKRULE);
  record.Small = ModeOf(dialog, form, IDC_CBOSMALL);
  record.Middle = ModeOf(dialog, form, IDC_CBOMIDDLE);
  record.Big = ModeOf(dialog, form, IDC_CBOBIG);
  record.Bigger = ModeOf(dialog, form, IDC_CBOBIGGER);
  record.AutoDesktopColor = FlagOf(dialog, form, IDC_CHKADTCOLOR);
  record.DLSC = FlagOf(dialog, form, IDC_CHKDLSC);
  record.Interval = IntervalOf(dialog, form);
  record.AllPictures = FlagOf(dialog, form, IDC_CHKALLPICTURES);
  record.Screens =
      ScreensToSave(form.StoredScreens, SelectedData(dialog, IDC_CBOSCREENS, form.StoredScreens));
  record.Shuffle = FlagOf(dialog, form, IDC_CHKSHUFFLE);
  record.DarkFolder = FolderToSave(AnsiBoxText(dialog, IDC_TXTDARKFOLDER).value_or(std::string()));
}

// Saves the controls' record; a failed write is shown and reported as false.
bool SaveFromForm(HWND dialog, FrmConfig& form, WpConfig& record) {
  GatherConfig(dialog, form, record);
  if (SaveConfig(record)) {
    form.StoredInterval = record.Interval;
    form.StoredScreens = record.Screens;
    return true;
  }
  const std::wstring text =
      LoadText(form.Instance, IDS_SAVEFAILED) + L"\n" + WideFromAnsi(ConfigFilePath());
  ShowStopBox(dialog, text);
  return false;
}

// The folder check of one folder box; a folder that fails it is told, and the
// focus put in its box. The dark mode's folder may be left empty, for none.
bool ValidateFolder(HWND dialog, const FrmConfig& form, int id) {
  const std::optional<std::string> folder = AnsiBoxText(dialog, id);
  if (id == IDC_TXTDARKFOLDER && folder && TrimSpaces(*folder).empty()) return true;
  // A folder longer than the settings buffer would be saved whole and read back cut.
  const bool fits = folder && FolderFitsSettings(*folder, AnsiPathTextBytes());
  if (fits && FolderExists(*folder)) return true;
  if (!folder) {
    ShowFolderNotHeld(dialog, form.Instance, BoxText(dialog, id));
  } else if (!fits) {
    ShowFolderRefused(dialog, form.Instance, IDS_FOLDERTOOLONG, BoxText(dialog, id));
  } else {
    // The one box of the folder check that keeps its own title.
    ShowBox(dialog, BoxKind::Stop, LoadText(form.Instance, IDS_NOFOLDER).c_str(),
            LoadText(form.Instance, IDS_INPUTERROR).c_str());
  }
  SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
  return false;
}

bool ValidateInput(HWND dialog, const FrmConfig& form) {
  return ValidateFolder(dialog, form, IDC_TXTFOLDER) &&
         ValidateFolder(dialog, form, IDC_TXTDARKFOLDER);
}

// Makes the timer task match the saved interval, as the change says; a failure is
// shown. False when a timer the user asked for could not be set, since a task
// that may still run the old interval must not pass for the one saved.
bool SyncTimer(HWND dialog, const FrmConfig& form, TimerChange change, int32_t interval) {
  bool reached = false;
  const HRESULT result =
      SyncTimerTask(interval, KivoshowPath(), LoadText(form.Instance, IDS_TASKDESCRIPTION),
                    SystemScheduler(), &reached);
  if (SUCCEEDED(result) || (change == TimerChange::RemoveStray && !reached)) return true;
  const UINT pattern = change == TimerChange::Set ? IDS_TIMERFAILED : IDS_TIMERNOTREMOVED;
  const std::wstring text =
      ComposeErrorText(LoadText(form.Instance, pattern), L"", TimerFailureReason(result),
                       static_cast<uint32_t>(result));
  ShowStopBox(dialog, text);
  return change != TimerChange::Set;
}

// Nothing: the file is as it was. SettingsOnly: saved, but the timer asked for is
// not set. Complete: saved, and the timer set or its failed removal reported.
enum class Saved { Nothing, SettingsOnly, Complete };

// What OK, Apply and Change now share: the folder check, the settings file, then the timer.
Saved SaveSettings(HWND dialog, FrmConfig& form) {
  if (!ValidateInput(dialog, form)) return Saved::Nothing;
  // The timer is decided against the file as it is now, not as this dialog found
  // it: another dialog may have set one since.
  WpConfig stored;
  LoadConfig(stored);
  WpConfig record;
  if (!SaveFromForm(dialog, form, record)) return Saved::Nothing;
  const TimerChange change = TimerChangeFor(stored.Interval, record.Interval);
  return SyncTimer(dialog, form, change, record.Interval) ? Saved::Complete : Saved::SettingsOnly;
}

// How many of the list's counted lines explain a folder that gave no picture:
// folders at or above it or below it, and pictures below it that are still there.
size_t ExclusionsOfFolder(const std::wstring& folder) {
  const std::optional<ExclusionList> list = ReadExclusionsFile(ExclusionsFilePath());
  if (!list) return 0;
  size_t count = 0;
  for (const ExclusionLine& line : list->Lines) {
    if (line.Kind != ExclusionKind::Picture && line.Kind != ExclusionKind::Folder) continue;
    const bool counts =
        line.Kind == ExclusionKind::Folder
            ? FolderHolds(line.Path, folder, PathUpper) || FolderHolds(folder, line.Path, PathUpper)
            : FolderHolds(folder, line.Path, PathUpper) && PictureFileExists(line.Path);
    if (counts) ++count;
  }
  return count;
}

// Says that the walk found no picture: the folder and the kinds looked for, as
// the saved settings that kivoshow read have them; or, when the list of excluded
// pictures explains it, that they are excluded, and how many.
void ShowNothingToApply(HWND dialog, const FrmConfig& form) {
  WpConfig record;
  LoadConfig(record);
  const std::wstring folder = WideFromAnsi(record.Folder);
  std::wstring text;
  if (const size_t excluded = ExclusionsOfFolder(folder); excluded > 0) {
    text = FillPlaces(LoadText(form.Instance, IDS_ALLEXCLUDED), folder) + L"\n" +
           FillPlaces(LoadText(form.Instance, IDS_ALLEXCLUDEDCOUNT), std::to_wstring(excluded));
  } else {
    const UINT kinds = record.AllPictures == 1 ? IDS_KINDS_ALL : IDS_KINDS_BMPJPG;
    text = FillPlaces(LoadText(form.Instance, IDS_NOTHINGTOAPPLY), folder) + L"\n" +
           LoadText(form.Instance, kinds) + L"\n" + LoadText(form.Instance, IDS_ONLINEONLY);
  }
  ShowBox(dialog, BoxKind::Notice, text.c_str());
}

// Back's answer when no earlier wallpaper is left to go back to.
void ShowNothingEarlier(HWND dialog, const FrmConfig& form) {
  ShowBox(dialog, BoxKind::Notice, LoadText(form.Instance, IDS_NOTHINGEARLIER).c_str());
}

// --- The pictures now shown ---

// The current change's pictures, primary first; none before the first change.
std::vector<std::wstring> CurrentPictures() {
  std::vector<HistoryChange> changes = ReadHistoryChanges();
  if (changes.empty()) return {};
  return std::move(changes.front().Pictures);
}

// The first of the pictures whose file is still there, or none.
const std::wstring* FirstExisting(const std::vector<std::wstring>& paths) {
  for (const std::wstring& path : paths) {
    if (PictureFileExists(path)) return &path;
  }
  return nullptr;
}

// What tells that kivoshow has replaced the history file since it was last read.
HistoryStamp StampOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (path.empty() || !GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return {};
  return {true,
          {data.ftLastWriteTime.dwLowDateTime, data.ftLastWriteTime.dwHighDateTime,
           data.ftCreationTime.dwLowDateTime, data.ftCreationTime.dwHighDateTime, data.nFileSizeLow,
           data.nFileSizeHigh}};
}

// The line's text as the box can show it: cut with an ellipsis where it is too
// long, keeping the file name of a path as long as it can.
std::wstring FittedLine(HWND box, const std::wstring& line) {
  RECT room{};
  SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
  // Drawn where nobody sees it: the cut text is what the drawing leaves in the buffer.
  const MemoryDc dc;
  const HGDIOBJ oldFont =
      SelectObject(dc.Get(), reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
  std::vector<wchar_t> text(line.begin(), line.end());
  text.resize(line.size() + 5, L'\0');  // the ellipsis may add up to four characters
  DrawTextW(dc.Get(), text.data(), static_cast<int>(line.size()), &room,
            DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS | DT_END_ELLIPSIS | DT_MODIFYSTRING);
  SelectObject(dc.Get(), oldFont);
  return text.data();
}

// The tooltip of the line, which names each picture by its full path.
HWND MakeShownTip(HWND dialog) {
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr, nullptr, nullptr);
  if (tip == nullptr) return nullptr;  // the line still shows the names
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = dialog;
  tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(dialog, IDC_TXTSHOWN));
  tool.lpszText = const_cast<wchar_t*>(L"");
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // A width makes the tip break its text at the line breaks between the paths.
  SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 32767);
  return tip;
}

void SetShownTip(HWND dialog, const FrmConfig& form, const std::wstring& paths) {
  if (form.ShownTip == nullptr) return;
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = dialog;
  tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(dialog, IDC_TXTSHOWN));
  tool.lpszText = const_cast<wchar_t*>(paths.c_str());
  SendMessageW(form.ShownTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// Show in folder can be pressed while a picture of the line is there to show,
// and Back and Don't show again once a change is recorded.
void EnableShownButtons(HWND dialog, const FrmConfig& form) {
  EnableControl(dialog, IDC_CMDSHOWFOLDER, FirstExisting(form.Shown) != nullptr);
  EnableControl(dialog, IDC_CMDBACK, !form.Shown.empty());
  EnableControl(dialog, IDC_CMDEXCLUDE, !form.Shown.empty());
}

// The line names the current change's pictures, as the history has them now.
void ShowCurrentPictures(HWND dialog, FrmConfig& form) {
  // Taken first: a change written while the file is read is seen at the next look.
  form.Stamp = StampOf(form.HistoryFile);
  form.Shown = CurrentPictures();
  const std::wstring line = ShownNames(form.Shown, LoadText(form.Instance, IDS_SHOWN_SEPARATOR));
  HWND box = GetDlgItem(dialog, IDC_TXTSHOWN);
  SetWindowTextW(box, FittedLine(box, line).c_str());
  SetShownTip(dialog, form, ShownPaths(form.Shown));
  EnableShownButtons(dialog, form);
}

// A look at the history file, once a second: a timer or a shortcut key may have
// changed the wallpaper while the dialog stays in front. A run of the dialog's
// own shows its pictures when it ends.
void FollowHistory(HWND dialog, FrmConfig& form) {
  if (form.Runs.Waiting() || StampOf(form.HistoryFile) == form.Stamp) return;
  ShowCurrentPictures(dialog, form);
}

// Opens the folder of the line's first picture that is still there.
void OnShowFolder(HWND dialog, FrmConfig& form) {
  const std::wstring* picture = FirstExisting(form.Shown);
  if (picture == nullptr) {
    EnableShownButtons(dialog, form);
    return;
  }
  const DWORD error = form.ShowInFolder(*picture);
  if (error != 0) {
    const KivoError failure = KivoError::WithWideSubject(IDS_SHOWFOLDERFAILED, *picture, error);
    ShowBox(dialog, BoxKind::Error, ErrorMessage(failure).c_str());
  }
}

// Runs kivoshow with the arguments and answers for it: kivoshow shows its own
// errors, so only a run that had nothing to apply is told here, by tellNothing.
// The line then names the pictures shown, the new ones or those that stayed.
void RunKivoshow(HWND dialog, FrmConfig& form, const wchar_t* arguments,
                 void (*tellNothing)(HWND, const FrmConfig&)) {
  const RunResult run = form.Runs.Run(dialog, arguments);
  if (run.End == RunEnd::Closed) return;
  ShowCurrentPictures(dialog, form);
  if (run.End == RunEnd::Exited && run.ExitCode == kRunnerNothingToApply) {
    tellNothing(dialog, form);
  }
}

void CloseDialog(HWND dialog, FrmConfig& form, INT_PTR result) {
  form.Runs.CloseDialog();
  EndDialog(dialog, result);
}

// --- Events ---

void OnLoad(HWND dialog, FrmConfig& form) {
  SetIcons(dialog, form);
  // No length limit: the folder check refuses what the settings file cannot hold.
  SendDlgItemMessageW(dialog, IDC_TXTFOLDER, EM_SETLIMITTEXT, 0, 0);
  SendDlgItemMessageW(dialog, IDC_TXTDARKFOLDER, EM_SETLIMITTEXT, 0, 0);
  FillLists(dialog, form.Instance);
  PlaceControls(dialog, LoadLayout(form.Instance));
  WpConfig record;
  LoadConfig(record);
  ShowConfig(dialog, form, record);
  form.HistoryFile = HistoryFilePath();
  form.ShownTip = MakeShownTip(dialog);
  ShowCurrentPictures(dialog, form);
  SetTimer(dialog, kFollowHistoryTimer, kFollowHistoryMs, nullptr);
  SetFocus(GetDlgItem(dialog, IDC_TXTFOLDER));
  if (form.Claim != nullptr) form.Claim->Publish(dialog);
}

void OnFlagClick(HWND dialog, FrmConfig& form, int id) {
  const auto shown = static_cast<int32_t>(IsDlgButtonChecked(dialog, id));
  SetFlagBox(dialog, form, id, CheckBoxAfterClick(shown));
}

// The "..." of a folder box: the picker, opened at the box's folder, fills it.
void OnCmdFolder(HWND dialog, const FrmConfig& form, int box, UINT titleId) {
  const std::wstring path =
      BrowseForFolder(dialog, LoadText(form.Instance, titleId), BoxText(dialog, box));
  if (path.empty()) return;
  if (!AnsiFromWide(path).Exact) {
    ShowFolderNotHeld(dialog, form.Instance, path);
    return;
  }
  SetDlgItemTextW(dialog, box, path.c_str());
}

void OnCommand(HWND dialog, FrmConfig& form, int id, int code) {
  if (code != BN_CLICKED) return;
  switch (id) {
    case IDC_CMDOK:
      if (SaveSettings(dialog, form) == Saved::Complete) CloseDialog(dialog, form, IDOK);
      break;
    case IDC_CMDUPDATE:
      SaveSettings(dialog, form);
      break;
    case IDC_CMDCHANGENOW:
      if (form.Runs.Waiting()) break;
      // The wallpaper changes with what was saved, even when the timer could not be set.
      if (SaveSettings(dialog, form) != Saved::Nothing) {
        RunKivoshow(dialog, form, L"", ShowNothingToApply);
      }
      break;
    case IDC_CMDBACK:
      // The earlier pictures come back with the saved settings; the dialog's are not saved.
      if (!form.Runs.Waiting()) RunKivoshow(dialog, form, L"/back", ShowNothingEarlier);
      break;
    case IDC_CMDEXCLUDE:
      // A new random change with the saved settings, as Back makes its own.
      if (!form.Runs.Waiting()) RunKivoshow(dialog, form, L"/exclude", ShowNothingToApply);
      break;
    case IDC_CMDEXCLUDED:
      if (!form.Runs.Waiting()) ShowExcludedPictures(dialog, form.Instance);
      break;
    case IDC_CMDCANCEL:
      CloseDialog(dialog, form, IDCANCEL);
      break;
    case IDC_CMDFOLDER:
      OnCmdFolder(dialog, form, IDC_TXTFOLDER, IDS_BROWSETITLE);
      break;
    case IDC_CMDDARKFOLDER:
      OnCmdFolder(dialog, form, IDC_TXTDARKFOLDER, IDS_BROWSEDARKTITLE);
      break;
    case IDC_CMDSHOWFOLDER:
      OnShowFolder(dialog, form);
      break;
    default:
      if (Contains(kFlagBoxes, id)) OnFlagClick(dialog, form, id);
      break;
  }
}

INT_PTR HandleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* form = reinterpret_cast<FrmConfig*>(lParam);
    SetWindowLongPtrW(dialog, GWLP_USERDATA, lParam);
    OnLoad(dialog, *form);
    return FALSE;  // the focus is set
  }
  auto* form = reinterpret_cast<FrmConfig*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
  if (form == nullptr) return FALSE;
  switch (message) {
    case WM_COMMAND:
      OnCommand(dialog, *form, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_SETCURSOR:
      if (!form->Runs.SetWaitCursor(lParam)) return FALSE;
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case WM_TIMER:
      if (wParam == kFollowHistoryTimer) FollowHistory(dialog, *form);
      return TRUE;
    case WM_CTLCOLORSTATIC:
      if (Contains(kLabels, GetDlgCtrlID(reinterpret_cast<HWND>(lParam)))) {
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// An action that failed is abandoned with a message naming the reason, or the
// lack of memory when there is none; a load that failed leaves no half-filled dialog.
// A KivoError, when known, is shown as it stands.
void Abandon(HWND dialog, UINT message, const char* reason,
             const KivoError* known = nullptr) noexcept {
  // Kept on the stack: composing any other text may itself run out of memory.
  std::array<wchar_t, 128> noMemory{};
  LoadStringW(GetModuleHandleW(nullptr), IDS_NOMEMORY, noMemory.data(),
              static_cast<int>(noMemory.size()));
  bool shown = false;
  if (reason != nullptr) {
    try {
      const std::wstring text =
          ErrorMessage(known != nullptr ? *known : KivoError(IDS_UNEXPECTED, reason));
      ShowBox(dialog, BoxKind::Error, text.c_str());
      shown = true;
    } catch (...) {  // out of memory after all
    }
  }
  if (!shown) ShowBox(dialog, BoxKind::Stop, noMemory.data());
  if (message == WM_INITDIALOG) EndDialog(dialog, IDABORT);
}

// Nothing may leave the dialog procedure.
INT_PTR CALLBACK FrmConfigProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  try {
    return HandleMessage(dialog, message, wParam, lParam);
  } catch (const std::bad_alloc&) {
    Abandon(dialog, message, nullptr);
  } catch (const KivoError& error) {
    Abandon(dialog, message, error.what(), &error);
  } catch (const std::exception& error) {
    Abandon(dialog, message, error.what());
  } catch (...) {
    Abandon(dialog, message, "");
  }
  return TRUE;
}

}  // namespace

bool FolderExists(const std::string& text) {
  const FolderQuery query = PlanFolderLookup(text, IsAnsiLeadByte);
  switch (query.Kind) {
    case FolderLookup::Search:
      // A search that fails finds no folder either.
      return SearchMeetsEntry(query.Path, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    case FolderLookup::RootDirectory: {
      // Roots are no entry of a search, and NTFS marks them hidden and system.
      const DWORD attributes = GetFileAttributesA(query.Path.c_str());
      return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
    case FolderLookup::Refuse:
      break;
  }
  return false;
}

INT_PTR ShowFrmConfig(HINSTANCE instance, FolderShower showInFolder, OneDialog* claim) {
  FrmConfig form;
  form.Instance = instance;
  form.ShowInFolder = showInFolder;
  form.Claim = claim;
  return DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_CONFIG), nullptr, FrmConfigProc,
                         reinterpret_cast<LPARAM>(&form));
}
