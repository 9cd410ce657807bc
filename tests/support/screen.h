// Screen rows as the tests expect them.
#pragma once
#include <string>

// The text cut or filled with blanks to `width` columns.
inline std::string Padded(const std::string& text, size_t width = 80) {
  return text.size() >= width ? text.substr(0, width) : text + std::string(width - text.size(), ' ');
}
