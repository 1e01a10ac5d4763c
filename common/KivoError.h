// The one error type of both programs: what failed, as the number of a text in the
// program's string table, the path or value concerned, and the system's error code.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

class KivoError : public std::runtime_error {
 public:
  // subject is in the ANSI code page, as the programs hand it to the system;
  // code is a Win32 error (GetLastError) or an HRESULT.
  explicit KivoError(uint32_t textId, std::string subject = {},
                     std::optional<uint32_t> code = std::nullopt)
      : std::runtime_error(subject), textId_(textId), subject_(std::move(subject)), code_(code) {}

  // For a subject kept in UTF-16, such as a picture's path, whatever its characters.
  static KivoError WithWideSubject(uint32_t textId, std::wstring subject,
                                   std::optional<uint32_t> code = std::nullopt) {
    KivoError error(textId, {}, code);
    error.wideSubject_ = std::move(subject);
    return error;
  }

  uint32_t TextId() const noexcept { return textId_; }
  const std::string& Subject() const noexcept { return subject_; }
  // Set only when the subject was given in UTF-16; then Subject() is empty.
  const std::optional<std::wstring>& WideSubject() const noexcept { return wideSubject_; }
  std::optional<uint32_t> Code() const noexcept { return code_; }

  // A sentence that follows the error's text on a line of its own: a text of the
  // string table whose "%1" stands for value.
  struct Note {
    uint32_t TextId;
    std::string Value;
  };
  void SetNote(Note note) { note_ = std::move(note); }
  const std::optional<Note>& GetNote() const noexcept { return note_; }

 private:
  uint32_t textId_;
  std::string subject_;
  std::optional<std::wstring> wideSubject_;
  std::optional<uint32_t> code_;
  std::optional<Note> note_;
};
