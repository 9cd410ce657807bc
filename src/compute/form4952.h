// Form 4952: the investment interest expense deduction with the phase-in of the
// limit and the 1987 carryforward; the deduction (item 38) goes where the carry
// code in item 42 points.
#pragma once

void ComputeForm4952();
