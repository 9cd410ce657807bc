// Schedule B: interest and dividends, carried to Form 1040 items 82 and 84 and
// the capital gain distributions to Schedule D item 57.
#pragma once

void ComputeScheduleB();

// Like TotalDetailSchedules, with the last column of each line computed as the
// sum of the line's other numeric columns.
void TotalRowSchedules(int first, int count);
