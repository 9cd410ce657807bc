#include "model/carrycode.h"

#include <cstdio>
#include <cstring>

void FormatCarryCodeText(char* buffer, size_t size, const CarryDestination& d) {
  std::snprintf(buffer, size, "%d,%d,%d,%d", d.form, d.mult, d.item, d.sub);
}

void MakeCarryCodeValue(CellValue* out, const CarryDestination& d) {
  char text[32];
  FormatCarryCodeText(text, sizeof text, d);
  const size_t length = std::strlen(text);
  out->length = static_cast<uint8_t>(kCarryDestinationBytes + length + 1);
  out->kind = 'a';
  std::memcpy(out->payload, &d, kCarryDestinationBytes);
  std::memcpy(out->payload + kCarryDestinationBytes, text, length + 1);
  out->payload[out->length] = 0;
}

bool ReadCarryDestination(const CellValue& value, CarryDestination* out) {
  if (value.kind != 'a' || value.length < kCarryDestinationBytes + 1) return false;
  std::memcpy(out, value.payload, kCarryDestinationBytes);
  return true;
}
