/*
 * Defines the start-up and main-loop globals with their initial values, which ResetStartupState
 * assigns again one by one; a changed or added initial value has to be written in both places.
 */
#include "startup/state.h"

#include <cstring>

Position CurrentPosition = {1, 1, 1, 1};
int16_t KeyChar = 0;
uint8_t KeyScan = 0;
int16_t RedrawRequest = 0;
int16_t SessionDone = 0;
int16_t MenuReopenGroup = 0;
uint32_t MemoryAtStart = 0;
char StartDirectory[65] = "";
char ClientName[13] = "client";
char LastClientPath[81] = "client";
int16_t DetailWindowOpen = 0;

void ResetStartupState() {
  CurrentPosition = {1, 1, 1, 1};
  KeyChar = 0;
  KeyScan = 0;
  RedrawRequest = 0;
  SessionDone = 0;
  MenuReopenGroup = 0;
  MemoryAtStart = 0;
  StartDirectory[0] = '\0';
  std::strcpy(ClientName, "client");
  std::strcpy(LastClientPath, "client");
  DetailWindowOpen = 0;
}
