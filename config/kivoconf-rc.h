// Resource IDs of kivoconf, shared by the resource script and the dialog code.
#pragma once

#include "common-rc.h"  // the texts of the code both programs share

#define IDI_KIVOCONF 1
#define IDD_CONFIG 100
// Where the dialog's controls stand, beside each language's template (ConfigLayout.h).
#define IDR_CONFIGLAYOUT 101

// Controls of frmConfig; OK and Cancel carry the dialog manager's own IDs (1, 2)
// so that Enter, Esc and the close box reach them.
#define IDC_LBLFOLDER 1001
#define IDC_TXTFOLDER 1002
#define IDC_CMDFOLDER 1003
#define IDC_LBLDISP 1004
#define IDC_CBODISP 1005
#define IDC_CHKRULE 1006
#define IDC_FRARULE 1007
#define IDC_LBLSMALL 1008
#define IDC_CBOSMALL 1009
#define IDC_LBLMIDDLE 1010
#define IDC_CBOMIDDLE 1011
#define IDC_LBLBIG 1012
#define IDC_CBOBIG 1013
#define IDC_LBLBIGGER 1014
#define IDC_CBOBIGGER 1015
#define IDC_CHKADTCOLOR 1016
#define IDC_CHKDLSC 1017
#define IDC_CMDOK 1
#define IDC_CMDCANCEL 2
#define IDC_CMDUPDATE 1018
#define IDC_LBLINTERVAL 1019
#define IDC_CBOINTERVAL 1020
#define IDC_CMDCHANGENOW 1021
#define IDC_CHKALLPICTURES 1022
#define IDC_LBLSCREENS 1030
#define IDC_CBOSCREENS 1031
#define IDC_CHKSHUFFLE 1050
// The folder walked instead while Windows is dark, and its picker.
#define IDC_LBLDARKFOLDER 1070
#define IDC_TXTDARKFOLDER 1071
#define IDC_CMDDARKFOLDER 1072
// The line of the pictures now shown, and its two buttons.
#define IDC_LBLSHOWN 1051
#define IDC_TXTSHOWN 1052
#define IDC_CMDSHOWFOLDER 1053
#define IDC_CMDBACK 1054
// Never show the main monitor's picture again, and the list of those excluded.
#define IDC_CMDEXCLUDE 1055
#define IDC_CMDEXCLUDED 1056

// The small dialog of the excluded pictures: its heading, the list's lines, and
// Show again; Close is the dialog manager's IDCANCEL.
#define IDD_EXCLUDED 102
#define IDC_LBLEXCLUDED 1060
#define IDC_LSTEXCLUDED 1061
#define IDC_CMDSHOWAGAIN 1062

// Texts: the six display-mode entries in list order, the messages, then the
// interval list's entries in list order and the text of a stored interval it lacks.
#define IDS_MODE_FIRST 200
#define IDS_MODE_CENTER 200
#define IDS_MODE_TILE 201
#define IDS_MODE_TILECENTER 202
#define IDS_MODE_STRETCH 203
#define IDS_MODE_STRETCHASPECT 204
#define IDS_MODE_FILL 205
#define IDS_NOFOLDER 210
#define IDS_INPUTERROR 211
#define IDS_SAVEFAILED 212
#define IDS_BROWSETITLE 214
#define IDS_NOMEMORY 215
#define IDS_UNEXPECTED 216
#define IDS_OPENFAILED 217
#define IDS_TIMERFAILED 218
#define IDS_TASKDESCRIPTION 219
#define IDS_FOLDERNOTHELD 220
#define IDS_RUNFAILED 221
#define IDS_FOLDERTOOLONG 250
#define IDS_BROWSEDARKTITLE 251
#define IDS_INTERVAL_FIRST 224
#define IDS_INTERVAL_NEVER 224
#define IDS_INTERVAL_5MIN 225
#define IDS_INTERVAL_10MIN 226
#define IDS_INTERVAL_15MIN 227
#define IDS_INTERVAL_30MIN 228
#define IDS_INTERVAL_1HOUR 229
#define IDS_INTERVAL_3HOURS 230
#define IDS_INTERVAL_6HOURS 231
#define IDS_INTERVAL_12HOURS 232
#define IDS_INTERVAL_1DAY 233
#define IDS_INTERVAL_ONEMINUTE 234
#define IDS_INTERVAL_MINUTES 235
// The timer that could not be removed once the file says there is none.
#define IDS_TIMERNOTREMOVED 270

// The several-screens list's entries, in the order shown (item data 0, 1, 2, 3).
#define IDS_SCREENS_FIRST 240
#define IDS_SCREENS_MAIN 240
#define IDS_SCREENS_FITTED 241
#define IDS_SCREENS_EACH 242
#define IDS_SCREENS_SPAN 243

// Change now's answer when kivoshow found no picture: the folder ("%1"), then the kinds looked for.
#define IDS_NOTHINGTOAPPLY 260
#define IDS_KINDS_BMPJPG 261
#define IDS_KINDS_ALL 262
// Follows the kinds: files of a cloud folder that are only online are not taken.
#define IDS_ONLINEONLY 280

// Said when the wait for a run of kivoshow ends while it still runs.
#define IDS_STILLCHANGING 281

// The line of the pictures now shown: between two file names; Back's answer when
// no earlier wallpaper is left; Show in folder's failure ("%1" the picture).
#define IDS_SHOWN_SEPARATOR 290
#define IDS_NOTHINGEARLIER 291
#define IDS_SHOWFOLDERFAILED 292

// The small dialog's texts: its heading, or the list it cannot read ("%1"); the
// marks of a line that is no path, names nothing there or is past the cap ("%1");
// the list it cannot write ("%1"). Then Change now's answer when every picture
// of the folder ("%1") is excluded, and how many of the list's lines are in it ("%1").
#define IDS_EXCLUDED_HEADING 320
#define IDS_EXCLUDED_UNREADABLEFILE 321
#define IDS_EXCLUDED_UNREADABLE 322
#define IDS_EXCLUDED_GONE 323
#define IDS_EXCLUDED_PASTCAP 324
#define IDS_EXCLUDED_WRITEFAILED 325
#define IDS_ALLEXCLUDED 326
#define IDS_ALLEXCLUDEDCOUNT 327
