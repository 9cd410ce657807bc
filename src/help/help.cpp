#include "help/help.h"

namespace {
int g_lastContext = 0;
}

// The help viewer itself is not built yet: the request is only recorded.
void ShowHelp(int context) { g_lastContext = context; }

int LastHelpContext() { return g_lastContext; }
