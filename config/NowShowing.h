// The plain rules of the "Now showing" line and of Show in folder: the names the
// line gives, its tooltip, and how Explorer is asked to select a picture. No
// operating system here.
#pragma once

#include <span>
#include <string>
#include <string_view>

// What the line shows while no change has been recorded yet.
inline constexpr std::wstring_view kNothingShown = L"\u2014";

// The name of a picture on the line: its folder's name and its file name
// ("Holiday 2026\beach.jpg"), or the whole path when no folder is above it.
std::wstring_view ShownNameOf(std::wstring_view path);

// The line's text for the current change's pictures, primary first: each
// picture's shown name once, joined by separator; kNothingShown when there are none.
std::wstring ShownNames(std::span<const std::wstring> paths, std::wstring_view separator);

// The line's tooltip: each picture's full path once, one a line; empty for none.
std::wstring ShownPaths(std::span<const std::wstring> paths);

// Explorer's arguments that open the folder of path with its file selected. The
// path is quoted, so that blanks and commas in it stay part of it.
std::wstring ExplorerSelectArguments(std::wstring_view path);

// Explorer of the Windows folder, as the folder's text has it with or without a
// separator at its end (a root such as "C:\").
std::wstring ExplorerProgram(std::wstring_view windowsFolder);

// The command line that starts program with arguments: the program quoted,
// then the arguments after a blank when there are any.
std::wstring CommandLineOf(std::wstring_view program, std::wstring_view arguments);
