// Schedule C, every copy: net profit or loss of each business, the total into
// Form 1040 line 12, and the taxpayer's and spouse's totals (kYourNetProfit,
// kSpouseNetProfit) on copy 1.
#pragma once

void ComputeScheduleC();
