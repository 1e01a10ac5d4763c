// The canvas picBuff, kept as a description and rendered when written.
#include "Canvas.h"

#include <windows.h>

#include "BmpWriter.h"
#include "Picture.h"

// Setting the size the canvas already has keeps the copies; clearedTo_ survives either way.
void Canvas::Resize(int32_t width, int32_t height) noexcept {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  copies_.clear();
}

void Canvas::Clear() {
  // The choice is fixed here, so a back colour set later shows only after the next Clear.
  clearedTo_ = back_ ? *back_ : static_cast<int32_t>(GetSysColor(COLOR_DESKTOP));
  copies_.clear();
}

void Canvas::Draw(const Picture& picture, int32_t x, int32_t y) {
  Draw(picture, {0, 0, picture.Width(), picture.Height()}, x, y);
}

// Only the clipped rectangle and its position are kept, not the picture, so WriteBmp must be
// handed the same picture again.
void Canvas::Draw(const Picture& picture, const PixelRect& source, int32_t x, int32_t y) {
  const std::optional<PixelCopy> clipped =
      ClipCopy({source, x, y}, picture.Width(), picture.Height(), width_, height_);
  if (clipped) copies_.push_back(*clipped);
}

std::vector<int32_t> Canvas::WriteBmp(const std::string& path, const Picture& picture,
                                      const std::vector<SamplePoint>& samples) const {
  return WriteBitmapFile(path, {width_, height_, copies_, clearedTo_, samples}, picture);
}
