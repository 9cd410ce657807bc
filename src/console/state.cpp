#include "console/state.h"

#include "files/session.h"

int16_t KeyChar = 0;
uint8_t KeyScan = 0;
int16_t RedrawRequest = 0;
int16_t SessionDone = 0;
int16_t MenuReopenGroup = 0;
int16_t DetailWindowOpen = 0;
int16_t DetailCloseRequest = 0;

void ResetStartupState() {
  KeyChar = 0;
  KeyScan = 0;
  RedrawRequest = 0;
  SessionDone = 0;
  MenuReopenGroup = 0;
  DetailWindowOpen = 0;
  DetailCloseRequest = 0;
  ResetSession();
}
