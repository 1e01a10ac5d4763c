// The plain rules of the "Now showing" line and of Show in folder: the names the
// line gives and how Explorer is asked to select a picture. No operating system here.
#pragma once

#include <span>
#include <string>
#include <string_view>

// What the line shows while no change has been recorded yet.
inline constexpr std::wstring_view kNothingShown = L"\u2014";

// The last part of a path: what follows its last backslash or slash.
std::wstring_view FileNameOf(std::wstring_view path);

// The line's text for the current change's pictures, primary first: their file
// names, each once, joined by separator; kNothingShown when there are none.
std::wstring ShownNames(std::span<const std::wstring> paths, std::wstring_view separator);

// Explorer's arguments that open the folder of path with its file selected. The
// path is quoted, so that blanks and commas in it stay part of it.
std::wstring ExplorerSelectArguments(std::wstring_view path);
