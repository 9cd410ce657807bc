// The parvel-report command: its arguments, and the files done one after another or
// spread over worker processes.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "report/report.h"

namespace report {

// Runs the command; returns its exit status (0 all done, 1 a file refused or failed,
// 2 bad arguments or no form descriptions).
int RunCommand(int argc, char** argv);

// Reports the files on `jobs` processes (1: in this one; more: worker processes, each
// with its own copy of the program state, given every jobs-th file), writing each
// file's output to `out` and its errors to `err` in the order of the files. With
// `progress` a count of the files done is kept on `err`. True when every file was done.
bool ReportFiles(const Options& options, const std::vector<std::string>& files, int jobs, FILE* out, FILE* err,
                 bool progress);

// The processors this process may run on.
int AvailableCores();

}  // namespace report
