// Resource IDs of kivoconf, shared by the resource script and the dialog code.
#pragma once

#include "common-rc.h"  // the texts of the code both programs share

#define IDI_KIVOCONF 1
#define IDD_CONFIG 100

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

// Texts: the five display-mode entries in list order, then the messages.
#define IDS_MODE_FIRST 200
#define IDS_MODE_CENTER 200
#define IDS_MODE_TILE 201
#define IDS_MODE_TILECENTER 202
#define IDS_MODE_STRETCH 203
#define IDS_MODE_STRETCHASPECT 204
#define IDS_NOFOLDER 210
#define IDS_INPUTERROR 211
#define IDS_SAVEFAILED 212
#define IDS_SAVEERROR 213
#define IDS_BROWSETITLE 214
#define IDS_NOMEMORY 215
#define IDS_UNEXPECTED 216
#define IDS_OPENFAILED 217
#define IDS_TIMERFAILED 218
#define IDS_TASKDESCRIPTION 219
