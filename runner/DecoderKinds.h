// Which picture kinds the installed decoders claim, for the kinds that come
// with optional codecs.
#pragma once

#include <string>
#include <vector>

// The list of extensions of each installed WIC decoder (".jpg;.jpeg"), as it
// gives it; none when they cannot be enumerated, an empty text for a list
// that cannot be read.
std::vector<std::wstring> DecoderExtensionLists();
