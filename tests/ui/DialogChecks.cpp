// Checks that hold for kivoconf's dialog in every language.
#include "DialogChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "ConfigLayout.h"
#include "ProgramResources.h"
#include "TestSupport.h"
#include "kivoconf-rc.h"

namespace ui {

namespace {

// Room that the controls keep beside their text at 96 DPI: the check box's box
// and the gap after it, a push button's or list's edges, the frame's caption indent.
constexpr int kCheckRoom = 13 + 4;
constexpr int kButtonRoom = 4;
constexpr int kFrameRoom = 16;

struct FontDeleter {
  void operator()(HFONT font) const noexcept { DeleteObject(font); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// A string of a dialog template, advancing past it.
std::wstring TemplateText(const wchar_t*& at) {
  std::wstring text(at);
  at += text.size() + 1;
  return text;
}

// The dialog's font, made in this process as the dialog manager makes it from
// the template of the UI language (a font of another process cannot be read).
UniqueFont DialogFont() {
  const std::string exe = kt::BuiltProgram("KIVOCONF_EXE");
  HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) throw std::runtime_error("kivoconf.exe cannot be read");
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(IDD_CONFIG), MAKEINTRESOURCEW(5));
  const auto* words =
      found ? static_cast<const WORD*>(LockResource(LoadResource(module, found))) : nullptr;
  // DIALOGEX: version, 0xFFFF, help id, extended style, style, count, x, y, cx, cy,
  // then the menu, the class and the caption, then the font when DS_SETFONT.
  if (words == nullptr || words[0] != 1 || words[1] != 0xFFFF) {
    FreeLibrary(module);
    throw std::runtime_error("no dialog template");
  }
  const auto* at = reinterpret_cast<const wchar_t*>(words + 13);
  for (int part = 0; part < 2; ++part) {  // the menu and the class: an ordinal or a name
    if (*at == 0xFFFF) {
      at += 2;
    } else {
      TemplateText(at);
    }
  }
  TemplateText(at);  // the caption
  const auto* font = reinterpret_cast<const WORD*>(at);
  const WORD points = font[0];
  const WORD weight = font[1];
  const bool italic = (font[2] & 0xFF) != 0;
  at = reinterpret_cast<const wchar_t*>(font + 3);
  const std::wstring face = TemplateText(at);
  FreeLibrary(module);
  HDC screen = GetDC(nullptr);
  const int height = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  return UniqueFont(CreateFontW(height, 0, 0, 0, weight, italic, FALSE, FALSE, DEFAULT_CHARSET, 0,
                                0, PROOF_QUALITY, FF_DONTCARE, face.c_str()));
}

// The text's size on one line, access-key marks taken out as the control draws it.
SIZE Extent(HFONT font, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  RECT bounds{};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The layout that kivoconf carries for a language, as its 96 DPI words.
ConfigLayout LayoutOf(LANGID language) {
  const kt::ProgramResources program("KIVOCONF_EXE");
  HRSRC found = FindResourceExW(program.Module(), MAKEINTRESOURCEW(10),  // RT_RCDATA
                                MAKEINTRESOURCEW(IDR_CONFIGLAYOUT), language);
  if (found == nullptr) throw std::runtime_error("no layout in that language");
  const auto* bytes =
      static_cast<const uint16_t*>(LockResource(LoadResource(program.Module(), found)));
  const std::vector<uint16_t> words(bytes, bytes + SizeofResource(program.Module(), found) / 2);
  const std::optional<ConfigLayout> layout = ParseConfigLayout(words);
  if (!layout) throw std::runtime_error("the layout cannot be read");
  return *layout;
}

int SessionDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// The window's size for a client area at a resolution, as Windows frames it there.
SIZE FramedAt(HWND window, int width, int height, int dpi) {
  using Adjust = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  const auto adjust = reinterpret_cast<Adjust>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32"), "AdjustWindowRectExForDpi")));
  if (adjust == nullptr) throw std::runtime_error("no AdjustWindowRectExForDpi");
  RECT frame{0, 0, width, height};
  adjust(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
         static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), static_cast<UINT>(dpi));
  return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace

void ExpectScaledLayoutThatFits(const ConfigDialog& dialog, LANGID language) {
  const int dpi = SessionDpi();
  const ConfigLayout layout = LayoutOf(language);
  const auto scale = [](int pixels, int to) { return MulDiv(pixels, to, 96); };
  EXPECT_LE(layout.ClientHeight, 500);
  RECT client{};
  GetClientRect(dialog.Window(), &client);
  EXPECT_EQ(client.right, scale(layout.ClientWidth, dpi));
  EXPECT_EQ(client.bottom, scale(layout.ClientHeight, dpi));
  for (const ControlPlace& place : layout.Places) {
    SCOPED_TRACE(place.Id);
    const RECT at = dialog.Place(place.Id);
    EXPECT_EQ(at.left, scale(place.X, dpi));
    EXPECT_EQ(at.top, scale(place.Y, dpi));
    if (!place.SizeToText) {
      EXPECT_EQ(at.right, scale(place.X + place.W, dpi));
      EXPECT_EQ(at.bottom, scale(place.Y + place.H, dpi));
    }
  }
  const struct {
    int dpi, width, height, taskbar;
  } screens[] = {{120, 1366, 768, 50}, {144, 1920, 1080, 60}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.dpi);
    SIZE window = FramedAt(dialog.Window(), scale(layout.ClientWidth, screen.dpi),
                           scale(layout.ClientHeight, screen.dpi), screen.dpi);
    if (screen.dpi == dpi) {
      RECT shown{};
      GetWindowRect(dialog.Window(), &shown);
      window = {shown.right - shown.left, shown.bottom - shown.top};
    }
    EXPECT_LE(window.cx, screen.width);
    EXPECT_LE(window.cy + screen.taskbar, screen.height);
  }
}

std::wstring DialogFontFamily() {
  const UniqueFont font = DialogFont();
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font.get());
  // The name that the font file itself gives, whichever name the font was asked by.
  std::wstring family;
  const UINT size = GetOutlineTextMetricsW(dc, 0, nullptr);
  if (size >= sizeof(OUTLINETEXTMETRICW)) {
    std::vector<char> buffer(size);
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    if (GetOutlineTextMetricsW(dc, size, metrics) != 0) {
      family = reinterpret_cast<const wchar_t*>(buffer.data() +
                                                reinterpret_cast<size_t>(metrics->otmpFamilyName));
    }
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return family;
}

void ExpectTextsFit(const ConfigDialog& dialog) {
  RECT client{};
  GetClientRect(dialog.Window(), &client);
  std::map<int, RECT> places;
  const UniqueFont font = DialogFont();
  for (HWND child = GetWindow(dialog.Window(), GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    const int id = GetDlgCtrlID(child);
    SCOPED_TRACE(id);
    const RECT place = PlaceIn(child, dialog.Window());
    places[id] = place;
    EXPECT_TRUE(Inside(place, client));
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    const std::wstring kind = ClassOf(child);
    const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
    const SIZE text = Extent(font.get(), TextOf(child));
    if (kind == L"Static") {
      // The dialog sizes its labels to their captions with the control's font:
      // equal widths show that the font measured here is that font.
      EXPECT_EQ(text.cx, width) << ui::Ansi(TextOf(child));
      EXPECT_LE(text.cy, height);
    } else if (kind == L"Button") {
      const DWORD type = style & BS_TYPEMASK;
      const int room = type == BS_3STATE     ? kCheckRoom
                       : type == BS_GROUPBOX ? kFrameRoom
                                             : kButtonRoom;
      EXPECT_LE(text.cx + room, width) << ui::Ansi(TextOf(child));
      if (type != BS_GROUPBOX) {
        EXPECT_LE(text.cy, height);
      }
    } else if (kind == L"ComboBox") {
      for (const auto& [entry, data] : dialog.Entries(id)) {
        const SIZE size = Extent(font.get(), entry);
        EXPECT_LE(size.cx + GetSystemMetrics(SM_CXVSCROLL) + kButtonRoom, width) << ui::Ansi(entry);
      }
    }
  }
  // The several-screens list ends where the interval list above it ends.
  EXPECT_EQ(places[IDC_CBOSCREENS].right, places[IDC_CBOINTERVAL].right);
  EXPECT_EQ(places[IDC_CBOSCREENS].left, places[IDC_CBOINTERVAL].left);
  // Only the rule's frame holds other controls, and those wholly. A folder's
  // button stands on its box's last column, as the Japanese places have it.
  for (auto a = places.begin(); a != places.end(); ++a) {
    for (auto b = std::next(a); b != places.end(); ++b) {
      RECT common{};
      if (!IntersectRect(&common, &a->second, &b->second)) continue;
      const bool framed = (a->first == IDC_FRARULE && Inside(b->second, a->second)) ||
                          (b->first == IDC_FRARULE && Inside(a->second, b->second));
      const bool folderButton =
          ((a->first == IDC_TXTFOLDER && b->first == IDC_CMDFOLDER) ||
           (a->first == IDC_TXTDARKFOLDER && b->first == IDC_CMDDARKFOLDER)) &&
          common.right - common.left <= 1;
      EXPECT_TRUE(framed || folderButton) << a->first << " overlaps " << b->first;
    }
  }
}

void ExpectAccessKeys(const ConfigDialog& dialog, std::wstring_view letters) {
  std::wstring keys;
  for (HWND child = GetWindow(dialog.Window(), GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassOf(child) == L"Edit" || ClassOf(child) == L"ComboBox") continue;
    const std::wstring text = TextOf(child);
    for (size_t at = text.find(L'&'); at != std::wstring::npos && at + 1 < text.size();
         at = text.find(L'&', at + 2)) {
      if (text[at + 1] != L'&') keys += static_cast<wchar_t>(towupper(text[at + 1]));
    }
  }
  std::wstring expected(letters);
  std::sort(keys.begin(), keys.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Ansi(keys), Ansi(expected));  // a letter twice shows as a repeat
}

}  // namespace ui
