#include "menu/colordialog.h"

#include <cstdio>

#include "menu/menu.h"
#include "menu/commands.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/state.h"

namespace {

constexpr int kSlotText = 56;           // text
constexpr int kSlotHighlighted = 57;    // highlighted text
constexpr int kSlotBox = 58;            // Box line
constexpr int kSlotPaletteLine = 59;    // Color palette line
constexpr int kSlotPaletteCursor = 60;  // Color palette cursor
constexpr int kSlotBlinking = 29;       // shown with its blink bit inverted, as it is used

constexpr int kNameWidth = 40;
constexpr int kFrameRow = 4;

const char* SlotName(int slot) {
  return (slot >= 0 && slot < kNamedColorSlots) ? ColorDefaults[slot].name : "";
}

void DrawSlotName(int slot, int first, int column, int colorSlot) {
  GotoXY(column + 1, kFrameRow + 1 + (slot - first));
  PutLeft(SlotName(slot), ColorSlots[colorSlot], kNameWidth);
}

void DrawSlotList(int first, int last, int column) {
  DrawBox(column, kFrameRow, 48, last - first + 1, ColorSlots[kSlotBox]);
  for (int slot = first; slot <= last; ++slot) {
    DrawSlotName(slot, first, column, kSlotText);
    uint8_t sample = ColorSlots[slot];
    if (slot == kSlotBlinking) sample = static_cast<uint8_t>(sample ^ 0x80);
    PutString(" Sample ", sample);
  }
}

void DrawChart() {
  DrawBox(0, kFrameRow, 26, 18, ColorSlots[kSlotPaletteLine]);
  FillRect(1, kFrameRow + 1, 26, 18, ColorSlots[kSlotText]);
  for (int row = 0; row < 16; ++row) {
    for (int background = 0; background < 8; ++background) {
      int attr = row + 16 * background;
      char text[4];
      std::snprintf(text, sizeof text, "%d", attr);
      GotoXY(2 + 3 * background, row + 6);
      PutLeft(text, static_cast<uint8_t>(attr), 3);
    }
  }
}

}  // namespace

uint8_t ColorPalette(uint8_t attr) {
  DrawChart();
  int current = attr & 0x7F;
  uint8_t under[5 * 3 * 2];
  for (;;) {
    GotoXY(0, 1);
    PutLeft("This is a sample of the boxed color  ", static_cast<uint8_t>(current), kScreenColumns);
    const int column = (current / 16) * 3 + 1;
    const int row = (current % 16) + 5;
    SaveRect(under, column, row, 5, 3);
    DrawBox(column, row, 3, 1, ColorSlots[kSlotPaletteCursor]);
    ReadKey(0);
    RestoreRect(under, column, row, 5, 3);

    if (KeyChar == Ascii::Esc) {
      DrawMenuBar();
      return attr;
    }
    if (KeyChar == Ascii::Enter) {
      DrawMenuBar();
      return static_cast<uint8_t>(current);
    }
    const uint8_t scan = KeyChar == 0 ? KeyScan : 0;
    switch (scan) {
      case Scan::Home: current = 0; break;
      case Scan::End: current = 127; break;
      case Scan::Up: current = current == 0 ? 127 : current - 1; break;
      case Scan::Down: current = current == 127 ? 0 : current + 1; break;
      case Scan::Left: current = current < 16 ? current + 112 : current - 16; break;
      case Scan::Right: current = current >= 112 ? current - 112 : current + 16; break;
      case Scan::Ins: break;
      default: Beep(); break;
    }
  }
}

void ColorDialog(int first, int last, int block) {
  if (first < 0 || last >= kColorSlotCount || first > last) return;
  const uint8_t* savedHints = KeyHintList;
  KeyHintList = HintsLineEditor;
  DrawKeyHints();

  const int column = block * 4;
  MenuGroup& colorMenu = MenuGroups[Menu::Color];
  DrawSlotList(first, last, column);
  int slot = first;
  for (;;) {
    DrawSlotName(slot, first, column, kSlotHighlighted);
    ReadKey(0);
    if (KeyChar == Ascii::Esc) break;
    if (KeyChar == Ascii::Enter) {
      ColorSlots[slot] = ColorPalette(ColorSlots[slot]);
      RepaintBehindMenu();
      DrawMenuBar();
      DrawSlotList(first, last, column);
      continue;
    }
    DrawSlotName(slot, first, column, kSlotText);
    const uint8_t scan = KeyChar == 0 ? KeyScan : 0;
    bool leave = false;
    switch (scan) {
      case Scan::Up: slot = slot == first ? last : slot - 1; break;
      case Scan::Down: slot = slot == last ? first : slot + 1; break;
      case Scan::Home: slot = first; break;
      case Scan::End: slot = last; break;
      case Scan::Left:
        if (OpensColorDialog(colorMenu.current) && OpensColorDialog(colorMenu.current - 1)) {
          --colorMenu.current;
          MenuAutoRun = 1;
          leave = true;
        }
        break;
      case Scan::Right:
        if (OpensColorDialog(colorMenu.current) && OpensColorDialog(colorMenu.current + 1)) {
          ++colorMenu.current;
          MenuAutoRun = 1;
          leave = true;
        }
        break;
      case Scan::Ins: break;
      default: Beep(); break;
    }
    if (leave) break;
  }
  KeyHintList = savedHints;
  DrawKeyHints();
}
