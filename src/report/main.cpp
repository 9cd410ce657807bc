/*
 * Hands the command line to RunCommand and returns its status.
 */
#include "report/cli.h"

int main(int argc, char** argv) { return report::RunCommand(argc, argv); }
