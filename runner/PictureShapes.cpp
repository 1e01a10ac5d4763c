// The shapes of a list's pictures, known or learned.
#include "PictureShapes.h"

#include "History.h"
#include "PictureSize.h"

// Walks both lists in step, asking the book first and the file second; an entry past the end of
// stamps, or unknown to the book once the read limit is reached, stays empty.
std::vector<std::optional<Shape>> ShapesOfPictures(const std::vector<std::wstring>& list,
                                                   const std::vector<FileStamp>& stamps,
                                                   SizeBook& book, const DecoderOpener& open) {
  std::vector<std::optional<Shape>> shapes(list.size());
  size_t reads = 0;
  for (size_t i = 0; i < list.size() && i < stamps.size(); ++i) {
    const uint64_t key = PathKey(list[i]);
    std::optional<KeptSize> size = book.Find(key, stamps[i]);
    if (!size && reads < kHeaderReadsPerChange) {
      ++reads;
      const std::optional<PictureSize> read = ReadPictureSize(list[i], open);
      // A failed read is kept as 0 x 0 and counts towards the limit; the check below then leaves
      // its shape empty.
      size = KeptSize{key, stamps[i], read ? static_cast<uint32_t>(read->Width) : 0,
                      read ? static_cast<uint32_t>(read->Height) : 0};
      book.Put(*size);
    }
    if (size && size->Width > 0 && size->Height > 0) {
      shapes[i] = ShapeOf(size->Width, size->Height);
    }
  }
  return shapes;
}
