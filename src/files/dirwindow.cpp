#include "files/paths.h"

// The listing window is not built yet: nothing can be picked, so a path that needs
// a pick resolves to nothing and its command does nothing.
char* DirectoryWindow(char*) { return nullptr; }
