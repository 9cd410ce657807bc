// A large return shaped as a preparer's would be, for the benchmarks and for the
// tests that compare whole computations.
#pragma once
#include <cstddef>

// Builds, in an empty entry list, a return of about `entries` entries, copy round
// after copy round: round 1 is copy 1 of every described form, round r copy r of
// every form that takes r copies. Each form copy gets a value in every typed cell
// (the cells of copies 2 and up only where those copies show them), `linesPerSchedule`
// lines in every detail schedule of its form, and, on Form 4562, the optional
// schedules and Form 6198, carry codes into cells and detail-schedule columns of
// Schedule C and E copies. When every copy there can be is made and the return is
// still short, the schedules of every copy grow line by line. The form descriptions
// must be loaded. Returns the number of entries made.
size_t BuildLargeReturn(size_t entries, int linesPerSchedule = 6);

// The number of nodes in the entry list.
size_t CountEntries();
