// Schedule D: gain or loss of each transaction, short- and long-term netting,
// the capital loss limit and the carryover worksheet; the result to Form 1040
// line 13.
#pragma once

void ComputeScheduleD();
// The carryover worksheet alone, from the Schedule D results and Form 1040's
// current line 35 and exemption amount; nothing when Schedule D has no entries.
// The entire return runs it again once taxable income is known.
void ComputeCapitalLossCarryover();

// For each transaction line of the schedules from `first` on (at most `count`, and
// only those of the current form kind): its loss or gain column from its sales
// price and cost, and the column totals of sales price, cost, loss and gain.
void TotalGainLossSchedules(int first, int count);
