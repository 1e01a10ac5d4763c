// The monitors as the system reports them, in physical pixels (the runner is per-monitor aware).
#include "Screens.h"

#include <windows.h>

#include <new>
#include <utility>

namespace {

struct MonitorList {
  std::vector<PixelRect> Monitors;
  bool OutOfMemory = false;
};

// Nothing may be thrown through the system's frames: a lack of memory ends the
// listing here and is thrown again once EnumDisplayMonitors has returned.
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) noexcept {
  auto& list = *reinterpret_cast<MonitorList*>(data);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;  // gone since it was listed
  const RECT& r = info.rcMonitor;
  const PixelRect rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
  try {
    if (info.dwFlags & MONITORINFOF_PRIMARY) {
      list.Monitors.insert(list.Monitors.begin(), rect);
    } else {
      list.Monitors.push_back(rect);
    }
  } catch (const std::bad_alloc&) {
    list.OutOfMemory = true;
    return FALSE;
  }
  return TRUE;
}

// The system's real version: GetVersionEx tells a program without the newer
// systems in its manifest that it runs on Windows 8 (6.2) at most.
bool HasSpanStyle() {
  using GetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const auto rtlGetVersion = ntdll ? reinterpret_cast<GetVersion>(reinterpret_cast<void*>(
                                         GetProcAddress(ntdll, "RtlGetVersion")))
                                   : nullptr;
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (rtlGetVersion == nullptr || rtlGetVersion(&version) != 0) return false;
  return version.dwMajorVersion > 6 || (version.dwMajorVersion == 6 && version.dwMinorVersion >= 2);
}

}  // namespace

ScreenSet ReadScreens() {
  MonitorList list;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&list));
  if (list.OutOfMemory) throw std::bad_alloc();
  // The virtual screen is the monitors' bounding rectangle, taken from the one
  // listing: the metrics, read apart from it, can tell of a monitor plugged in
  // or out in between, and a bitmap of the wrong size would be stretched over
  // the screen.
  const PixelRect bounds = BoundingRect(list.Monitors);
  return {std::move(list.Monitors), bounds, HasSpanStyle() ? Spread::Span : Spread::Wrap};
}
