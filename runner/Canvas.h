// The canvas picBuff: a size, a back colour and the copies drawn on it since the
// last clear; its pixels exist only band by band while it is written as a BMP.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BmpWriter.h"

class Picture;

class Canvas {
 public:
  int32_t Width() const noexcept { return width_; }
  int32_t Height() const noexcept { return height_; }
  // A change of size drops what was drawn: the content is defined again by the next clear.
  void SetWidth(int32_t width) noexcept { Resize(width, height_); }
  void SetHeight(int32_t height) noexcept { Resize(width_, height); }

  // Until set, the back colour is the system's desktop colour, read when clearing.
  void SetBackColor(int32_t colour) noexcept { backColor_ = colour; }
  std::optional<int32_t> BackColor() const noexcept { return backColor_; }

  // Fills the whole canvas with the back colour.
  void Clear();

  // Unscaled copies, clipped to the picture and the canvas.
  void Draw(const Picture& picture, int32_t x, int32_t y);
  void Draw(const Picture& picture, const PixelRect& source, int32_t x, int32_t y);

  void WriteBmp(const std::string& path) const;

 private:
  void Resize(int32_t width, int32_t height) noexcept;

  int32_t width_ = 0;
  int32_t height_ = 0;
  std::optional<int32_t> backColor_;
  int32_t clearColor_ = 0;  // what the last clear filled the canvas with
  std::vector<PlacedCopy> copies_;
};
