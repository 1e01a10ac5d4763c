// The canvas picBuff: a size, a back colour and the copies drawn on it since the
// last clear; its pixels exist only band by band while it is written as a BMP.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BitmapPass.h"

class Picture;

class Canvas {
 public:
  int32_t Width() const noexcept { return width_; }
  int32_t Height() const noexcept { return height_; }
  // A change of size drops what was drawn: the content is defined again by the next clear.
  void SetWidth(int32_t width) noexcept { Resize(width, height_); }
  void SetHeight(int32_t height) noexcept { Resize(width_, height); }

  // Until set, the back colour is the system's desktop colour, read when clearing.
  void SetBackColor(int32_t color) { back_ = color; }
  // The back colour becomes the average colour of the picture at points, read
  // while the canvas is written: the colour is known only once the picture has been.
  void SetBackColorToEdges(std::vector<SamplePoint> points) { back_ = std::move(points); }

  // Fills the whole canvas with the back colour.
  void Clear();

  // Unscaled copies of the picture, clipped to it and to the canvas. The copies
  // between two clears must not overlap; those of the compositions never do.
  void Draw(const Picture& picture, int32_t x, int32_t y);
  void Draw(const Picture& picture, const PixelRect& source, int32_t x, int32_t y);

  // Writes the canvas, reading the picture that was drawn once; returns its
  // colours at samples.
  std::vector<int32_t> WriteBmp(const std::string& path, const Picture& picture,
                                const std::vector<SamplePoint>& samples) const;

 private:
  void Resize(int32_t width, int32_t height) noexcept;

  int32_t width_ = 0;
  int32_t height_ = 0;
  std::optional<BitmapJob::BackFill> back_;
  BitmapJob::BackFill clearedTo_ = 0;  // what the last clear filled the canvas with
  std::vector<PixelCopy> copies_;
};
