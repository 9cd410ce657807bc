// Schedule A: itemized deductions, carried to Form 1040 line 34 (its itemized box).
#pragma once

void ComputeScheduleA();
