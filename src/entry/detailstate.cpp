#include "entry/detailstate.h"

#include "screen/colors.h"
#include "screen/video.h"

int16_t OpenScheduleIndex = 0;
int16_t EndMode = 0;
int16_t DetailCloseRequest = 0;

void ShowEndModeIndicator() {
  int saved = WhereXY();
  GotoXY(58, 0);
  PutString("End", ColorSlots[28]);
  GotoXY(saved & 0xFF, saved >> 8);
}

void ResetDetailState() {
  OpenScheduleIndex = 0;
  EndMode = 0;
  DetailCloseRequest = 0;
}
