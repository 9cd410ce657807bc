// Schedule F, every copy: gross farm income by the cash or the accrual method,
// expenses and net farm profit; the total into Form 1040 item 96 and the
// taxpayer's and spouse's totals in items 123 and 124 of copy 1.
#pragma once

void ComputeScheduleF();
