// Context help.
#pragma once

// Shows the help topic of a context number (F1 in the key reader).
void ShowHelp(int context);
// The context of the last help request (0 before any).
int LastHelpContext();
