// The exit codes of kivoshow: the settings dialog's "Change now" reads them.
#pragma once

#include <cstdint>

// The wallpaper was changed, or the command line asked for nothing.
inline constexpr uint32_t kRunnerDone = 0;
// The run ended with the error box.
inline constexpr uint32_t kRunnerError = 1;
// Nothing was changed: the walk of the folder found no picture, or /back found
// no earlier change to apply again.
inline constexpr uint32_t kRunnerNothingToApply = 2;
