#include "startup/startup.h"

#include "platform/farheap.h"

int RunProgram() {
  InitFarHeapFromEnvironment();
  return 0;
}
