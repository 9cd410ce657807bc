// Carry-code cells for the computation tests.
#pragma once
#include "compute/compute_support.h"
#include "model/carrycode.h"
#include "support/entries.h"

namespace compute_test {

// A carry code at (form, mult, item) naming the cell (toForm, toMult, toItem).
inline void SetCarryCode(int form, int item, int toForm, int toItem, int mult = 1, int toMult = 1) {
  At(form, mult, item);
  CellValue record;
  MakeCarryCodeValue(&record, CarryToCell(toForm, toMult, toItem));
  StoreCellValue(record);
}

// Runs the computation of the form through the dispatch table: the computation of Compute > Form.
inline void ComputeThisForm(int form, int mult = 1) {
  CurrentPosition = {static_cast<int16_t>(form), static_cast<int16_t>(mult), 1, 1};
  FindCurrentCell();
  RunComputation(0);
}

}  // namespace compute_test
