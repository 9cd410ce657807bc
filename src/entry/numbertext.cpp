#include "entry/numbertext.h"

#include <cstdio>
#include <cstdlib>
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

// Rewrites a small value's exponent form ("-1.5e-05") in fixed form ("-0.000015").
void ExpandNegativeExponent(char* text, size_t room) {
  char* mark = std::strchr(text, 'e');
  const int zeros = -std::atoi(mark + 1) - 1;  // the exponent is below -4 here
  *mark = '\0';
  char fixed[kNumberTextRoom * 16];
  size_t at = 0;
  const char* p = text;
  if (*p == '-') fixed[at++] = *p++;
  fixed[at++] = '0';
  fixed[at++] = '.';
  for (int i = 0; i < zeros && at < sizeof fixed - 24; ++i) fixed[at++] = '0';
  for (; *p != '\0' && at < sizeof fixed - 1; ++p)
    if (*p >= '0' && *p <= '9') fixed[at++] = *p;
  fixed[at] = '\0';
  Copy(text, room, fixed);
}

}  // namespace

int FormatGeneral(char* buffer, size_t size, double value) {
  if (value == 0.0) value = 0.0;  // no "-0"
  char text[kNumberTextRoom];
  std::snprintf(text, sizeof text, "%.15g", value);
  return Copy(buffer, size, text);
}

int FormatNumber(char* buffer, size_t size, double value, int decimals) {
  if (value == 0.0) return Copy(buffer, size, "");
  char text[kNumberTextRoom * 16];
  std::snprintf(text, sizeof text, "%.15g", value);
  char* mark = std::strchr(text, 'e');
  if (mark != nullptr) {
    if (mark[1] != '-') return Copy(buffer, size, text);
    ExpandNegativeExponent(text, sizeof text);
  }
  if (decimals < 0) decimals = 0;
  if (char* point = std::strchr(text, '.')) {
    const int kept = static_cast<int>(std::strlen(point + 1));
    if (kept > decimals) point[1 + decimals] = '\0';
    size_t length = std::strlen(text);
    while (length > 0 && text[length - 1] == '0' && point + 1 < text + length) text[--length] = '\0';
    if (text[length - 1] == '.') text[--length] = '\0';
  }
  if (std::strcmp(text, "-0") == 0) return Copy(buffer, size, "0");
  return Copy(buffer, size, text);
}
