// Schedule A: itemized deductions, carried to Form 1040 item 129.
#pragma once

void ComputeScheduleA();
