// Schedule E: rental and royalty properties of every copy, partnerships, estates
// and trusts on copy 1, and the total carried to Form 1040 line 18.
#pragma once

void ComputeScheduleE();
