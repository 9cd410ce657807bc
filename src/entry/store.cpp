#include "entry/store.h"

#include "entry/editarea.h"
#include "model/entrylist.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/messages.h"

namespace {

constexpr int kSlotProgress = 37;  // "Menubar main color"

}  // namespace

int ReportStored(int stored) {
  ReportNotice(StoreNotice(stored));
  return stored == 0 ? 0 : 1;
}

int StoreValue() { return ReportStored(StoreCellValue(EditArea.value)); }

void EraseAllEntries() {
  GotoXY(0, 1);
  PutString("Erasing file from memory", ColorSlots[kSlotProgress]);
  ClearToEol(ColorSlots[kSlotProgress]);
  ShowWait();
  FreeAllEntries();
  ClearWait();
}
