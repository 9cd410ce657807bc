#include "startup/reset.h"

#include "compute/framework.h"
#include "entry/carrycode.h"
#include "entry/detail.h"
#include "model/detailtable.h"
#include "entry/editarea.h"
#include "files/clientfile.h"
#include "help/help.h"
#include "menu/dirwindow.h"
#include "menu/menu.h"
#include "menu/printcommands.h"
#include "menu/settings.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/video.h"
#include "print/print.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/messages.h"
#include "console/state.h"
#include "worksheet/view.h"

void ResetStartupState();

// One line per owner of program state.
void ResetProgramState() {
  ResetStartupState();
  ResetWorksheetState();
  ResetInsertState();
  ResetEntryListState();
  ResetDescriptionState();
  ResetEditAreaState();
  ResetDetailTableState();
  ResetDetailState();
  ResetCarryCodeState();
  ResetComputeState();
  ResetHelpState();
  DosCloseAll();
  ResetDosState();
  ResetDirectoryWindowState();
  ResetClientFileState();
  SetFarHeapReserve(0);
  SetMonochromeAdapter(false);
  DetectVideo();
  LoadColorDefaults(true);
  ResetSettingsState();
  ResetKeyboardState();
  SetHelpShower(ShowHelp);
  ResetMessageState();
  ResetMenuState();
  ResetPrintState();
  ResetPrintCommandState();
  ResetPrinterState();
  BiosSetCursor(0, 0);
}
