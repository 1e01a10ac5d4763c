// Texts that both programs' string tables carry, for errors raised in the code they share.
#pragma once

// A folder that the ANSI code page can hold neither in its long nor its short
// form; "%1" stands for the folder.
#define IDS_FOLDERNOTANSI 300
