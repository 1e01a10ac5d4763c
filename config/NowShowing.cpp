// The names of the "Now showing" line and Explorer's command line for Show in folder.
#include "NowShowing.h"

#include <algorithm>
#include <vector>

namespace {

// Each path once, in order: one picture fitted to every monitor is one name.
std::vector<std::wstring_view> Distinct(std::span<const std::wstring> paths) {
  std::vector<std::wstring_view> distinct;
  for (const std::wstring& path : paths) {
    if (std::find(distinct.begin(), distinct.end(), path) == distinct.end()) {
      distinct.push_back(path);
    }
  }
  return distinct;
}

std::wstring Joined(const std::vector<std::wstring_view>& parts, std::wstring_view separator) {
  std::wstring line;
  for (std::wstring_view part : parts) {
    if (!line.empty()) line += separator;
    line += part;
  }
  return line;
}

}  // namespace

std::wstring_view ShownNameOf(std::wstring_view path) {
  const size_t last = path.find_last_of(L"\\/");
  if (last == std::wstring_view::npos || last == 0) return path;
  const size_t folder = path.find_last_of(L"\\/", last - 1);
  return folder == std::wstring_view::npos ? path : path.substr(folder + 1);
}

std::wstring ShownNames(std::span<const std::wstring> paths, std::wstring_view separator) {
  if (paths.empty()) return std::wstring(kNothingShown);
  std::vector<std::wstring_view> names = Distinct(paths);
  for (std::wstring_view& name : names) name = ShownNameOf(name);
  return Joined(names, separator);
}

std::wstring ShownPaths(std::span<const std::wstring> paths) {
  return Joined(Distinct(paths), L"\r\n");
}

std::wstring ExplorerSelectArguments(std::wstring_view path) {
  // A double quote cannot be part of a Windows path, so the quotes need no escape.
  return L"/select,\"" + std::wstring(path) + L"\"";
}

std::wstring ExplorerProgram(std::wstring_view windowsFolder) {
  std::wstring program(windowsFolder);
  if (!program.ends_with(L'\\') && !program.ends_with(L'/')) program += L'\\';
  return program + L"explorer.exe";
}

std::wstring CommandLineOf(std::wstring_view program, std::wstring_view arguments) {
  std::wstring line = L"\"" + std::wstring(program) + L"\"";
  if (!arguments.empty()) line += L" " + std::wstring(arguments);
  return line;
}
