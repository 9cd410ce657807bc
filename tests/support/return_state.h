// The return, the form descriptions and the computation put back as the program
// starts, for tests that use no layer above the computation.
#pragma once

#include "compute/framework.h"
#include "model/descriptions.h"
#include "model/detailtable.h"
#include "model/entrylist.h"
#include "model/position.h"
#include "platform/dos.h"
#include "platform/farheap.h"

inline void ResetReturnState() {
  CurrentPosition = {1, 1, 1, 1};
  ResetEntryListState();
  ResetDescriptionState();
  ResetDetailTableState();
  ResetComputeState();
  DosCloseAll();
  ResetDosState();
  SetFarHeapReserve(0);
}
