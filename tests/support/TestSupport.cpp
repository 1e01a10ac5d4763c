// Helpers for tests that run under wine.
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <type_traits>

#include "WinHandles.h"

using Microsoft::WRL::ComPtr;

namespace kt {

// Supplies the tests with text conversion, scratch folders, processes, message boxes, pictures and
// desktop settings on top of Win32. Several narrow-string functions widen their arguments with the
// ANSI code page and call the wide interface. Programs start through StartProcess, are held by a
// Process, and RunToExit polls them while it answers their message boxes. Unix commands take a
// separate path through RunUnixShell, which learns their status from a file. Pictures pass through
// Image, whose pixels hold red in the low byte, whichever file format is used.
std::wstring Widen(UINT codePage, std::string_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  // The first call counts the units and the second fills them. The length is passed explicitly, so
  // no terminator is counted; a length of 0 would be an error, hence the early return for empty
  // text.
  const int size = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), size);
  return wide;
}

std::string Narrow(UINT codePage, std::wstring_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  // Measured and filled in two calls like Widen. Characters that an ANSI code page lacks come out
  // as its default character, so the way back may not give the same text.
  const int size =
      WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), length, narrow.data(), size, nullptr, nullptr);
  return narrow;
}

namespace {

[[noreturn]] void Die(const std::string& what) {
  // Reads the thread's last error, so it must be called right after the failing call, before
  // another API call can change it.
  throw std::runtime_error(what + " (error " + std::to_string(GetLastError()) + ")");
}

void CheckHr(HRESULT hr, const char* what) {
  // The code appears as a signed decimal: 0x80004005 is printed as -2147467259.
  if (FAILED(hr)) throw std::runtime_error(std::string(what) + " failed: " + std::to_string(hr));
}

std::wstring Wide(const std::string& text) {
  return Widen(CP_ACP, text);
}

// COM for the test thread, once.
void EnsureCom() {
  // Runs once, on the first thread that needs COM; later calls find the static already set.
  static const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  (void)hr;
}

ComPtr<IWICImagingFactory> Factory() {
  EnsureCom();
  ComPtr<IWICImagingFactory> factory;
  CheckHr(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_PPV_ARGS(&factory)),
          "CoCreateInstance(WIC)");
  return factory;
}

// The environment block: the current variables with the overrides applied, in
// ANSI, or in UTF-16 as CreateProcessW takes it with CREATE_UNICODE_ENVIRONMENT.
template <typename Char>
std::basic_string<Char> EnvironmentBlock(
    const std::vector<std::pair<std::basic_string<Char>, std::basic_string<Char>>>& env) {
  using Text = std::basic_string<Char>;
  constexpr bool kWide = std::is_same_v<Char, wchar_t>;
  // A map keeps one value per name, so an override replaces the inherited one, and it yields the
  // names in sorted order. Names are matched by exact case.
  std::map<Text, Text, std::less<>> vars;
  Char* block = nullptr;
  if constexpr (kWide) {
    block = GetEnvironmentStringsW();
  } else {
    block = GetEnvironmentStringsA();
  }
  // The block is a row of terminated strings closed by an empty one, so each step skips a string
  // and its terminator and stops at the empty one.
  for (const Char* p = block; *p != Char{}; p += std::char_traits<Char>::length(p) + 1) {
    const Text entry(p);
    // In "=C:=C:\work" the search from index 1 finds the sign at 3, which gives the name "=C:"; a
    // search from 0 would give an empty name.
    const size_t eq = entry.find(Char{'='}, 1);  // names such as "=C:" start with "="
    if (eq != Text::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  if constexpr (kWide) {
    FreeEnvironmentStringsW(block);
  } else {
    FreeEnvironmentStringsA(block);
  }
  // Applied after the inherited variables and in list order, so the last entry for a name wins.
  for (const auto& [name, value] : env) vars[name] = value;
  Text result;
  // Each pair ends with its own terminator and one more closes the block: A=1 and B=2 give "A=1",
  // null, "B=2", null, null.
  for (const auto& [name, value] : vars) result += name + Char{'='} + value + Char{};
  return result + Char{};
}

// Starts program with args and an environment block (UTF-16 when flags say
// CREATE_UNICODE_ENVIRONMENT, else ANSI).
PROCESS_INFORMATION StartProcess(const std::wstring& program, const std::wstring& args, DWORD flags,
                                 void* block) {
  // The program is quoted because scratch paths contain a space. The string is not const, since
  // CreateProcessW may write into the command line it is given.
  std::wstring commandLine = L"\"" + program + L"\"" + (args.empty() ? L"" : L" " + args);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // Under load, Wine now and then refuses a start with ERROR_INTERNAL_ERROR
  // although nothing is wrong with the program: such a start is tried again.
  for (int attempt = 1;; ++attempt) {
    if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags, block,
                       nullptr, &startup, &info)) {
      return info;
    }
    // At most three attempts are made, 100 ms apart; any other error ends the loop at once,
    // because Die throws.
    if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == 3) {
      Die("CreateProcessW " + Narrow(CP_UTF8, commandLine));
    }
    Sleep(100);
  }
}

}  // namespace

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH, temp);
  // The process id separates test programs running at the same time, the counter separates folders
  // within one process, and the tick count separates runs that reuse an id. The space makes
  // callers quote their paths properly.
  path_ = std::string(temp) + "kt " + std::to_string(GetCurrentProcessId()) + "_" +
          std::to_string(counter++) + "_" + std::to_string(GetTickCount());
  MakeDir(path_);
}

TempDir::~TempDir() {
  // Removal reports no failure, so a file still held open can leave the folder behind without
  // failing the test.
  RemoveTree(path_);
}

void MakeDir(const std::string& path) {
  // An existing folder is an error, so a TempDir can't silently share one. Parents are not
  // created.
  if (!CreateDirectoryA(path.c_str(), nullptr)) Die("CreateDirectoryA " + path);
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  // Binary mode keeps line ends as given; text mode would turn each LF into CR LF and spoil exact
  // comparisons.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool PathExists(const std::string& path) {
  // True for folders as well as files.
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

namespace {

// Through the wide interface, so that names the code page lacks and paths of
// 260 units or more go too.
void RemoveTreeWide(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  // A read-only entry would refuse deletion. The attributes were saved first, because the tests
  // below need the original folder and link bits.
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  // A link to a folder is removed itself, never followed.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    WIN32_FIND_DATAW entry{};
    // The search handle lives as long as this if statement, so it is closed before the folder is
    // removed; an open search would keep the folder in use.
    if (const UniqueFind find = AdoptFind(FindFirstFileW((path + L"\\*").c_str(), &entry))) {
      do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") RemoveTreeWide(path + L"\\" + name);
      } while (FindNextFileW(find.get(), &entry));
    }
    RemoveDirectoryW(path.c_str());
  } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    // Here the entry is a link to a folder, which DeleteFileW doesn't accept. Removing it leaves
    // the target's contents alone.
    RemoveDirectoryW(path.c_str());
  } else {
    DeleteFileW(path.c_str());
  }
}

}  // namespace

void RemoveTree(const std::string& path) {
  RemoveTreeWide(Wide(path));
}

void PutInPlace(const std::string& path, const StandIn& standIn) {
  RemoveTree(path);
  if (standIn.bytes) WriteFileBytes(path, *standIn.bytes);
  if (standIn.folder) MakeDir(path);
  if (standIn.readOnly) SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
}

std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

std::string UnixPath(const std::string& path) {
  // Wine's own kernel32 export; the Unix name comes from the process heap.
  using UnixName = char*(CDECL*)(LPCWSTR);
  // Looked up once. The export exists under Wine alone, so a null pointer means that the tests run
  // on Windows itself.
  static const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (unixName == nullptr) throw std::runtime_error("not running under wine");
  char* name = unixName(Wide(path).c_str());
  if (name == nullptr) Die("wine_get_unix_file_name " + path);
  // The result is already quoted for the shell, so callers join it into commands without adding
  // quotes. The path itself must hold no single quote.
  std::string quoted(1, '\'');
  quoted.append(name).append(1, '\'');
  // The name is freed after it was copied into quoted, with the same heap that it came from.
  HeapFree(GetProcessHeap(), 0, name);
  return quoted;
}

void RunUnixShell(const std::string& command) {
  // Wine starts a Unix program detached, without a handle to wait on, so the
  // command's status arrives in a file that appears whole when it is done.
  const TempDir scratch;
  const std::string status = scratch / "status";
  const std::string unixStatus = UnixPath(status);
  // The parentheses run command in a subshell, so an exit inside it doesn't skip the echo. The
  // status goes to a .part file first and mv then renames it, so the loop below can't find a file
  // that is still empty. The whole stands in double quotes, so command must not contain any.
  std::string line = "/bin/sh -c \"(" + command + "); echo $? >" + unixStatus + ".part && mv " +
                     unixStatus + ".part " + unixStatus + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // Z: is Wine's drive for the Unix root, which makes this /bin/sh.
  if (!CreateProcessA("Z:\\bin\\sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info)) {
    Die("CreateProcessA " + line);
  }
  for (int waited = 0; !PathExists(status); waited += 20) {
    // Throws after about 120 seconds of sleeping; the Unix command itself is not stopped.
    if (waited > 120000) throw std::runtime_error("no end of: " + command);
    Sleep(20);
  }
  // echo ends the number with LF, so success is exactly these two characters.
  if (ReadFileBytes(status) != "0\n") throw std::runtime_error("failed: " + command);
}

void MakeFolderLink(const std::string& link, const std::string& target) {
  RunUnixShell("ln -s " + UnixPath(target) + " " + UnixPath(link));
  // ln succeeding is not enough: the tests need Wine to present the link as a reparse point, since
  // RemoveTree decides by that bit.
  const DWORD attributes = GetFileAttributesA(link.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    throw std::runtime_error("no folder link at " + link);
  }
}

ImmutableFile::ImmutableFile(std::string path) : path_(std::move(path)) {
  // If this throws, the object was never built and its destructor doesn't run, so no flag is
  // cleared that was not set.
  RunUnixShell("chattr +i " + UnixPath(path_));
}

ImmutableFile::~ImmutableFile() {
  // An exception leaving a destructor would end the test program, so a failure is recorded against
  // the current test instead. The flag must be cleared before the file's folder can be removed.
  try {
    RunUnixShell("chattr -i " + UnixPath(path_));
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
}

bool OnWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::string UserName() {
  char name[256] = {};
  DWORD size = sizeof name;
  // A failed call gives an empty name, not an exception.
  return GetUserNameA(name, &size) ? name : "";
}

std::string BuiltProgram(const char* variable) {
  const char* unixPath = std::getenv(variable);
  if (unixPath == nullptr) throw std::runtime_error(std::string(variable) + " is not set");
  std::string path = unixPath;
  // "/build/kivoshow.exe" becomes "Z:/build/kivoshow.exe" here and "Z:\build\kivoshow.exe" after
  // the loop. A path that already has a drive letter keeps it.
  if (!path.empty() && path.front() == '/') path = "Z:" + path;  // wine's drive for "/"
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

std::string InstallProgram(const char* variable, const std::string& folder) {
  const std::string source = BuiltProgram(variable);
  // The part taken from source includes its backslash, so folder must come without one at the end.
  // A source without any backslash makes substr throw.
  const std::string target = folder + source.substr(source.rfind('\\'));
  if (!CopyFileA(source.c_str(), target.c_str(), FALSE)) Die("CopyFileA " + target);
  return target;
}

Process::Process(const std::string& exe, const std::string& args, const Environment& env)
    : Process(exe, Wide(args), env) {}

Process::Process(const std::string& exe, const std::wstring& args, const Environment& env) {
  // A named variable, because the call needs a writable block that lasts until the process has
  // been created.
  std::string block = EnvironmentBlock(env);  // ANSI, as CreateProcessW takes it by default
  info_ = StartProcess(Wide(exe), args, 0, block.data());
}

Process::Process(const std::wstring& exe, const std::wstring& args, const WideEnvironment& env) {
  // The element type chooses the UTF-16 form of the block, and the flag below must match it, or
  // the block would be read as ANSI.
  std::wstring block = EnvironmentBlock(env);
  info_ = StartProcess(exe, args, CREATE_UNICODE_ENVIRONMENT, block.data());
}

Process::~Process() {
  // A wait of 0 ms merely asks whether the process still runs. Termination is asynchronous, so the
  // second wait gives it up to 5 seconds to let go of its files before a test removes their
  // folder.
  if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(info_.hProcess, 99);
    WaitForSingleObject(info_.hProcess, 5000);
  }
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

std::optional<DWORD> Process::Wait(DWORD timeoutMs) {
  // A time-out leaves the process running, so the caller may wait again. The exit code is read
  // after the end is certain, since before that it would be a placeholder.
  if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(info_.hProcess, &code);
  return code;
}

RunResult RunProgram(const std::string& exe, const std::string& args, const Environment& env,
                     const char* boxTitle, DWORD timeoutMs) {
  return RunProgram(exe, Wide(args), env, boxTitle, timeoutMs);
}

namespace {

// Waits for process to exit, answering each message box titled boxTitle with
// OK and recording its text; name says what runs, for the time-out's message.
RunResult RunToExit(Process& process, const char* boxTitle, DWORD timeoutMs,
                    const std::wstring& name) {
  RunResult result;
  const DWORD start = GetTickCount();
  for (;;) {
    // The short wait also sets the pace of the loop: about every 20 ms it looks for a message box,
    // which would otherwise block the program for ever.
    if (const auto code = process.Wait(20)) {
      result.ExitCode = *code;
      return result;
    }
    if (HWND box = FindProcessWindow(process.Id(), boxTitle)) {
      // The text is read before OK is pressed, because the box may vanish right after.
      result.ErrorBoxes.push_back(MessageBoxText(box));
      PressOk(box);
      // Wait for the box to go, so that it is not read twice.
      for (int i = 0; i < 250 && IsWindow(box); ++i) Sleep(20);
    }
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 0x20,
    // or 32 ms. The exception unwinds the caller's Process, whose destructor ends the program.
    if (GetTickCount() - start > timeoutMs) {
      throw std::runtime_error("timed out running " + Narrow(CP_UTF8, name));
    }
  }
}

}  // namespace

RunResult RunProgram(const std::string& exe, const std::wstring& args, const Environment& env,
                     const char* boxTitle, DWORD timeoutMs) {
  Process process(exe, args, env);
  return RunToExit(process, boxTitle, timeoutMs, Wide(exe) + L" " + args);
}

RunResult RunProgram(const std::wstring& exe, const std::wstring& args, const WideEnvironment& env,
                     const char* boxTitle, DWORD timeoutMs) {
  Process process(exe, args, env);
  return RunToExit(process, boxTitle, timeoutMs, exe + L" " + args);
}

HWND FindTopWindowWhere(const std::function<bool(HWND window, DWORD process)>& test) {
  struct Search {
    const std::function<bool(HWND, DWORD)>& test;
    HWND found;
  } search{test, nullptr};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (!s->test(window, process)) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindProcessWindow(DWORD pid, const std::string& title) {
  return FindTopWindowWhere([&](HWND window, DWORD owner) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return owner == pid && title == text;
  });
}

HWND WaitForProcessWindow(DWORD pid, const std::string& title, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  // The window is looked for right away and then about every 20 ms; a limit of 0 returns null
  // without looking.
  while (GetTickCount() - start < timeoutMs) {
    if (HWND window = FindProcessWindow(pid, title)) return window;
    Sleep(20);
  }
  return nullptr;
}

std::string MessageBoxText(HWND box) {
  wchar_t text[2048] = {};
  // Control 0xFFFF is the box's text. Read as UTF-16 and returned as UTF-8, so it doesn't depend
  // on the code page; anything beyond 2047 units is cut.
  GetDlgItemTextW(box, 0xFFFF, text, 2048);
  return Narrow(CP_UTF8, text);
}

void PressOk(HWND box) {
  // Posted, as a click is: a sent message would wait for whatever the click starts.
  if (HWND ok = GetDlgItem(box, IDOK)) {
    PostMessageA(ok, BM_CLICK, 0, 0);
  } else {
    // Without an OK button, the box gets the command that the button would have sent.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
}

Image DistinctImage(int32_t width, int32_t height) {
  Image image{width, height, std::vector<int32_t>(static_cast<size_t>(width) * height)};
  for (size_t i = 0; i < image.Pixels.size(); ++i) {
    // Spread the index over the three channels; unique while there are fewer than 2^24 pixels.
    const uint32_t n = static_cast<uint32_t>(i) * 2654435761u % 16777213u;
    image.Pixels[i] = static_cast<int32_t>(n);
  }
  return image;
}

Image SolidImage(int32_t width, int32_t height, int32_t colour) {
  return Image{width, height, std::vector<int32_t>(static_cast<size_t>(width) * height, colour)};
}

Image ReadBmp24(const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  auto u32 = [&](size_t at) {
    uint32_t v = 0;
    // Copied instead of cast because fields such as the one at 18 are not aligned for a 32-bit
    // read. The size test below must come before the first use, as the lambdas check no range.
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  auto u16 = [&](size_t at) {
    uint16_t v = 0;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
  };
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') {
    throw std::runtime_error(path + " is not a bitmap");
  }
  const int32_t width = static_cast<int32_t>(u32(18));
  const int32_t height = static_cast<int32_t>(u32(22));
  // A negative height would mean rows stored from the top, which the loop below doesn't read, so
  // it is refused.
  if (u16(28) != 24 || u32(30) != 0 || width <= 0 || height <= 0) {
    throw std::runtime_error(path + " is not a bottom-up 24-bit BI_RGB bitmap");
  }
  // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored in 16.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  const size_t offset = u32(10);
  // The size field and the computed end must both equal the real length, so a truncated file and
  // one with extra bytes both fail here, before the rows are read.
  if (u32(2) != bytes.size() || offset + stride * height != bytes.size()) {
    throw std::runtime_error(path + " has the wrong size");
  }
  Image image{width, height, std::vector<int32_t>(static_cast<size_t>(width) * height)};
  for (int32_t y = 0; y < height; ++y) {
    // The last stored row is the top one, so y = 0 reads row height - 1.
    const auto* row = reinterpret_cast<const uint8_t*>(
        bytes.data() + offset + stride * static_cast<size_t>(height - 1 - y));
    for (int32_t x = 0; x < width; ++x) {
      const uint8_t* p = row + 3 * x;
      // The file stores blue, green, red; the pixel has red in the low byte and blue in the third.
      image.Pixels[static_cast<size_t>(y) * width + x] = p[2] + p[1] * 256 + p[0] * 65536;
    }
  }
  return image;
}

void WriteBmp24(const std::string& path, const Image& image) {
  const size_t stride = (static_cast<size_t>(image.Width) * 3 + 3) / 4 * 4;
  // The headers take 14 + 40 = 54 bytes, so a 7 by 5 picture needs 54 + 24 * 5 = 174. The zeros
  // already serve as row padding and as the fields not set below, compression among them.
  std::string bytes(54 + stride * image.Height, '\0');
  auto put = [&](size_t at, uint32_t v, int n) {
    // Writes the low byte first, as the format requires.
    for (int i = 0; i < n; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(2, static_cast<uint32_t>(bytes.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(image.Width), 4);
  put(22, static_cast<uint32_t>(image.Height), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int32_t y = 0; y < image.Height; ++y) {
    const size_t row = 54 + stride * static_cast<size_t>(image.Height - 1 - y);
    for (int32_t x = 0; x < image.Width; ++x) {
      const int32_t c = image.At(x, y);
      bytes[row + 3 * x] = static_cast<char>(c >> 16);
      bytes[row + 3 * x + 1] = static_cast<char>(c >> 8);
      bytes[row + 3 * x + 2] = static_cast<char>(c);
    }
  }
  WriteFileBytes(path, bytes);
}

namespace {

// Encodes pixels of a WIC format, stride bytes a row, as a JPEG file.
void EncodeJpeg(const std::string& path, int32_t width, int32_t height, WICPixelFormatGUID format,
                UINT stride, std::vector<uint8_t>& pixels) {
  const auto factory = Factory();
  ComPtr<IWICStream> stream;
  CheckHr(factory->CreateStream(&stream), "CreateStream");
  CheckHr(stream->InitializeFromFilename(Wide(path).c_str(), GENERIC_WRITE),
          "InitializeFromFilename");
  ComPtr<IWICBitmapEncoder> encoder;
  CheckHr(factory->CreateEncoder(GUID_ContainerFormatJpeg, nullptr, &encoder), "CreateEncoder");
  CheckHr(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache), "encoder Initialize");
  ComPtr<IWICBitmapFrameEncode> frame;
  CheckHr(encoder->CreateNewFrame(&frame, nullptr), "CreateNewFrame");
  CheckHr(frame->Initialize(nullptr), "frame Initialize");
  CheckHr(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)), "SetSize");
  // SetPixelFormat overwrites its argument with the format that the encoder will really use, so a
  // copy is kept for comparison. Without it, bytes laid out for one format could be encoded as
  // another.
  const WICPixelFormatGUID wanted = format;
  CheckHr(frame->SetPixelFormat(&format), "SetPixelFormat");
  if (!IsEqualGUID(format, wanted)) throw std::runtime_error("the JPEG encoder changed the format");
  CheckHr(frame->WritePixels(static_cast<UINT>(height), stride, static_cast<UINT>(pixels.size()),
                             pixels.data()),
          "WritePixels");
  // The frame has to be committed before the encoder that contains it.
  CheckHr(frame->Commit(), "frame Commit");
  CheckHr(encoder->Commit(), "encoder Commit");
  // The file stays open until the last of these lets go of the stream.
  frame.Reset();
  encoder.Reset();
  stream.Reset();
}

ComPtr<IWICBitmapFrameDecode> DecodeFrame(const std::string& path) {
  ComPtr<IWICBitmapDecoder> decoder;
  CheckHr(Factory()->CreateDecoderFromFilename(Wide(path).c_str(), nullptr, GENERIC_READ,
                                               WICDecodeMetadataCacheOnDemand, &decoder),
          "CreateDecoderFromFilename");
  ComPtr<IWICBitmapFrameDecode> frame;
  CheckHr(decoder->GetFrame(0, &frame), "GetFrame");
  return frame;
}

}  // namespace

Image WriteJpeg(const std::string& path, const Image& image) {
  // Rows are packed without padding, which WIC accepts because the stride is passed along.
  const UINT stride = static_cast<UINT>(image.Width) * 3;
  std::vector<uint8_t> pixels(static_cast<size_t>(stride) * image.Height);
  for (size_t i = 0; i < image.Pixels.size(); ++i) {
    pixels[3 * i] = static_cast<uint8_t>(image.Pixels[i] >> 16);
    pixels[3 * i + 1] = static_cast<uint8_t>(image.Pixels[i] >> 8);
    pixels[3 * i + 2] = static_cast<uint8_t>(image.Pixels[i]);
  }
  EncodeJpeg(path, image.Width, image.Height, GUID_WICPixelFormat24bppBGR, stride, pixels);
  // JPEG loses detail, so the result is what a decoder sees in the file and not the image passed
  // in; tests should compare against this one.
  return DecodeWithWic(path);
}

void WriteGreyJpeg(const std::string& path, const Image& image) {
  std::vector<uint8_t> pixels(image.Pixels.size());
  // Takes the low byte, which is the red channel, as the grey level.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(image.Pixels[i]);
  EncodeJpeg(path, image.Width, image.Height, GUID_WICPixelFormat8bppGray,
             static_cast<UINT>(image.Width), pixels);
}

WICPixelFormatGUID PixelFormatOf(const std::string& path) {
  WICPixelFormatGUID format{};
  CheckHr(DecodeFrame(path)->GetPixelFormat(&format), "GetPixelFormat");
  return format;
}

Image DecodeWithWic(const std::string& path) {
  const auto factory = Factory();
  const ComPtr<IWICBitmapFrameDecode> frame = DecodeFrame(path);
  ComPtr<IWICFormatConverter> converter;
  CheckHr(factory->CreateFormatConverter(&converter), "CreateFormatConverter");
  // Brings whatever the file holds, a grey picture for instance, to three bytes a pixel, so the
  // loop below needs one layout.
  CheckHr(converter->Initialize(frame.Get(), GUID_WICPixelFormat24bppBGR, WICBitmapDitherTypeNone,
                                nullptr, 0.0, WICBitmapPaletteTypeCustom),
          "converter Initialize");
  UINT width = 0, height = 0;
  CheckHr(converter->GetSize(&width, &height), "GetSize");
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * 3 * height);
  CheckHr(
      converter->CopyPixels(nullptr, width * 3, static_cast<UINT>(pixels.size()), pixels.data()),
      "CopyPixels");
  Image image{static_cast<int32_t>(width), static_cast<int32_t>(height),
              std::vector<int32_t>(static_cast<size_t>(width) * height)};
  for (size_t i = 0; i < image.Pixels.size(); ++i) {
    image.Pixels[i] = pixels[3 * i + 2] + pixels[3 * i + 1] * 256 + pixels[3 * i] * 65536;
  }
  return image;
}

void SetDesktopValue(const char* name, const std::optional<std::string>& text) {
  HKEY key = nullptr;
  // Opens the key or creates it if missing, so a value can be written in a fresh prefix too.
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\desktop", 0, nullptr, 0, KEY_ALL_ACCESS,
                      nullptr, &key, nullptr) != ERROR_SUCCESS) {
    Die("RegCreateKeyExA");
  }
  // An empty optional means that the value must not exist, which differs from an empty text. This
  // lets values from GetDesktopValue be written back as they were.
  if (text) {
    // The size of a registry text includes its terminator, hence the + 1.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text->c_str()),
                   static_cast<DWORD>(text->size() + 1));
  } else {
    RegDeleteValueA(key, name);
  }
  RegCloseKey(key);
}

std::optional<std::string> GetDesktopValue(const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\desktop", 0, KEY_READ, &key) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  char buffer[4096] = {};
  // One byte is held back, so the buffer ends in a null even if the value was stored without one.
  // A longer value fails and gives an empty optional.
  DWORD size = sizeof buffer - 1;
  const LONG result =
      RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
  // Closed before the result is examined, so both ways out release the key.
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return std::nullopt;
  return std::string(buffer);
}

DesktopValues ReadDesktop() {
  // WriteDesktop reads the values by position, so the order here must stay the same as there.
  return {GetDesktopValue("Wallpaper"), GetDesktopValue("TileWallpaper"),
          GetDesktopValue("WallpaperStyle")};
}

void WriteDesktop(const DesktopValues& values) {
  SetDesktopValue("Wallpaper", values[0]);
  SetDesktopValue("TileWallpaper", values[1]);
  SetDesktopValue("WallpaperStyle", values[2]);
}

RegValue RegValue::Dword(uint32_t value) {
  return {REG_DWORD, std::string(reinterpret_cast<const char*>(&value), sizeof value)};
}

RegValue RegValue::Text(const std::string& text) {
  const std::wstring wide = Widen(CP_UTF8, text);
  return {REG_SZ, std::string(reinterpret_cast<const char*>(wide.c_str()),
                              (wide.size() + 1) * sizeof(wchar_t))};
}

namespace {
constexpr const wchar_t* kThemeKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t* kThemeNames[] = {L"SystemUsesLightTheme", L"AppsUseLightTheme"};
}  // namespace

void SetThemeValue(const wchar_t* name, const std::optional<RegValue>& value) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kThemeKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    Die("RegCreateKeyExW");
  }
  if (value) {
    RegSetValueExW(key, name, 0, value->Type, reinterpret_cast<const BYTE*>(value->Bytes.data()),
                   static_cast<DWORD>(value->Bytes.size()));
  } else {
    RegDeleteValueW(key, name);
  }
  RegCloseKey(key);
}

std::optional<RegValue> GetThemeValue(const wchar_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kThemeKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::string buffer(4096, '\0');
  DWORD type = REG_NONE;
  DWORD size = static_cast<DWORD>(buffer.size());
  const LONG result =
      RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return std::nullopt;
  buffer.resize(size);
  return RegValue{type, buffer};
}

ThemeGuard::ThemeGuard()
    : system_(GetThemeValue(kThemeNames[0])), apps_(GetThemeValue(kThemeNames[1])) {
  for (const wchar_t* name : kThemeNames) SetThemeValue(name, std::nullopt);
}

ThemeGuard::~ThemeGuard() {
  SetThemeValue(kThemeNames[0], system_);
  SetThemeValue(kThemeNames[1], apps_);
}

void ThemeGuard::SetDark(bool dark) {
  SetThemeValue(kThemeNames[0], RegValue::Dword(dark ? 0 : 1));
}

DesktopState ProbeDesktop() {
  const TempDir dir;
  const std::string output = dir / "desktop.txt";
  // A separate process reports the desktop through a file, whose path is quoted for the space in
  // it. dir must live until the file has been read.
  const RunResult result = RunProgram(BuiltProgram("KIVO_PROBE_EXE"), "\"" + output + "\"");
  if (result.ExitCode != 0) throw std::runtime_error("desktop_probe failed");
  std::istringstream lines(ReadFileBytes(output));
  DesktopState state{};
  // The wallpaper takes the whole first line, since a path may contain spaces, which >> would stop
  // at.
  std::getline(lines, state.Wallpaper);
  lines >> state.Colour;
  return state;
}

ScreenSize Screen() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace kt
