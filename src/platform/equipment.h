// The BIOS equipment list (interrupt 11h).
#pragma once
#include <cstdint>

// Bits 14 and 15 hold the number of parallel printers. The host reports one printer,
// or PARVEL_PRINTERS (0 to 3) when it is set.
uint16_t BiosEquipmentWord();
