// The size class of a picture compared with the screen, and the display mode it selects.
#pragma once

#include <cstdint>

#include "WpConfig.h"

enum SizeClass : int32_t {
  szSmall = 0,
  szMiddle = 1,
  szBig = 2,
  szBigger = 3,
};

// The first of these that holds: a side at most a third of the screen's (small),
// at most half (middle), at most the screen's (big); else larger both ways (bigger).
SizeClass SizeClassOf(int32_t w, int32_t h, int32_t screenW, int32_t screenH);

// The mode field that holds the display mode for a class: Small, Middle, Big or Bigger.
int32_t ModeForSizeClass(const WpConfig& config, SizeClass k);

// The display mode to show a picture of class k in: Disp, or with Rule 1 the class's field.
int32_t ModeToShow(const WpConfig& config, SizeClass k);
