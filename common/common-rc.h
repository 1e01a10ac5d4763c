// Texts that both programs' string tables carry, for errors raised in the code they share.
#pragma once

// A folder that the ANSI code page can hold neither in its long nor its short
// form; "%1" stands for the folder.
#define IDS_FOLDERNOTANSI 300

// The reasons that stand for the picture decoder's codes in the error box, in
// place of the system's own texts for them.
#define IDS_REASON_NOTAPICTURE 310
#define IDS_REASON_DAMAGED 311
#define IDS_REASON_UNSUPPORTED 312
#define IDS_REASON_NOMEMORY 313
