// Schedule C, every copy: net profit or loss of each business, the total into
// Form 1040 item 87, and the taxpayer's and spouse's totals in items 109 and 110
// of copy 1.
#pragma once

void ComputeScheduleC();
