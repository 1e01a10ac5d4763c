// The shapes of the pictures of a list, from the sizes kept by earlier changes
// and, for a bounded number of the others, from the files' headers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Picture.h"
#include "ShapeMatch.h"
#include "SizesFormat.h"

// Headers read in one change at most: a large folder's shapes are learned over
// several changes, and the pictures not yet known are drawn only where a
// monitor has no picture of its shape.
inline constexpr size_t kHeaderReadsPerChange = 1000;

// The shape of each entry of list, whose files the walk met as stamps tell: as
// book keeps it for the file as it is, else read from the file and kept in book,
// up to kHeaderReadsPerChange of them; none for a file whose size cannot be read.
std::vector<std::optional<Shape>> ShapesOfPictures(const std::vector<std::wstring>& list,
                                                   const std::vector<FileStamp>& stamps,
                                                   SizeBook& book,
                                                   const DecoderOpener& open = OpenDecoderFromFile);
