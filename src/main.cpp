#include <cstdio>

#include "startup/startup.h"
#include "terminal/terminal.h"

int main() {
  PrepareProgram();
  if (!StartTerminal()) return 1;
  SetEndingHook(RescueBeforeEnding);
  const int status = RunProgram();
  StopTerminal();
  // The terminal's own screen is back: leave the last message there too.
  std::printf("%s\n", LastMessageText());
  return status;
}
