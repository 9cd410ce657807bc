// Returns shaped as a preparer's clients' (a few hundred entries each, varied by a seed),
// for the report tests and benchmark.
#pragma once
#include <cstddef>
#include <string>

#include "support/entries.h"

// Builds, in an empty entry list, the return of seed `seed`: a filing status, names,
// amounts in a share of the number cells and texts in a share of the text cells of Form
// 1040 and of the schedules and forms this client needs, and a few lines in their detail
// schedules. The form descriptions must be loaded. Returns the number of entries.
size_t BuildClientReturn(unsigned seed);
