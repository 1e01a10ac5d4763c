// Reading the dialog's layout from its resource words.
#include "ConfigLayout.h"

namespace {

// Checks the word count, then turns each group of six words into a place, keeping the latest frame
// as the origin for controls inside it. One bad group rejects the whole layout.
constexpr size_t kHeaderWords = 2;
constexpr size_t kControlWords = 6;
constexpr uint16_t kKnownFlags = kSizeToText | kInFrame | kFrame;

}  // namespace

std::optional<ConfigLayout> ParseConfigLayout(std::span<const uint16_t> words) {
  // Totals of 8, 14 or 20 words fit; a header without controls is refused too.
  if (words.size() <= kHeaderWords || (words.size() - kHeaderWords) % kControlWords != 0) {
    return std::nullopt;
  }
  ConfigLayout layout{words[0], words[1], {}};
  if (layout.ClientWidth == 0 || layout.ClientHeight == 0) return std::nullopt;
  std::optional<ControlPlace> frame;
  for (size_t at = kHeaderWords; at < words.size(); at += kControlWords) {
    const std::span<const uint16_t> w = words.subspan(at, kControlWords);
    const uint16_t flags = w[5];
    if ((flags & ~kKnownFlags) != 0) return std::nullopt;
    ControlPlace place{w[0], w[1], w[2], w[3], w[4], (flags & kSizeToText) != 0};
    if ((flags & kInFrame) != 0) {
      if (!frame) return std::nullopt;
      place.X += frame->X;
      place.Y += frame->Y;
    }
    // Kept after its own offset was added, so nested frames add up: X 10 inside a frame at 100
    // gives 110.
    if ((flags & kFrame) != 0) frame = place;
    layout.Places.push_back(place);
  }
  return layout;
}
