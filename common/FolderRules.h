// Pure rules of the folder that the random change walks: when the settings name
// none, and whether the user's Pictures folder can stand in for it.
#pragma once

#include <cstdint>
#include <string_view>

// Whether a Folder text names no folder: empty, or nothing but spaces.
bool NamesNoFolder(std::string_view folder);

// Whether a Pictures folder with these file attributes can be the first
// setting's folder, or the one walked when none is set: one that is there
// (attributes not all ones), a folder, on this machine (not offline). A reparse
// point counts when its tag is a cloud file's (a synced folder of the user's own
// whose files may be kept online), or a name surrogate (a junction or a symbolic
// link, as Windows moves a Pictures folder to another drive) whose target, with
// targetAttributes as followed, is such a folder too. Every other reparse point
// is refused: Wine gives its links to the host's folders no tag.
bool IsUsablePicturesFolder(uint32_t attributes, uint32_t reparseTag, uint32_t targetAttributes);
