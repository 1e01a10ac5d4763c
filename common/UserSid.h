// The current user's SID as text, which names the user's own task, turn and dialog.
#pragma once

#include <windows.h>

#include <string>

// The current user's SID as text ("S-1-5-21-…"); the system's error when it tells none.
HRESULT CurrentUserSid(std::wstring& sid);
