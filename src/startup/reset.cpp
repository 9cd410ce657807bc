#include "entry/editarea.h"
#include "files/paths.h"
#include "help/help.h"
#include "menu/settings.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "startup/keyboard.h"
#include "startup/messages.h"
#include "startup/state.h"

void ResetStartupState();

// One line per owner of program state.
void ResetProgramState() {
  ResetStartupState();
  ResetInsertState();
  ResetEntryListState();
  ResetDescriptionState();
  ResetEditAreaState();
  ResetHelpState();
  DosCloseAll();
  ResetDosState();
  ResetPathState();
  SetMonochromeAdapter(false);
  DetectVideo();
  LoadColorDefaults(true);
  ResetSettingsState();
  ResetKeyboardState();
  ResetMessageState();
  BiosSetCursor(0, 0);
}
