// A picture file's size as shown, from its own header where the kind tells it
// there, else from the decoder.
#pragma once

#include <optional>
#include <string>

#include "Picture.h"
#include "PictureHeader.h"

// The size of the picture in the file, upright as it is shown: from the header
// of a JPEG (with its Exif orientation), BMP, PNG or GIF, and from the decoder's
// frame 0 for other kinds and for headers that do not read. Nothing when neither
// can tell it (a file that cannot be opened, damaged, or not a picture).
std::optional<PictureSize> ReadPictureSize(const std::wstring& path,
                                           const DecoderOpener& open = OpenDecoderFromFile);
