// Where frmConfig's controls stand, in pixels of a 96 DPI display: read from the
// layout that each language carries beside its dialog template.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct ControlPlace {
  int Id;
  int X, Y, W, H;   // from the client area's top-left corner
  bool SizeToText;  // labels take the size of their caption; W and H are their usual size
  bool operator==(const ControlPlace&) const = default;
};

struct ConfigLayout {
  int ClientWidth;
  int ClientHeight;
  std::vector<ControlPlace> Places;
};

// How a control's words say it is placed.
enum LayoutFlag : uint16_t {
  kSizeToText = 1,
  kInFrame = 2,  // X and Y from the corner of the last frame before it
  kFrame = 4,
};

// The layout from the resource's words: the client area's width and height, then
// six words per control (id, x, y, width, height, flags). Nothing when the words
// are not such a layout: a count that does not fit, a zero size, an unknown flag,
// or a control in a frame that none precedes.
std::optional<ConfigLayout> ParseConfigLayout(std::span<const uint16_t> words);
