// Size classes of pictures.
#include "SizeClass.h"

SizeClass SizeClassOf(int32_t w, int32_t h, int32_t screenW, int32_t screenH) {
  // The thresholds drop the remainder, so an odd screen side lowers them.
  if (w <= screenW / 3 || h <= screenH / 3) return szSmall;
  if (w <= screenW / 2 || h <= screenH / 2) return szMiddle;
  if (w <= screenW || h <= screenH) return szBig;
  return szBigger;
}

int32_t ModeForSizeClass(const WpConfig& config, SizeClass k) {
  switch (k) {
    case szSmall:
      return config.Small;
    case szMiddle:
      return config.Middle;
    case szBig:
      return config.Big;
    case szBigger:
      break;
  }
  return config.Bigger;
}

int32_t ModeToShow(const WpConfig& config, SizeClass k) {
  return config.Rule == 1 ? ModeForSizeClass(config, k) : config.Disp;
}
