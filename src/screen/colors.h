// Colour slots: every screen element takes its attribute from one slot.
#pragma once
#include <cstdint>

constexpr int kColorSlotCount = 100;
constexpr int kNamedColorSlots = 79;

struct ColorDefault {
  uint8_t color;
  uint8_t mono;
  const char* name;
};

extern uint8_t ColorSlots[kColorSlotCount];
extern const ColorDefault ColorDefaults[kNamedColorSlots];

// Copies the colour (true) or monochrome (false) defaults of slots 0 to 78.
void LoadColorDefaults(bool color);
