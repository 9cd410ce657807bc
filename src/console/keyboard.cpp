#include "console/keyboard.h"

#include <cstdlib>

#include "platform/keyboard.h"
#include "platform/video.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/state.h"

const KeyHint KeyHintTable[kKeyHintCount] = {
    {"  ", "  "},                           // 0
    {"/", " Menu "},                        // 1
    {"F1", " Help "},                       // 2
    {"F1", " Help index "},                 // 3
    {"F2", " Last help "},                  // 4
    {"F2", " Edit "},                       // 5
    {"F6", " Detail "},                     // 6
    {"F6", " Exit "},                       // 7
    {"F6", " Mark all "},                   // 8
    {"F7", " Form Back "},                  // 9
    {"F7", " Unmark all -Sort by "},        // 10
    {"F8", " Form Forward "},               // 11
    {"F8", " Name "},                       // 12
    {"F9", " Compute "},                    // 13
    {"F9", " Ext. "},                       // 14
    {"F10", " Del"},                        // 15
    {"F10", " Date"},                       // 16
    {"ESC", "  "},                          // 17
    {"ENTER", "  "},                        // 18
    {"\x1B", "  "},                         // 19 left arrow
    {"\x1A", "  "},                         // 20 right arrow
    {"\x18", "  "},                         // 21 up arrow
    {"\x19", "  "},                         // 22 down arrow
    {"HOME", "  "},                         // 23
    {"END", "  "},                          // 24
    {"BKSP", "  "},                         // 25
    {"H", "ighlighted Key"},                // 26
    {"0 .. 9", "  "},                       // 27
    {"Press any key to continue..", "  "},  // 28
    {"Any key to print", "  "},             // 29
    {"SPACE", " to pause print  "},         // 30
    {"ESC", " to quit"},                    // 31
    {"y", " to reprint "},                  // 32
    {"n", " to continue"},                  // 33
    {"Wait", " for laser reset"},           // 34
};

const uint8_t HintsWorksheet[] = {1, 2, 5, 9, 11, 13, 15, 0};
const uint8_t HintsDetail[] = {1, 2, 5, 7, 9, 11, 13, 15, 0};
const uint8_t HintsDirectory[] = {17, 2, 18, 8, 10, 12, 14, 16, 0};
const uint8_t HintsMenu[] = {17, 2, 18, 19, 20, 9, 11, 26, 0};
const uint8_t HintsFormSelect[] = {2, 27, 17, 18, 19, 20, 21, 22, 23, 24, 0};
const uint8_t HintsLineEditor[] = {17, 2, 18, 19, 20, 21, 22, 23, 24, 0};
const uint8_t HintsPressKey[] = {28, 0};
const uint8_t HintsLaserReset[] = {34, 0};
const uint8_t HintsNumber[] = {17, 18, 19, 25, 27, 0};
const uint8_t HintsBeforeForm[] = {29, 31, 0};
const uint8_t HintsPrinting[] = {30, 31, 0};
const uint8_t HintsReprint[] = {32, 33, 0};
const uint8_t HintsCarryPoint[] = {17, 18, 6, 9, 11, 0};
const uint8_t HintsCarryPointDetail[] = {17, 18, 7, 9, 11, 0};
const uint8_t HintsHelp[] = {17, 3, 4, 18, 19, 20, 21, 22, 23, 24, 0};

uint8_t KeyByte = 0;
int16_t EndMode = 0;
int InsertMode = 0;
int WaitFlag = 0;
const uint8_t* KeyHintList = HintsWorksheet;

namespace {

// The keyboard status byte as the indicators last showed it.
uint8_t g_flagsShown = 0;

constexpr int kIndicatorColumn = 62;
constexpr int kWaitColumn = 75;
constexpr int kEndColumn = 58;
constexpr int kNumberTextMax = 9;  // digits that still fit an int

HelpShower g_helpShower = nullptr;

void ReadKeyLoop(bool helpOnF1, int helpContext) {
  for (;;) {
    bool taken = false;
    if (BiosWaitForKey()) {
      uint16_t word = BiosReadKey();
      KeyByte = static_cast<uint8_t>(word & 0xFF);
      KeyChar = static_cast<int8_t>(KeyByte);
      KeyScan = static_cast<uint8_t>(word >> 8);
      if (helpOnF1 && g_helpShower != nullptr && KeyScan == Scan::F1 && KeyByte == 0)
        g_helpShower(helpContext);
      else
        taken = true;
    }
    if (BiosKeyboardFlags() != g_flagsShown) DrawIndicators();
    if (taken) return;
  }
}

void PutIndicator(bool on, const char* text, const char* blanks) {
  if (on)
    PutString(text, ColorSlots[28]);
  else
    PutString(blanks, ColorSlots[27]);
}

void PutAtWaitColumn(const char* text, uint8_t attr) {
  int row, column;
  BiosGetCursor(row, column);
  GotoXY(kWaitColumn, 0);
  PutString(text, attr);
  BiosSetCursor(row, column);
}

void RestoreHints(const uint8_t* saved) {
  KeyHintList = saved;
  DrawKeyHints();
}

}  // namespace

void SetHelpShower(HelpShower show) { g_helpShower = show; }

void ReadKey(int helpContext) { ReadKeyLoop(true, helpContext); }

void ReadKeyNoHelp() { ReadKeyLoop(false, 0); }

void DrawIndicators() {
  int row, column;
  BiosGetCursor(row, column);
  g_flagsShown = BiosKeyboardFlags();
  GotoXY(kIndicatorColumn, 0);
  InsertMode = (g_flagsShown & kKbInsert) ? 1 : 0;
  PutIndicator(InsertMode != 0, "Ins ", "    ");
  PutIndicator(g_flagsShown & kKbCapsLock, "Caps ", "     ");
  PutIndicator(g_flagsShown & kKbNumLock, "Num", "   ");
  BiosSetCursor(row, column);
}

void RefreshIndicators() {
  g_flagsShown = BiosKeyboardFlags();
  DrawIndicators();
}

void DrawKeyHints() {
  GotoXY(0, 24);
  for (const uint8_t* index = KeyHintList; index && *index; ++index) {
    if (*index >= kKeyHintCount) continue;
    PutString(KeyHintTable[*index].key, ColorSlots[33]);
    PutString(KeyHintTable[*index].meaning, ColorSlots[32]);
  }
  ClearToEol(ColorSlots[32]);
}

void Beep() {
  SpeakerOn(3500);
  volatile uint32_t count = 0;
  while (count < 1000) {
    uint32_t next = count + 1;
    count = next;
  }
  SpeakerOff();
}

void ShowWait() {
  PutAtWaitColumn(" Wait", static_cast<uint8_t>(ColorSlots[29] ^ 0x80));
  WaitFlag = 1;
}

void ClearWait() {
  PutAtWaitColumn("     ", ColorSlots[27]);
  WaitFlag = 0;
}

void WaitForAnyKey() {
  const uint8_t* saved = KeyHintList;
  KeyHintList = HintsPressKey;
  DrawKeyHints();
  ReadKey(0);
  KeyHintList = saved;
  DrawKeyHints();
}

int ReadNumber(int column, int row, int width, int lowest, int highest) {
  const uint8_t* saved = KeyHintList;
  KeyHintList = HintsNumber;
  DrawKeyHints();
  if (width < 1) width = 1;
  if (width > kNumberTextMax) width = kNumberTextMax;

  char text[kNumberTextMax + 1] = {};
  int length = 0;
  if (KeyByte >= '0' && KeyByte <= '9') text[length++] = static_cast<char>(KeyByte);

  for (;;) {
    bool ended = length >= width;
    while (!ended) {
      text[length] = '\0';
      GotoXY(column, row);
      PutLeft(text, ColorSlots[31], width);
      GotoXY(column + length, row);
      ReadKey(0);
      if (KeyChar == Ascii::Esc) {
        RestoreHints(saved);
        return 0;
      }
      if (KeyChar >= '0' && KeyChar <= '9') {
        text[length++] = static_cast<char>(KeyChar);
        ended = length >= width;
      } else if (KeyChar == Ascii::Enter) {
        ended = true;
      } else if ((KeyChar == Ascii::Backspace || KeyScan == Scan::Left) && length > 0) {
        --length;
      } else {
        Beep();
        length = 0;
      }
    }
    text[length] = '\0';
    int number = std::atoi(text);
    if (number >= lowest && number <= highest) {
      RestoreHints(saved);
      return number;
    }
    Beep();
    length = 0;
  }
}

// The "End" indicator of the top line: End was pressed in the detail window.
void ShowEndModeIndicator() {
  const int saved = WhereXY();
  GotoXY(kEndColumn, 0);
  PutString("End", ColorSlots[28]);
  GotoXY(saved & 0xFF, saved >> 8);
}

void SetEndMode(int on) {
  EndMode = static_cast<int16_t>(on != 0);
  if (EndMode) {
    ShowEndModeIndicator();
    return;
  }
  const int saved = WhereXY();
  GotoXY(kEndColumn, 0);
  PutBlanks(3, ColorSlots[27]);
  GotoXY(saved & 0xFF, saved >> 8);
}

void ResetKeyboardState() {
  KeyByte = 0;
  InsertMode = 0;
  WaitFlag = 0;
  KeyHintList = HintsWorksheet;
  g_flagsShown = 0;
  EndMode = 0;
}
