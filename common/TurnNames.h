// The names of kivoshow's turn, which kivoshow takes and tests hold.
#pragma once

#include <string>

// One turn for all of the user's runs, in every session: they share the
// history file. The name carries the user's SID; empty text when the system
// tells no SID.
std::wstring UserTurnName();

// The session's turn, taken when the user's cannot be opened.
inline constexpr const wchar_t* kSessionTurnName = L"Local\\Kivorama.kivoshow";
