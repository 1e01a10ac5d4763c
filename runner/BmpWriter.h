// Writes a canvas of picture copies as a 24-bit BMP file, reading the picture once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BitmapPass.h"

// Sizes the file first, then writes the bitmap at its offsets in one top-down
// pass over the picture; returns the colours at job.Samples. A bitmap the
// format cannot hold, or a failed write, throws KivoError and leaves no file behind.
std::vector<int32_t> WriteBitmapFile(const std::string& path, const BitmapJob& job,
                                     const RowSource& picture);

// The layout of a width x height bitmap; throws KivoError when the format cannot hold it.
BmpLayout PlanBmpOrFail(int32_t width, int32_t height);

// Sizes the file for a width x height bitmap and lets write fill it at its
// offsets, reading back what it wrote where it needs; the writes reach the file
// in whole bands (BandedStore), however small they are. A bitmap the format
// cannot hold, a failed write or read, or a throw from write leaves no file behind.
void WriteBitmapParts(const std::string& path, int32_t width, int32_t height,
                      const std::function<void(ByteStore&, const BmpLayout&)>& write);
