// Form 6198, every copy (one per activity): the current year profit or loss, the
// amount at risk by the simplified or the detailed computation, and the deductible
// loss (item 56), which goes where the copy's carry code in item 58 points.
#pragma once

void ComputeForm6198();
