// What the settings dialog relies on of a kivoshow run: its exit codes, and how
// long it waits for its turn behind another run.
#pragma once

#include <cstdint>

// The wallpaper was changed, or the command line asked for nothing.
inline constexpr uint32_t kRunnerDone = 0;
// The run ended with the error box.
inline constexpr uint32_t kRunnerError = 1;
// Nothing was changed: the walk of the folder found no picture, or /back found
// no earlier change to apply again.
inline constexpr uint32_t kRunnerNothingToApply = 2;

// How long a run waits for the one before it before it gives up with the error
// box: a change takes seconds, even of a large picture.
inline constexpr uint32_t kRunnerTurnTimeoutMs = 60000;
