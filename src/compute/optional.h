// The optional schedules (kind 40), every copy: the totals of the one-column and
// two-column schedules in items 21, 31 and 32, each carried where the copy's
// carry code in item 35, 36 or 37 points.
#pragma once

void ComputeOptionalSchedules();
