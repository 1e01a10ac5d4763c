// Reading a task's XML with Windows' own parser.
#include "TaskDocument.h"

#include <oleauto.h>

#include <stdexcept>

using Microsoft::WRL::ComPtr;

// mingw-w64's msxml2.h names this interface without its IID before version 12,
// which declares it itself (a second declaration would redefine it).
#if defined(__MINGW64_VERSION_MAJOR) && __MINGW64_VERSION_MAJOR < 12
__CRT_UUID_DECL(IXMLDOMDocument2, 0x2933bf95, 0x7b36, 0x11d2, 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98,
                0x3e, 0x60)
#endif

namespace {

// A BSTR that is freed at the end of the full expression that made it.
struct Bstr {
  explicit Bstr(const std::wstring& text) : value(SysAllocString(text.c_str())) {}
  ~Bstr() { SysFreeString(value); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  BSTR value;
};

std::wstring Take(BSTR text) {
  std::wstring taken(text ? text : L"", text ? SysStringLen(text) : 0);
  SysFreeString(text);
  return taken;
}

void Check(HRESULT result, const char* what) {
  if (FAILED(result)) throw std::runtime_error(std::string(what) + " failed");
}

VARIANT StringVariant(BSTR text) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BSTR;
  value.bstrVal = text;
  return value;
}

}  // namespace

TaskDocument::TaskDocument(const std::wstring& xml) {
  CLSID domDocument{};
  Check(CLSIDFromProgID(L"Msxml2.DOMDocument.6.0", &domDocument), "CLSIDFromProgID");
  Check(CoCreateInstance(domDocument, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&document_)),
        "CoCreateInstance(DOMDocument60)");
  Check(document_->put_async(VARIANT_FALSE), "put_async");
  Check(
      document_->setProperty(Bstr(L"SelectionLanguage").value, StringVariant(Bstr(L"XPath").value)),
      "SelectionLanguage");
  Check(document_->setProperty(
            Bstr(L"SelectionNamespaces").value,
            StringVariant(
                Bstr(L"xmlns:t='http://schemas.microsoft.com/windows/2004/02/mit/task'").value)),
        "SelectionNamespaces");
  // A text that does not parse gives S_FALSE and leaves parsed false; the
  // parse error then says why.
  VARIANT_BOOL parsed = VARIANT_FALSE;
  document_->loadXML(Bstr(xml).value, &parsed);
  if (parsed == VARIANT_TRUE) return;
  ComPtr<IXMLDOMParseError> parseError;
  BSTR reason = nullptr;
  if (SUCCEEDED(document_->get_parseError(&parseError))) parseError->get_reason(&reason);
  error_ = L"not parsed: " + Take(reason);
}

std::optional<std::wstring> TaskDocument::Text(const wchar_t* xpath) const {
  ComPtr<IXMLDOMNode> node;
  if (document_->selectSingleNode(Bstr(xpath).value, &node) != S_OK) return std::nullopt;
  BSTR text = nullptr;
  Check(node->get_text(&text), "get_text");
  return Take(text);
}

long TaskDocument::Count(const wchar_t* xpath) const {
  ComPtr<IXMLDOMNodeList> nodes;
  Check(document_->selectNodes(Bstr(xpath).value, &nodes), "selectNodes");
  long length = 0;
  Check(nodes->get_length(&length), "get_length");
  return length;
}
