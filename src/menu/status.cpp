#include "menu/status.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/clientfile.h"
#include "files/session.h"
#include "menu/menu.h"
#include "model/settings.h"
#include "model/formtypes.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/video.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/state.h"

namespace {

constexpr int kSlotStatus = 71;      // Worksheet status text
constexpr int kSlotMain = 37;        // Menubar main color
constexpr int kSlotSecondLine = 41;  // Menubar second line
constexpr int kSlotEntry = 31;       // Line 2 data entry

constexpr int kLabelWidth = 30;
constexpr int kTabWidth = 12;

void StatusRow(int row, const char* label, const char* value) {
  const uint8_t attr = ColorSlots[kSlotStatus];
  GotoXY(0, row);
  PutLeft(label, attr, kLabelWidth);
  PutString(value, attr);
}

const char* PrintModeName(int mode) {
  switch (mode) {
    case 0: return "Fill-in IRS Forms";
    case 1: return "Overlay";
    case 2: return "Laser generated substitute forms";
    case 3: return "Non-apporved Simulated Forms";
    default: return "";
  }
}

// "Page n      " and the four tab values of one page, from byte `first` of TabTable.
void TabRow(int row, const char* title, int first) {
  const uint8_t attr = ColorSlots[kSlotStatus];
  GotoXY(0, row);
  PutString(title, attr);
  for (int i = 0; i < 4; ++i) {
    char text[8];
    int index = first + i;
    int value = (index >= 0 && index < kTabTableBytes) ? TabTable[index] : 0;
    std::snprintf(text, sizeof text, "%d", value);
    PutLeft(text, attr, kTabWidth);
  }
}

}  // namespace

void StatusScreen() {
  const uint8_t attr = ColorSlots[kSlotStatus];
  FillRect(0, 3, 80, 21, attr);
  if (RedrawRequest == 0) RedrawRequest = 3;

  char text[96];
  const uint32_t free = FarFreeBytes();
  std::snprintf(text, sizeof text, "%" PRIu32, CurrentSession.memoryAtStart);
  StatusRow(3, "Memory available :", text);
  // Signed: entries freed since the start may leave more free memory than there was then.
  std::snprintf(text, sizeof text, "%" PRIu32 "   memory used %" PRId64, free,
                static_cast<int64_t>(CurrentSession.memoryAtStart) - static_cast<int64_t>(free));
  StatusRow(4, "Memory remaining :", text);

  char path[sizeof WorkingDirectory];
  DosCurrentPath(path, sizeof path);
  std::memcpy(WorkingDirectory, path, sizeof WorkingDirectory);
  StatusRow(5, "Current Directory", path);

  StatusRow(6, "F7 & F8 Motion setting :",
            TravelMode == 1 ? "To next form" : "To next filled in form or multiple");
  StatusRow(7, "F9 Calculation setting :", ComputeKeyScope == 1 ? "Entire Return" : "Current Form");
  StatusRow(8, "Auto Calculation each entry :", AutoCompute ? "On" : "Off");
  StatusRow(9, "Type of Form to Print :", PrintModeName(PrintMode));
  StatusRow(10, "Printing mode :", PrintDestination == 1 ? "Printer" : "Screen");
  std::snprintf(text, sizeof text, "%d", PrinterCount);
  StatusRow(11, "Number of Printers :", text);
  StatusRow(12, "Printer Pause between Forms :", PauseBetweenForms ? "ON" : "Off");
  std::snprintf(text, sizeof text, "%d", PageLength);
  StatusRow(13, "Current page length :", text);
  StatusRow(14, "Laser Printer :", HpActive ? "Active" : "Not active");
  const std::string destination = DescribePrinterDestination();
  StatusRow(20, "Printer destination :", destination.substr(0, kScreenColumns - kLabelWidth).c_str());

  GotoXY(0, 15);
  PutString("        Horizontal   Horizontal  Vertical    Vertical ", attr);
  GotoXY(0, 16);
  PutString("            Tab      Increment      Tab     Increment", attr);
  const int form = CurrentPosition.form;
  const int offset = (form >= 0 && form < kFormKindCount) ? TabOffset[form] : TabOffset[1];
  TabRow(17, "Page 1      ", offset);
  if (FormTypeOf(form).pages >= 2) TabRow(18, "Page 2      ", offset + 4);

  char rescue[kDosPathChars + sizeof kRescueFileName + 2];
  if (RescueFilePath(rescue, sizeof rescue))
    StatusRow(21, "Rescue file of unsaved work :", std::string(rescue).substr(0, kScreenColumns - kLabelWidth).c_str());

  WaitForAnyKey();
  MenuLeave = 1;
}

void DelayPrompt() {
  const uint8_t* savedHints = KeyHintList;
  KeyHintList = HintsNumber;
  DrawKeyHints();
  GotoXY(0, 1);
  ClearToEol(ColorSlots[kSlotMain]);
  GotoXY(0, 2);
  PutLeft("Slow down print to screen (0 .. 99)", ColorSlots[kSlotSecondLine], 80);

  bool shown = true;
  for (;;) {
    char text[12] = "";
    if (shown) std::snprintf(text, sizeof text, "%d", PrintDelay);
    GotoXY(0, 1);
    PutLeft(text, ColorSlots[kSlotEntry], 20);
    GotoXY(0, 1);
    ReadKey(0);
    if (KeyChar == Ascii::Esc) {
      if (!shown) break;
      shown = false;
      continue;
    }
    if (KeyChar == Ascii::Enter) break;
    if (KeyChar >= '0' && KeyChar <= '9') {
      GotoXY(0, 1);
      PutBlanks(3, ColorSlots[kSlotEntry]);
      int number = ReadNumber(0, 1, 2, 0, 99);
      if (KeyChar == Ascii::Esc) {
        shown = true;
        continue;
      }
      PrintDelay = static_cast<int16_t>(number);
      break;
    }
    Beep();
  }
  KeyHintList = savedHints;
  DrawKeyHints();
}
