// The runner's own picture path without the desktop steps: load a picture and
// write the wallpaper bitmap for a display mode, as kivoshow does.
// Usage: render_wallpaper PICTURE MODE OUTPUT.BMP
#include <cstdlib>

#include "AnsiText.h"
#include "ErrorText.h"
#include "KivoError.h"
#include "WinHandles.h"
#include "frmWallpaper.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const ComScope com;
  try {
    frmWallpaper form;
    form.LoadPicture(WideFromAnsi(argv[1]));
    form.RenderWallpaper(WpConfig{}, std::atoi(argv[2]), argv[3]);
    return 0;
  } catch (const KivoError& error) {
    ShowBox(nullptr, BoxKind::Error, ErrorMessage(error).c_str());
    return 1;
  }
}
