// Writes a canvas of picture copies as a 24-bit BMP file, reading the picture once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BitmapPass.h"

// Sizes the file first, then writes the bitmap at its offsets in one top-down
// pass over the picture; returns the colours at job.Samples. A bitmap the
// format cannot hold, or a failed write, throws KivoError and leaves no file behind.
std::vector<int32_t> WriteBitmapFile(const std::string& path, const BitmapJob& job,
                                     const RowSource& picture);
