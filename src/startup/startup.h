// Program entry: start-up, the main loop and the key dispatch.
#pragma once

// Chooses the back end, runs the program and returns its exit status.
int RunProgram();
