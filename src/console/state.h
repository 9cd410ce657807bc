// State of the interactive run: the last key, the repaint asked for, the end of the session.
#pragma once
#include <cstdint>

#include "model/position.h"

extern int16_t KeyChar;  // sign-extended character of the last key; 0 for extended keys
extern uint8_t KeyScan;
extern int16_t RedrawRequest;
extern int16_t SessionDone;
extern int16_t MenuReopenGroup;
extern int16_t DetailWindowOpen;
extern int16_t DetailCloseRequest;  // a command changed the form or the return

