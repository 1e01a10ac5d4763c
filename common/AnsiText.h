// Texts of the ANSI code page, in which both programs hand paths to the system,
// widened for the interfaces that take UTF-16 (WIC, the dialog's message boxes).
#pragma once

#include <string>
#include <string_view>

std::wstring WideFromAnsi(std::string_view text);
