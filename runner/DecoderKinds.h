// Which picture kinds the installed decoders claim, for the kinds that come
// with optional codecs, and whether a file carries one of their signatures.
#pragma once

#include <wincodec.h>

#include <string>
#include <string_view>

// True when an installed WIC decoder lists extension (".webp") among its own, in
// any case. A list that cannot be read claims nothing.
bool DecoderClaims(std::wstring_view extension);

// True when the head of the file at path carries the signature of an installed
// decoder's kind, whether or not that decoder can read the rest.
bool DecoderKnowsSignature(IWICImagingFactory& factory, const std::wstring& path);
