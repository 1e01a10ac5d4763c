// Files replaced whole: a new file is written beside the old one and then takes
// its place, so a crash or a failed write leaves the old file or the new one.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Writes one piece of the new file to its handle; false when the write failed.
using PieceWriter = std::function<bool(HANDLE file, std::string_view piece)>;

// WriteFile of the whole piece.
bool WritePiece(HANDLE file, std::string_view piece);

// Writes bytes to path + ".new" in pieces through write, flushes it, and moves it
// over path; a ".new" left there, read-only or not, is replaced. False when a
// step failed, the old file is read-only or another writer has ".new" open; the
// old file is then as it was, and the new one is gone or the other writer's.
bool ReplaceFileWhole(const std::wstring& path, std::string_view bytes,
                      const PieceWriter& write = WritePiece);

// The whole content of a plain file, or nothing when it cannot be read (missing,
// a folder, locked) or is larger than maxBytes.
std::optional<std::string> ReadWholeFile(const std::wstring& path, size_t maxBytes);
