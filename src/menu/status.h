// Worksheet > Status and Print > Options > Delay.
#pragma once

// Memory, the current directory, the computation and print settings and the tab values of
// the current form; waits for a key and leaves the menu.
void StatusScreen();
// Reads a new PrintDelay (0 to 99) on row 1.
void DelayPrompt();
