// The one error type of both programs: carries the text the error box shows.
#pragma once

#include <stdexcept>
#include <string>

class KivoError : public std::runtime_error {
 public:
  explicit KivoError(const std::string& text) : std::runtime_error(text) {}
};
