#include "screen/colors.h"

uint8_t ColorSlots[kColorSlotCount];

// Colour default, monochrome default and the name the colour dialog shows.
const ColorDefault ColorDefaults[kNamedColorSlots] = {
    {0x60, 0x70, "line 3 - Data prompt"},  // 0
    {0x70, 0x4E, "line 3 - highlighted data prompt"},  // 1
    {0x60, 0x0F, "Line 4 - currently blank"},  // 2
    {0x60, 0x0F, "Line 4 - currently blank"},  // 3
    {0x0F, 0x0F, "Client data"},  // 4
    {0x31, 0x70, "Highlighted client data"},  // 5
    {0x1F, 0x1F, "Form text"},  // 6
    {0x0F, 0x4C, "Formulae"},  // 7
    {0x0F, 0x48, "Negative amount"},  // 8
    {0x1F, 0x1F, "Protected cell"},  // 9
    {0x0F, 0x0F, "Overridden protected cell"},  // 10
    {0x07, 0x07, "unused"},  // 11
    {0x07, 0x07, "unused"},  // 12
    {0x07, 0x07, "unused"},  // 13
    {0x60, 0x70, "First title line"},  // 14
    {0x61, 0x70, "Second title line"},  // 15
    {0x0F, 0x0F, "Client data"},  // 16
    {0x5F, 0x70, "Highlighted client data"},  // 17
    {0x30, 0x70, "Line numbers"},  // 18
    {0x27, 0x07, "Separator line"},  // 19
    {0x0F, 0x0F, "Formulae"},  // 20
    {0x0F, 0x0F, "Negative amount"},  // 21
    {0x0F, 0x0F, "Protected cell"},  // 22
    {0x0F, 0x0F, "Overridden protected cell"},  // 23
    {0x07, 0x07, "unused"},  // 24
    {0x07, 0x07, "unused"},  // 25
    {0x07, 0x07, "unused"},  // 26
    {0x30, 0x0F, "Top line data and file references"},  // 27
    {0x53, 0x70, "Status key indicators"},  // 28
    {0x53, 0x70, "Blinking indicator"},  // 29
    {0x30, 0x70, "Line 2 line number"},  // 30
    {0x53, 0x0F, "Line 2 data entry"},  // 31
    {0x6F, 0x70, "Bottom line of screen"},  // 32
    {0x6C, 0x40, "Bottom line of screen key letters"},  // 33
    {0x07, 0x07, "unused"},  // 34
    {0x07, 0x07, "unused"},  // 35
    {0x07, 0x07, "unused"},  // 36
    {0x2E, 0x0F, "Menubar main color"},  // 37
    {0x46, 0x70, "Menubar highlighted word"},  // 38
    {0x2C, 0x5F, "Menubar key letter"},  // 39
    {0x41, 0x40, "Menubar highlighted key letter"},  // 40
    {0x21, 0x70, "Menubar second line"},  // 41
    {0x07, 0x07, "unused"},  // 42
    {0x07, 0x07, "unused"},  // 43
    {0x07, 0x07, "unused"},  // 44
    {0x2F, 0x0F, "Directory title"},  // 45
    {0x20, 0x70, "Directory heading"},  // 46
    {0x3F, 0x0F, "Text"},  // 47
    {0x5F, 0x70, "Highlighted text"},  // 48
    {0x0A, 0x0C, "Marked text"},  // 49
    {0x20, 0x70, "Bottom bar"},  // 50
    {0x2F, 0x0F, "Bottom bar key letters"},  // 51
    {0x6F, 0x0F, "Box line"},  // 52
    {0x07, 0x07, "unused"},  // 53
    {0x07, 0x07, "unused"},  // 54
    {0x07, 0x07, "unused"},  // 55
    {0x0C, 0x0F, "text"},  // 56
    {0x50, 0x70, "highlighted text"},  // 57
    {0x3F, 0x0F, "Box line"},  // 58
    {0x6D, 0x0F, "Color palette line"},  // 59
    {0x2B, 0x0F, "Color palette cursor"},  // 60
    {0x07, 0x07, "unused"},  // 61
    {0x07, 0x07, "unused"},  // 62
    {0x07, 0x07, "unused"},  // 63
    {0x0E, 0x0F, "Schedule/Form listing text"},  // 64
    {0x6E, 0x70, "Schedule/Form highlighted text"},  // 65
    {0x2A, 0x0F, "Schedule/Form listing box line"},  // 66
    {0x07, 0x07, "Exit to operating system"},  // 67
    {0x4B, 0x70, "Errors"},  // 68
    {0x0E, 0x0F, "Print to screen text"},  // 69
    {0x60, 0x70, "Printing prompts"},  // 70
    {0x3F, 0x0F, "Worksheet status text"},  // 71
    {0x3F, 0x0F, "Worksheet status box line"},  // 72
    {0x2B, 0x0F, "Worksheet view text"},  // 73
    {0x2C, 0x0F, "Worksheet view box line"},  // 74
    {0x1F, 0x07, "Help text"},  // 75
    {0x4E, 0x0F, "Help titles"},  // 76
    {0x0F, 0x40, "Help keys"},  // 77
    {0x70, 0x70, "Highlighted help key"},  // 78
};

void LoadColorDefaults(bool color) {
  for (int slot = 0; slot < kNamedColorSlots; ++slot)
    ColorSlots[slot] = color ? ColorDefaults[slot].color : ColorDefaults[slot].mono;
}

namespace {
// The program starts with the colour defaults; the unnamed slots are plain grey on black.
bool InitColorSlots() {
  for (int slot = kNamedColorSlots; slot < kColorSlotCount; ++slot) ColorSlots[slot] = 0x07;
  LoadColorDefaults(true);
  return true;
}
const bool g_colorSlotsReady = InitColorSlots();
}  // namespace
