#include "menu/select.h"

#include <cstdio>

#include "entry/detail.h"
#include "menu/menu.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/messages.h"
#include "console/state.h"

const char* const FormSelectionList[kFormSelectionCount + 1] = {
    "",
    "Form 1040     ", "Schedule A    ", "Schedule B    ", "Schedule C    ", "Schedule D    ",
    "Schedule E    ", "Schedule F    ", "Schedule SE   ", "Form 2106     ", "Form 2119     ",
    "Form 2210     ", "Form 2441     ", "Form 2688     ", "Form 3800     ", "Form 3903     ",
    "Form 4255     ", "Form 4562     ", "Form 4684     ", "Form 4797     ", "Form 4868     ",
    "Form 4952     ", "Form 6198     ", "Form 6251     ", "Form 6252     ", "Form 8082     ",
    "Form 8271     ", "Form 8606     ", "Form 8615     ", "Form 1040X    ", "Schedule      ",
};

namespace {

constexpr int kSlotSecondLine = 41;   // Menubar second line
constexpr int kSlotMain = 37;         // Menubar main color
constexpr int kSlotHighlighted = 5;   // Highlighted client data
constexpr int kSlotEntry = 31;        // Line 2 data entry
constexpr int kSlotListText = 64;     // Schedule/Form listing text
constexpr int kSlotListHigh = 65;     // Schedule/Form highlighted text
constexpr int kSlotListBox = 66;      // Schedule/Form listing box line

constexpr int kHalf = 15;

bool IsDigitKey() { return KeyChar >= '0' && KeyChar <= '9'; }

void PutNumber(int value, uint8_t attr, int width, bool right) {
  char text[12];
  std::snprintf(text, sizeof text, "%d", value);
  if (right) {
    PutRight(text, attr, width);
  } else {
    PutLeft(text, attr, width);
  }
}

void DrawEntryName(int entry, int slot) {
  if (entry <= kHalf) {
    GotoXY(4, entry + 3);
  } else {
    GotoXY(21, entry - 12);
  }
  PutString(FormSelectionList[entry], ColorSlots[slot]);
}

void DrawFormList() {
  DrawBox(0, 3, 34, kHalf, ColorSlots[kSlotListBox]);
  const uint8_t attr = ColorSlots[kSlotListText];
  for (int entry = 1; entry <= kHalf; ++entry) {
    GotoXY(1, entry + 3);
    PutNumber(entry, attr, 2, true);
    PutBlanks(1, attr);
    PutString(FormSelectionList[entry], attr);
    PutNumber(entry + kHalf, attr, 2, true);
    PutBlanks(1, attr);
    PutString(FormSelectionList[entry + kHalf], attr);
  }
}

void ChooseEntry(int entry) {
  CurrentPosition.form = static_cast<int16_t>(FormKindAtPosition(entry));
  CurrentPosition.mult = 1;
  RedrawRequest = 2;
  DetailCloseRequest = 1;
  MenuLeave = 1;
}

void RestoreHints(const uint8_t* saved) {
  KeyHintList = saved;
  DrawKeyHints();
}

}  // namespace

void SelectForm() {
  const uint8_t* savedHints = KeyHintList;
  KeyHintList = HintsFormSelect;
  DrawKeyHints();
  GotoXY(0, 1);
  ClearToEol(ColorSlots[kSlotMain]);
  GotoXY(0, 2);
  PutString("Enter form selection", ColorSlots[kSlotSecondLine]);
  ClearToEol(ColorSlots[kSlotSecondLine]);
  DrawFormList();

  int entry = FormListPositionOf(CurrentPosition.form);
  for (;;) {
    DrawEntryName(entry, kSlotListHigh);
    GotoXY(0, 1);
    PutNumber(entry, ColorSlots[kSlotEntry], 4, false);
    GotoXY(0, 1);
    ReadKey(0);
    if (KeyChar == Ascii::Esc) {
      RedrawRequest = 3;
      MenuLeave = 1;
      break;
    }
    if (KeyChar == Ascii::Enter) {
      ChooseEntry(entry);
      break;
    }
    if (IsDigitKey()) {
      int number = ReadNumber(0, 1, 2, 1, kFormSelectionCount);
      if (KeyChar == Ascii::Esc) continue;
      ChooseEntry(number);
      break;
    }
    DrawEntryName(entry, kSlotListText);
    const uint8_t scan = KeyChar == 0 ? KeyScan : 0;
    switch (scan) {
      case Scan::Home:
        if (entry == 1) Beep();
        entry = 1;
        break;
      case Scan::Up: entry = entry == 1 ? kFormSelectionCount : entry - 1; break;
      case Scan::Down: entry = entry == kFormSelectionCount ? 1 : entry + 1; break;
      case Scan::Left:
        if (entry <= kHalf) {
          Beep();
        } else {
          entry -= kHalf;
        }
        break;
      case Scan::Right:
        if (entry > kHalf) {
          Beep();
        } else {
          entry += kHalf;
        }
        break;
      case Scan::End:
        if (entry == kFormSelectionCount) Beep();
        entry = kFormSelectionCount;
        break;
      default: Beep(); break;
    }
  }
  RestoreHints(savedHints);
}

void SelectMultiple() {
  const FormType& type = FormTypeOf(CurrentPosition.form);
  if (type.maxMultiples == 0) {
    MessageCode = Message::NoMultiple;
    ReportMessage(type.name);
    MenuLeave = 1;
    return;
  }
  const uint8_t* savedHints = KeyHintList;
  KeyHintList = HintsNumber;
  DrawKeyHints();

  char multText[12], maxText[12], countText[12];
  std::snprintf(multText, sizeof multText, "%d", CurrentPosition.mult);
  std::snprintf(maxText, sizeof maxText, "%d", type.maxMultiples);
  std::snprintf(countText, sizeof countText, "%d", CountCopies());

  bool shown = true;
  for (;;) {
    const uint8_t main = ColorSlots[kSlotMain];
    const uint8_t second = ColorSlots[kSlotSecondLine];
    GotoXY(0, 1);
    PutString("Enter multiple form selection", main);
    PutBlanks(1, main);
    if (shown) PutString(multText, main);
    ClearToEol(main);
    GotoXY(0, 2);
    PutString("Select a multiple of the current form", second);
    PutString(" (1 to ", second);
    PutString(maxText, second);
    PutString(")", second);
    ClearToEol(second);
    GotoXY(57, 1);
    PutString(countText, ColorSlots[kSlotHighlighted]);
    PutBlanks(1, ColorSlots[kSlotHighlighted]);
    PutString("forms now exist", ColorSlots[kSlotHighlighted]);
    GotoXY(30, 1);

    ReadKey(0);
    if (KeyChar == Ascii::Esc) {
      if (!shown) {
        MenuLeave = 1;
        break;
      }
      shown = false;
      continue;
    }
    if (KeyChar == Ascii::Enter) {
      MenuLeave = 1;
      break;
    }
    if (IsDigitKey()) {
      GotoXY(30, 1);
      PutBlanks(3, ColorSlots[kSlotEntry]);
      int number = ReadNumber(30, 1, 2, 0, type.maxMultiples);
      if (KeyChar == Ascii::Esc) {
        shown = true;
        continue;
      }
      CurrentPosition.mult = static_cast<int16_t>(number == 0 ? 1 : number);
      RedrawRequest = 2;
      MenuLeave = 1;
      DetailCloseRequest = 1;
      break;
    }
    Beep();
  }
  RestoreHints(savedHints);
}

int CountCopies() {
  const Position saved = CurrentPosition;
  CurrentPosition.mult = 1;
  CurrentPosition.item = 1;
  CurrentPosition.sub = 1;
  int count = 0;
  EntryNode* node = FindBackward(FormAnchor);
  if (node != nullptr && node->form < saved.form) node = node->next;
  if (node != nullptr && node->form == saved.form) {
    count = 1;
    int mult = node->mult;
    for (node = node->next; node != nullptr && node->form == saved.form; node = node->next) {
      if (node->mult != mult) {
        ++count;
        mult = node->mult;
      }
    }
  }
  CurrentPosition.mult = saved.mult;
  CurrentPosition.item = saved.item;
  CurrentPosition.sub = saved.sub;
  return count;
}
