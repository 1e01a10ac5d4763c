// The first setting that the installer makes: the user's section, once, with
// the user's Pictures folder.
#pragma once

// Writes the current user's section of "KIVO.INI" when the file has no section
// of that name: Folder is the user's Pictures folder (exact or short in the ANSI
// code page), AllPictures and Shuffle are 1, and every other key is what OK saves at once in
// a dialog that shows that folder. A section that exists is left as it is, and
// so is the file when the folder has neither ANSI form. False when a write
// failed or the folder cannot be told.
bool MakeFirstSetting();
