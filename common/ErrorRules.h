// The error box's text from its parts: pure, so that every combination can be tested.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The pattern (a text of the program's string table) with each "%1" replaced by the
// subject, the path or value concerned. With a code, the system's reason for it
// follows on a line of its own, blanks and line ends trimmed, then the code in hex.
std::wstring ComposeErrorText(std::wstring_view pattern, std::wstring_view subject,
                              std::wstring_view reason, std::optional<uint32_t> code);
