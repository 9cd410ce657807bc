// Context help: the help viewer over the topics of PARVEL.HLP.
#pragma once
#include <cstddef>
#include <cstdint>

// Shows the help topic of a context number (F1 in the key reader).
void ShowHelp(int context);
// The context of the last help request (0 before any).
int LastHelpContext();

// Shows help from the given topic until Esc; the screen, cursor, key hints
// and working directory are as they were when it returns.
void HelpViewer(int topic);
// The same on a help file's bytes in memory in place of PARVEL.HLP.
void HelpViewerOnBytes(int topic, const uint8_t* bytes, size_t size);
// Reads a topic into the topic buffer of the open viewer: 0 when it is there,
// 1 after a failure (reported).
int LoadHelpTopic(int topic);

// Releases whatever an interrupted viewer holds and forgets the last request.
void ResetHelpState();
