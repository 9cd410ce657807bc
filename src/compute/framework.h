// The computation: entry point, the fixed order of the entire return, the
// dispatch to the form computations, and the operations they are written with.
//
// A computation works on the cells of the current form kind and copy number of
// CurrentPosition. Results are ordinary number cells; a zero result is never
// stored (it deletes the cell) and an absent cell reads as zero.
#pragma once
#include <cstdint>

#include "model/notice.h"

struct EntryNode;

constexpr int kItemValueCount = 420;  // items 0 to 419; 0 is no item
constexpr int kEntireReturn = 99;     // form kind of the position while the whole return is computed

// Work array of one form copy's items, and the one-number accumulator.
extern double ItemValues[kItemValueCount];
extern double Accumulator;
// 0 single, 1 married filing jointly, 2 married filing separately, 3 head of household.
extern int16_t FilingStatusIndex;
// Decimals kept in the text of a stored number (normally 0).
extern int16_t NumberDecimals;
// Set when a form computed by ComputeFormKind was present; cleared by each ComputeSubPart.
extern int16_t FormComputedSinceSubPart;

// Sum lists: groups of target, signed sources, 0; a 0 in place of a target ends the list.
// Store lists: items ending with 0. Min lists: (target, a, b) triples ending with 0.
using SumList = const int16_t*;
using StoreList = const int16_t*;
using MinList = const int16_t*;

// ---------------------------------------------------------------------------
// Entry points.

// What a computation reports while it runs; the interactive layer shows it. The
// base reports nothing.
class ComputeProgress {
 public:
  virtual ~ComputeProgress() = default;
  // A form or a sub-part of Form 1040 is being computed: first, then second.
  virtual void Computing(const char* /*first*/, const char* /*second*/) {}
  // The copy number of the form being computed.
  virtual void CopyNumber(int /*copy*/) {}
  // The form or sub-part is done.
  virtual void Done() {}
  // A message for the preparer (17: no computation for the form; 51: far heap).
  virtual void Report(const Notice& /*notice*/) {}
};

// The computation of scope 0, the current form kind (every copy of a kind with
// copies), or scope 1, the entire return, after the filing status is determined.
// The position is left where the computation ends. Progress goes to `progress`
// while it runs.
void RunComputation(int scope, ComputeProgress& progress);
void RunComputation(int scope);
// The progress of the computation running: the one a ProgressScope installed, else
// one that reports nothing.
ComputeProgress& RunningProgress();
// Installs the progress of a computation for its lifetime; the one before comes back.
class ProgressScope {
 public:
  explicit ProgressScope(ComputeProgress& progress);
  ~ProgressScope();
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

 private:
  ComputeProgress* saved_;
};

void ComputeEntireReturn();
// Positions on copy 1 of the kind and runs its computation when the kind has entries.
void ComputeFormKind(int kind);
// Runs the computation of the current form kind (message 17 reported for a kind without one).
void ComputeForm();
// Form 1040 from the named sub-part to the last, then all five once more.
void ComputeSubPart(int part);
void ComputeSubPartIfChanged(int part);

extern const char* const SubPartNames[7];

// A form kind's computation. A kind marked without computation gives message 17;
// a kind whose computation is not in the program yet does nothing.
using FormComputation = void (*)();
struct FormComputationEntry {
  bool computed;
  FormComputation run;
};
extern const FormComputationEntry FormComputationTable[41];

// ---------------------------------------------------------------------------
// Operations of the form computations (current form kind and copy number).

// Positions CurrentNode for CurrentPosition, searching forward or backward from
// CurrentNode, or from the start of the target copy when CurrentNode lies in another
// copy or there is none (FindNear). Returns CurrentNode.
EntryNode* FindCurrentCell();
// Finds CurrentPosition from the start of its form copy (CopyStartNode); without
// the copy index, from FormAnchor, the anchor of the previous form: forward from it
// when it lies before, backward when it lies after in a kind not far above, else
// forward from the head of the list.
EntryNode* FindFromAnchor();
// Sets form kind and copy number, item and sub 1, and finds the first entry of the
// copy from the anchor left by the previous form; FormAnchor and CurrentNode name it.
void PositionOnFormCopy(int kind, int mult);

// ItemValues[first..last] := 0, then the numbers of the n and f cells in the range.
void LoadItems(int first, int last);
// True when a cell (any kind) exists at (item, current sub); CurrentNode is left there.
bool CellExists(int item);
// Accumulator := the number of the cell, 0 when absent or not a number. Returns it.
double GetValue(int item);
// The cell at (item, current sub) or null; CurrentNode is left there.
EntryNode* FindCell(int item);
void StoreItems(StoreList list);
void StoreCount(int count, int item);
// Stores value at the current item (0 deletes).
void StoreNumber(double value);
// Copies the source record to (kind, current copy, item, current sub); no source deletes.
void CopyCellTo(int kind, int item, const EntryNode* source);
// When the carry-code cell at carryItem exists, copies the cell at valueItem to its
// destination, or deletes the destination when valueItem has no cell.
void ApplyCarryCode(int valueItem, int carryItem);
void ApplySumList(SumList list);
void ApplyMinList(MinList list);
// Totals the detail schedules of the current form kind from schedule `first`, at
// most `count` of them, into their totals lines and target items.
void TotalDetailSchedules(int first, int count);
// Splits a schedule's amount column by the code column: "S" to spouseItem, else yoursItem.
void SplitWagesBySpouse(int schedule, int yoursItem, int spouseItem, int codeColumn, int amountColumn);
void RoundToDollar();     // Accumulator rounded half away from zero
void TruncateToDollar();  // Accumulator with its fraction cut toward zero

// The stored text of a number: 15 significant digits, at most NumberDecimals
// decimals (cut, not rounded); "" for 0. The text lives until the next call.
const char* FormatNumber(double value);

void ResetComputeState();
