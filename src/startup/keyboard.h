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

extern uint8_t KeyByte;  // the last key's character as an unsigned byte
extern int InsertMode;
extern int WaitFlag;
extern const uint8_t* KeyHintList;

void ReadKey(int helpContext);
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
