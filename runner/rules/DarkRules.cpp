// Pure rules of Windows' dark mode.
#include "DarkRules.h"

#include "WpConfig.h"

bool IsDarkTheme(std::optional<uint32_t> systemUsesLightTheme,
                 std::optional<uint32_t> appsUseLightTheme) {
  // Windows 10 before 1903 has only the apps' value; the taskbar's is what the
  // desktop around the wallpaper shows.
  if (systemUsesLightTheme) return *systemUsesLightTheme == 0;
  return appsUseLightTheme && *appsUseLightTheme == 0;
}

std::vector<std::string> FoldersToWalk(const WpConfig& config, bool dark) {
  if (dark && !config.DarkFolder.empty()) return {config.DarkFolder, config.Folder};
  return {config.Folder};
}
