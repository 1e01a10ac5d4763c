// Owning wrappers for the Win32 handles both programs use.
#pragma once

#include <objbase.h>
#include <windows.h>
// After windows.h, which it needs.
#include <oleauto.h>

#include <memory>

struct RegKeyCloser {
  // The result of closing is not examined.
  void operator()(HKEY key) const noexcept { RegCloseKey(key); }
};
using UniqueHkey = std::unique_ptr<std::remove_pointer_t<HKEY>, RegKeyCloser>;

struct FindCloser {
  void operator()(HANDLE find) const noexcept { FindClose(find); }
};
using UniqueFind = std::unique_ptr<void, FindCloser>;

// Takes a FindFirstFileA or FindFirstFileW result; INVALID_HANDLE_VALUE becomes an empty owner.
inline UniqueFind AdoptFind(HANDLE find) {
  return UniqueFind(find == INVALID_HANDLE_VALUE ? nullptr : find);
}

// Memory that the system allocated for the caller, to be given back with LocalFree.
struct LocalFreer {
  void operator()(void* memory) const noexcept { LocalFree(memory); }
};
template <typename T>
using UniqueLocal = std::unique_ptr<T, LocalFreer>;

// Memory that a COM or shell call allocated for the caller.
struct CoTaskMemFreer {
  void operator()(void* memory) const noexcept { CoTaskMemFree(memory); }
};

// A string that COM allocated, for the calls that take or give a BSTR.
struct BstrFreer {
  void operator()(BSTR text) const noexcept { SysFreeString(text); }
};
using UniqueBstr = std::unique_ptr<OLECHAR, BstrFreer>;

struct HandleCloser {
  void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};
// A kernel object; a file's owner holds the file's handle.
using UniqueHandle = std::unique_ptr<void, HandleCloser>;
using UniqueFile = UniqueHandle;

inline UniqueFile AdoptFile(HANDLE file) {
  return UniqueFile(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

// Initialises COM, apartment-threaded, while it lives: for a program's entry, or
// for a call that needs COM on a thread that may already have it (the calls nest).
class ComScope {
 public:
  ComScope() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComScope() {
    if (ok_) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  bool ok_;
};
