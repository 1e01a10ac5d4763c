// Writes a canvas, described by its size, back colour and copies, as a 24-bit BMP file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BmpLayout.h"

class Picture;

struct PlacedCopy {
  const Picture* Source;
  PixelCopy Copy;  // already clipped to the picture and the canvas
};

// Renders band by band straight into the file, so no full pixel buffer is ever
// held. A bitmap the format cannot hold, or a failed write, throws KivoError and
// leaves no file behind.
void WriteBitmapFile(const std::string& path, int32_t width, int32_t height, int32_t backColour,
                     const std::vector<PlacedCopy>& copies);
