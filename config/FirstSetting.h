// The first setting that the installer makes: the user's section, once, with
// the user's Pictures folder; and the timer of a section that is kept.
#pragma once

// The results of MakeFirstSetting, which are kivoconf's exit codes for the
// installer's switch: its log names them.
enum class FirstSettingResult : int {
  Done = 0,         // the section written, or kept (with its timer's task)
  WriteFailed = 1,  // the settings file could not be written, or the folder told
  NoPictures = 2,   // the Pictures folder cannot be used: nothing was written
  TimerFailed = 3,  // the kept section's timer task could not be registered
};

// Writes the current user's section of "KIVO.INI" when the file has no section
// of that name: Folder is the user's Pictures folder (exact or short in the ANSI
// code page), AllPictures and Shuffle are 1, and every other key is what OK
// saves at once in a dialog that shows that folder. Nothing is written when
// that folder is missing, offline, a link or has neither ANSI form. A section
// that exists is left as it is; when its Interval asks for a timer and the
// user has no timer task, the task is registered, and one that exists (a copy
// of the programs elsewhere may have made it) is left as it is.
FirstSettingResult MakeFirstSetting();
