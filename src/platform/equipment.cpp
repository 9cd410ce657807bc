#include "platform/equipment.h"

#include <cstdlib>

namespace {
// A diskette drive and an 80x25 colour display; only the printer bits are read.
constexpr uint16_t kBaseEquipment = 0x0001 | 0x0020;
}  // namespace

uint16_t BiosEquipmentWord() {
  unsigned printers = 1;
  if (const char* text = std::getenv("PARVEL_PRINTERS")) {
    if (text[0] >= '0' && text[0] <= '3' && text[1] == '\0') printers = static_cast<unsigned>(text[0] - '0');
  }
  return static_cast<uint16_t>(kBaseEquipment | (printers << 14));
}
