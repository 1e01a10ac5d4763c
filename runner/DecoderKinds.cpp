// Reads the extensions of the installed WIC decoders.
#include "DecoderKinds.h"

#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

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

}  // namespace

std::vector<std::wstring> DecoderExtensionLists() {
  std::vector<std::wstring> lists;
  ComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&factory)))) {
    return lists;
  }
  ComPtr<IEnumUnknown> components;
  if (FAILED(factory->CreateComponentEnumerator(WICDecoder, WICComponentEnumerateDefault,
                                                &components))) {
    return lists;
  }
  ComPtr<IUnknown> component;
  while (components->Next(1, component.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
    ComPtr<IWICBitmapDecoderInfo> decoder;
    if (SUCCEEDED(component.As(&decoder))) lists.push_back(ExtensionsOf(*decoder.Get()));
  }
  return lists;
}
