// The runner's picture path over several monitors without the desktop steps:
// the monitors are given, as a machine with that layout would report them.
// Usage: render_screens [--screens N] MODE OUTPUT.BMP SPREAD PICTURE X Y W H [PICTURE X Y W H]...
//   N is the Screens value (2 when not given); SPREAD is span or wrap; the
//   first monitor is the primary, at (0, 0).
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "AnsiText.h"
#include "ErrorText.h"
#include "KivoError.h"
#include "WinHandles.h"
#include "frmWallpaper.h"

int main(int argc, char** argv) {
  WpConfig config;
  config.Screens = 2;
  if (argc > 2 && std::string(argv[1]) == "--screens") {
    config.Screens = std::atoi(argv[2]);
    argc -= 2, argv += 2;
  }
  if (argc < 9 || (argc - 4) % 5 != 0) return 2;
  const ComScope com;
  config.Disp = std::atoi(argv[1]);
  ScreenSet screens{{}, {0, 0, 0, 0}, std::string(argv[3]) == "wrap" ? Spread::Wrap : Spread::Span};
  std::vector<std::wstring> paths;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  for (int i = 4; i < argc; i += 5) {
    paths.push_back(WideFromAnsi(argv[i]));
    const PixelRect m{std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3]),
                      std::atoi(argv[i + 4])};
    screens.Monitors.push_back(m);
    left = std::min(left, m.X), top = std::min(top, m.Y);
    right = std::max(right, m.X + m.Width), bottom = std::max(bottom, m.Y + m.Height);
  }
  screens.Virtual = {left, top, right - left, bottom - top};
  try {
    frmWallpaper form;
    form.LoadPicture(paths[0]);
    form.RenderScreens(config, screens, paths, argv[2]);
    return 0;
  } catch (const KivoError& error) {
    ShowBox(nullptr, BoxKind::Error, ErrorMessage(error).c_str());
    return 1;
  }
}
