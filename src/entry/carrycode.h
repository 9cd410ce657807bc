// Pointing at a carry code's destination (the record is in model/carrycode.h).
#pragma once

#include "model/carrycode.h"
#include "model/entrylist.h"

// F2 on a carry-code cell (with its entry, or null) and Compute > Carry (null):
// points at a destination and stores the new carry code at the current cell, or
// changes nothing when the pointing is cancelled. Message 56 when the current cell
// is no carry-code cell or a detail window is open.
void EnterCarryCode(const EntryNode* entry);

void ResetCarryCodeState();
