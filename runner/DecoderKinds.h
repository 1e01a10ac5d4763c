// Which picture kinds the installed decoders claim, for the kinds that come
// with optional codecs.
#pragma once

#include <string_view>

// True when an installed WIC decoder lists extension (".webp") among its own, in
// any case. A list that cannot be read claims nothing.
bool DecoderClaims(std::wstring_view extension);
