// Start-up of kivoshow: the seed, the settings, and what the command line asks for.
#pragma once

#include <cstdint>
#include <string>

#include "RunnerRules.h"
#include "WpConfig.h"

// The program's start-up procedure: the exit code of a run without error
// (RunnerExit.h); throws KivoError for the error box.
uint32_t Main();

// Seeds the program's generator from the tick count and the local time and date.
void SeedRandom();

// The program's one random generator, seeded by SeedRandom.
Random& Rnd();

// The kinds of picture that the settings take; the decoders' lists are read only
// when AllPictures is 1.
PictureKinds KindsToTake(const WpConfig& config);

// True when path, untrimmed, matches a file that is neither a folder nor hidden nor system.
bool FileExists(const std::string& path);
