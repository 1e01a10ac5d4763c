// Writes the desktop state as a fresh process sees it: wine keeps the wallpaper
// path and the colours in the wineserver, while each process caches what it read.
// Usage: desktop_probe OUTPUT  (line 1: wallpaper path, line 2: desktop colour)
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  char wallpaper[MAX_PATH + 1] = {};
  SystemParametersInfoA(SPI_GETDESKWALLPAPER, MAX_PATH, wallpaper, 0);
  FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) return 1;
  std::fprintf(out, "%s\n%lu\n", wallpaper, static_cast<unsigned long>(GetSysColor(COLOR_DESKTOP)));
  return std::fclose(out) == 0 ? 0 : 1;
}
