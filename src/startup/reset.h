// The program's state put back to how the program starts.
#pragma once

// Every owner of program state, one after the other (tests call this between cases).
void ResetProgramState();
