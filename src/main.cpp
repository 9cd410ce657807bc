#include "startup/startup.h"

int main() { return RunProgram(); }
