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
void RepaintAsRequested();

// Chooses the back end, runs the program and returns its exit status.
int RunProgram();
