// Program entry: start-up, the main loop and the key dispatch.
#pragma once
#include <cstdint>

// Free far-heap bytes the program needs to start.
uint32_t MemoryNeeded();
// Start-up, the main loop and the exit steps; returns the exit status (always 0).
int StartUp();
void MainLoop();
void DispatchKey();
void EnterNewValue();
void EditCurrentValue();

// Before the terminal starts: the far heap from the environment, file-size signals.
void PrepareProgram();
// Runs the program on the back end in place and returns its exit status.
int RunProgram();
// Writes the rescue file of unsaved work (the terminal is going away).
void RescueBeforeEnding();
// The message last shown, for the terminal's own screen after the program.
const char* LastMessageText();
