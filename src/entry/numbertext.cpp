#include "entry/numbertext.h"

#include <cstdio>
#include <cstring>

namespace {

int Copy(char* buffer, size_t size, const char* text) {
  if (size == 0) return 0;
  size_t length = std::strlen(text);
  if (length >= size) length = size - 1;
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

}  // namespace

int FormatGeneral(char* buffer, size_t size, double value) {
  if (value == 0.0) value = 0.0;  // no "-0"
  char text[kNumberTextRoom];
  std::snprintf(text, sizeof text, "%.15g", value);
  return Copy(buffer, size, text);
}

int FormatValueText(char* buffer, size_t size, double value) {
  if (value == 0.0) return Copy(buffer, size, "");
  char text[kNumberTextRoom];
  std::snprintf(text, sizeof text, "%.15g", value);
  if (std::strstr(text, "e-") != nullptr) return Copy(buffer, size, "0");  // below 0.0001
  if (std::strchr(text, 'e') != nullptr) return Copy(buffer, size, text);  // a whole number
  if (char* point = std::strchr(text, '.')) *point = '\0';
  if (std::strcmp(text, "-0") == 0) return Copy(buffer, size, "0");
  return Copy(buffer, size, text);
}
