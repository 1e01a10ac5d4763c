// Pure rules of Windows' dark mode.
#include "DarkRules.h"

#include "FolderRules.h"
#include "WpConfig.h"

bool IsDarkTheme(std::optional<uint32_t> systemUsesLightTheme,
                 std::optional<uint32_t> appsUseLightTheme) {
  // Windows 10 before 1903 has only the apps' value; the taskbar's is what the
  // desktop around the wallpaper shows.
  if (systemUsesLightTheme) return *systemUsesLightTheme == 0;
  return appsUseLightTheme && *appsUseLightTheme == 0;
}

std::vector<std::string> FoldersToWalk(const WpConfig& config, bool dark) {
  std::vector<std::string> folders;
  if (dark && !NamesNoFolder(config.DarkFolder)) folders.push_back(config.DarkFolder);
  if (!NamesNoFolder(config.Folder)) folders.push_back(config.Folder);
  return folders;
}
