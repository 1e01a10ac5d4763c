// The user's Pictures folder as a settings folder: for the first setting, and
// for the random change of a user who has set no folder.
#pragma once

#include <string>

struct PicturesFolder {
  enum class Answer {
    Usable,    // Folder names it
    Untold,    // the system names no Pictures folder
    Unusable,  // missing, offline, a link that is neither a junction nor a symbolic
               // link to a folder, or a name that the code page cannot hold
  };
  Answer State;
  std::string Folder;  // in the ANSI code page, exact or short; empty unless usable
};

// The user's Pictures folder (FOLDERID_Pictures) when IsUsablePicturesFolder
// takes it, by a name that the settings file can hold.
PicturesFolder UsablePicturesFolder();
