// Form 6252, every copy (one per sale): gross profit and contract price in the
// year of sale, the taxable part of this year's payments, and a related party's
// resale. The gains of all copies go to Schedule D items 27 (short term) and 54
// (long term) and Form 4797 item 17, the ordinary income parts to Form 4797 item 47.
#pragma once

void ComputeForm6252();
