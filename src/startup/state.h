// Program-wide state of the start-up and main loop.
#pragma once
#include <cstdint>

#include "model/position.h"

extern int16_t KeyChar;  // sign-extended character of the last key; 0 for extended keys
extern uint8_t KeyScan;
extern int16_t RedrawRequest;
extern int16_t SessionDone;
extern int16_t MenuReopenGroup;
extern int16_t DetailWindowOpen;

// Puts every Part's state back to how the program starts (tests call this between cases).
void ResetProgramState();
