// Resource identifiers of kivoshow, shared by its resource script and its code.
#pragma once

// Texts of the error box; "%1" stands for the path or value concerned.
#define IDS_LOADFAILED 100
#define IDS_NOSIZE 101
#define IDS_READFAILED 102
#define IDS_WRITEFAILED 103
#define IDS_TOOLARGE 104
#define IDS_DELETEFAILED 105
#define IDS_BUSY 106
#define IDS_NOTURN 107
#define IDS_NOMEMORY 108
#define IDS_UNEXPECTED 109
// Follows the first failure when no picture of a random change could be loaded;
// "%1" stands for the number passed over.
#define IDS_PASSEDOVER 110
// The list of excluded pictures that /exclude could not change: "%1" stands for
// the list's path, the most entries it holds, or the picture's path.
#define IDS_EXCLUDEWRITE 120
#define IDS_EXCLUDEFULL 121
#define IDS_EXCLUDEPATH 122
