// Schedule F, every copy: gross farm income by the cash or the accrual method,
// expenses and net farm profit; the total into Form 1040 line 19 and the
// taxpayer's and spouse's totals (kYourNetFarmProfit, kSpouseNetFarmProfit) on copy 1.
#pragma once

void ComputeScheduleF();
