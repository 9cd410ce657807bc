#include "startup/startup.h"

#include "platform/farheap.h"
#include "platform/terminal.h"

int RunProgram() {
  InitFarHeapFromEnvironment();
  if (!StartTerminal()) return 1;
  StopTerminal();
  return 0;
}
