// How the wallpaper file is created over whatever already stands at its path.
#pragma once

#include <cstdint>
#include <optional>

// The attributes to create the file with, from those of the file it replaces
// (none when there is none). Windows overwrites a hidden or system file only
// when asked to keep those attributes (CREATE_ALWAYS fails with access denied
// otherwise), so they are kept; everything else starts afresh as a normal file.
uint32_t CreationAttributes(std::optional<uint32_t> existing);
