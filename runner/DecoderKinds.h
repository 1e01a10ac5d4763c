// Which picture kinds the installed decoders claim, for the kinds that come
// with optional codecs, and whether a file carries one of their signatures.
#pragma once

#include <wincodec.h>

#include <string>
#include <vector>

// The list of extensions of each installed WIC decoder (".jpg;.jpeg"), as it
// gives it; none when they cannot be enumerated, an empty text for a list
// that cannot be read.
std::vector<std::wstring> DecoderExtensionLists();

// True when the head of the file at path carries the signature of an installed
// decoder's kind, whether or not that decoder can read the rest.
bool DecoderKnowsSignature(IWICImagingFactory& factory, const std::wstring& path);
