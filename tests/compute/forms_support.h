// Pieces for the tests of the form computations after the schedules.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

#include "compute/compute_support.h"
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "model/carrycode.h"
#include "model/entrylist.h"
#include "model/position.h"

namespace forms_test {

using namespace compute_test;

// Computes one form kind: the computation of the Compute menu's Form command.
inline void ComputeOnly(int form) {
  CurrentPosition = {static_cast<int16_t>(form), 1, 1, 1};
  FindCurrentCell();
  RunComputation(0);
}

inline void ComputeReturn() {
  CurrentPosition = {1, 1, 1, 1};
  FindCurrentCell();
  RunComputation(1);
}

// A carry-code cell at (form, mult, item) naming (toForm, toMult, toItem, toSub),
// or a column of a detail line when schedule is not 0.
inline void SetCarry(int form, int item, int toForm, int toMult, int toItem, int toSub = 1, int mult = 1,
                     int schedule = 0, int column = 0, int columnCount = 0) {
  At(form, mult, item);
  CarryDestination destination{};
  destination.form = static_cast<uint8_t>(toForm);
  destination.mult = static_cast<uint8_t>(toMult);
  destination.item = static_cast<int16_t>(toItem);
  destination.sub = static_cast<int16_t>(toSub);
  destination.schedule = static_cast<int16_t>(schedule);
  destination.column = static_cast<int16_t>(column);
  destination.columnCount = static_cast<int16_t>(columnCount);
  CellValue record;
  MakeCarryCodeValue(&record, destination);
  StoreCellValue(record);
}

// The shown text of a cell, "<none>" when absent.
inline std::string Shown(int form, int item, int mult = 1) { return Text(form, item, mult); }

}  // namespace forms_test
