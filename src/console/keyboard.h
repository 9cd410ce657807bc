// Key readers, the indicator line, key hints, the beep, the Wait indicator and ReadNumber.
#pragma once
#include <cstdint>

struct KeyHint {
  const char* key;
  const char* meaning;
};

constexpr int kKeyHintCount = 35;
extern const KeyHint KeyHintTable[kKeyHintCount];

// Zero-terminated lists of KeyHintTable indexes.
extern const uint8_t HintsWorksheet[];
extern const uint8_t HintsDetail[];
extern const uint8_t HintsDirectory[];
extern const uint8_t HintsMenu[];
extern const uint8_t HintsFormSelect[];
extern const uint8_t HintsLineEditor[];
extern const uint8_t HintsPressKey[];
extern const uint8_t HintsLaserReset[];
extern const uint8_t HintsNumber[];
extern const uint8_t HintsBeforeForm[];
extern const uint8_t HintsPrinting[];
extern const uint8_t HintsReprint[];
extern const uint8_t HintsCarryPoint[];
extern const uint8_t HintsCarryPointDetail[];
extern const uint8_t HintsHelp[];

extern int16_t EndMode;  // End pressed in the detail window
extern uint8_t KeyByte;  // the last key's character as an unsigned byte
extern int InsertMode;
extern int WaitFlag;
extern const uint8_t* KeyHintList;

// What F1 does in a key wait that offers help: shows the help of a context. The
// help viewer, which reads its own keys here, is set by the program's start.
using HelpShower = void (*)(int context);
void SetHelpShower(HelpShower show);

void ReadKey(int helpContext);
// The "End" indicator on the top line, and End mode switched on (with it) or off.
void ShowEndModeIndicator();
void SetEndMode(int on);
void ReadKeyNoHelp();
void DrawIndicators();
void RefreshIndicators();
void DrawKeyHints();
void Beep();
void ShowWait();
void ClearWait();
// "Press any key to continue.." on the hint line until a key is read.
void WaitForAnyKey();
int ReadNumber(int column, int row, int width, int lowest, int highest);

void ResetKeyboardState();
