// A task's XML as MSXML reads it, its parts found by XPath with the task
// namespace as the prefix t.
#pragma once

#include <msxml2.h>
#include <windows.h>
#include <wrl/client.h>

#include <optional>
#include <string>

#include "WinHandles.h"

class TaskDocument {
 public:
  explicit TaskDocument(const std::wstring& xml);
  TaskDocument(const TaskDocument&) = delete;
  TaskDocument& operator=(const TaskDocument&) = delete;

  // Empty when the text parsed; otherwise the parser's reason.
  const std::wstring& Error() const { return error_; }
  // The text of the one node that xpath selects, or nothing when it selects none.
  std::optional<std::wstring> Text(const wchar_t* xpath) const;
  // The number of nodes that xpath selects.
  long Count(const wchar_t* xpath) const;

 private:
  ComScope com_;
  Microsoft::WRL::ComPtr<IXMLDOMDocument2> document_;
  std::wstring error_;
};
