#include "help/help.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "startup/state.h"

void ResetStartupState();

// One line per owner of program state.
void ResetProgramState() {
  ResetStartupState();
  ResetInsertState();
  ResetHelpState();
  DosCloseAll();
  SetMonochromeAdapter(false);
  BiosSetCursor(0, 0);
}
