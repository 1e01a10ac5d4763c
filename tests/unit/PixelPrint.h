// Rectangles and copies as the tests' failure messages print them.
#pragma once

#include <ostream>

#include "BmpLayout.h"

inline std::ostream& operator<<(std::ostream& out, const PixelRect& r) {
  return out << '(' << r.X << ',' << r.Y << ' ' << r.Width << 'x' << r.Height << ')';
}

inline std::ostream& operator<<(std::ostream& out, const PixelCopy& c) {
  return out << c.Source << " to " << c.DestX << ',' << c.DestY;
}
