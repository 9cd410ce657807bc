// State of the detail schedule window that the worksheet reads.
#pragma once
#include <cstdint>

extern int16_t OpenScheduleIndex;   // 0: no detail window open
extern int16_t EndMode;             // End pressed in the detail window
extern int16_t DetailCloseRequest;  // a command changed the form or the return

// "End" at row 0, column 58.
void ShowEndModeIndicator();
void ResetDetailState();
