// The computation of each form kind. `computed` false: the kind has none and
// ComputeForm reports message 17; a null `run` is a computation still to come.
#include "compute/form1040.h"
#include "compute/form4684.h"
#include "compute/form4952.h"
#include "compute/form6198.h"
#include "compute/form6252.h"
#include "compute/framework.h"
#include "compute/optional.h"
#include "compute/scheduleA.h"
#include "compute/otherforms.h"
#include "compute/scheduleB.h"
#include "compute/scheduleC.h"
#include "compute/scheduleD.h"
#include "compute/scheduleE.h"
#include "compute/scheduleF.h"
#include "compute/scheduleSE.h"

const FormComputationEntry FormComputationTable[41] = {
    {false, nullptr},           // 0  filler
    {true, ComputeForm1040},    // 1  Form 1040
    {true, ComputeScheduleA},   // 2  Schedule A
    {true, ComputeScheduleB},   // 3  Schedule B
    {true, ComputeScheduleC},   // 4  Schedule C
    {true, ComputeScheduleD},   // 5  Schedule D
    {true, ComputeScheduleE},   // 6  Schedule E
    {true, ComputeScheduleF},   // 7  Schedule F
    {false, nullptr},           // 8  Schedule R
    {true, ComputeScheduleSE},  // 9  Schedule SE
    {false, nullptr},           // 10 Form 1116
    {true, ComputeForm2106},    // 11 Form 2106
    {true, ComputeForm2119},    // 12 Form 2119
    {true, ComputeForm2210},    // 13 Form 2210
    {true, ComputeForm2441},    // 14 Form 2441
    {true, ComputeForm2688},    // 15 Form 2688
    {true, ComputeForm3800},    // 16 Form 3800
    {true, ComputeForm3903},    // 17 Form 3903
    {false, nullptr},           // 18 Form 4136
    {true, ComputeForm4255},    // 19 Form 4255
    {true, ComputeForm4562},    // 20 Form 4562
    {true, ComputeForm4684},    // 21 Form 4684
    {true, ComputeForm4797},    // 22 Form 4797
    {true, ComputeForm4868},    // 23 Form 4868
    {true, ComputeForm4952},    // 24 Form 4952
    {false, nullptr},           // 25 Form 4972
    {false, nullptr},           // 26 Form 5695
    {false, nullptr},           // 27 Form 5884
    {true, ComputeForm6198},    // 28 Form 6198
    {true, ComputeForm6251},    // 29 Form 6251
    {true, ComputeForm6252},    // 30 Form 6252
    {true, ComputeForm8082},    // 31 Form 8082
    {true, ComputeForm8271},    // 32 Form 8271
    {false, nullptr},           // 33 Form 8275
    {false, nullptr},           // 34 Form 8283
    {false, nullptr},           // 35 Form 8582
    {false, nullptr},           // 36 Form 8598
    {true, ComputeForm8606},    // 37 Form 8606
    {true, ComputeForm8615},    // 38 Form 8615
    {true, ComputeForm1040X},   // 39 Form 1040X
    {true, ComputeOptionalSchedules},  // 40 Schedule
};
