// Reads the extensions of the installed WIC decoders.
#include "DecoderKinds.h"

#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

#include <string>

#include "RunnerRules.h"

using Microsoft::WRL::ComPtr;

namespace {

// The decoder's list of extensions, or empty text when it gives none.
std::wstring ExtensionsOf(IWICBitmapDecoderInfo& decoder) {
  UINT size = 0;
  if (FAILED(decoder.GetFileExtensions(0, nullptr, &size)) || size == 0) return {};
  std::wstring extensions(size, L'\0');
  if (FAILED(decoder.GetFileExtensions(size, extensions.data(), &size))) return {};
  return std::wstring(CutAtNul(extensions));
}

// Whether test holds for one of the installed decoders; false when they cannot be listed.
template <typename Test>
bool AnyDecoder(IWICImagingFactory& factory, const Test& test) {
  ComPtr<IEnumUnknown> components;
  if (FAILED(factory.CreateComponentEnumerator(WICDecoder, WICComponentEnumerateDefault,
                                               &components))) {
    return false;
  }
  ComPtr<IUnknown> component;
  while (components->Next(1, component.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
    ComPtr<IWICBitmapDecoderInfo> decoder;
    if (SUCCEEDED(component.As(&decoder)) && test(*decoder.Get())) return true;
  }
  return false;
}

}  // namespace

std::vector<std::wstring> DecoderExtensionLists() {
  std::vector<std::wstring> lists;
  ComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&factory)))) {
    return lists;
  }
  // Every decoder's list: the test holds for none, so all are met.
  AnyDecoder(*factory.Get(), [&lists](IWICBitmapDecoderInfo& decoder) {
    lists.push_back(ExtensionsOf(decoder));
    return false;
  });
  return lists;
}

bool DecoderKnowsSignature(IWICImagingFactory& factory, const std::wstring& path) {
  ComPtr<IWICStream> stream;
  if (FAILED(factory.CreateStream(&stream)) ||
      FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_READ))) {
    return false;
  }
  return AnyDecoder(factory, [&stream](IWICBitmapDecoderInfo& decoder) {
    BOOL matches = FALSE;
    return SUCCEEDED(decoder.MatchesPattern(stream.Get(), &matches)) && matches;
  });
}
