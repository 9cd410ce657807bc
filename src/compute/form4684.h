// Form 4684, every copy: the casualty and theft losses and gains of each property,
// the deductible personal loss to Schedule A item 39, and the business results of
// copy 1 to Form 4797 items 16, 45 and 46.
#pragma once

void ComputeForm4684();
