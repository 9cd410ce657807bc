#include "startup/startup.h"

#include <csignal>
#include <cstdio>
#include <cstring>

#include "compute/framework.h"
#include "entry/carrycode.h"
#include "entry/detail.h"
#include "startup/detailloop.h"
#include "entry/lineeditor.h"
#include "entry/store.h"
#include "files/clientfile.h"
#include "files/paths.h"
#include "files/session.h"
#include "startup/loading.h"
#include "help/help.h"
#include "menu/menu.h"
#include "menu/printcommands.h"
#include "menu/settings.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/messages.h"
#include "menu/review_messages.h"
#include "console/state.h"
#include "menu/compute_command.h"
#include "worksheet/movement.h"
#include "worksheet/view.h"

uint32_t MemoryNeeded() {
  // Each product is a 16-bit value, sign-extended before it is added.
  auto blocks = [](int16_t count) {
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(count * 512)));
  };
  return DescriptionMemoryNeeded() + blocks(DescriptionReadBlocks) +
         blocks(ClientBufferBlocks) + 2000u;
}

namespace {

// Draws the status values, line 2 and the prompt, and highlights the current cell.
void ShowCursorState() {
  DrawStatusValues();
  ShowCurrentCell(true);
}

void CursorAction(void (*move)()) {
  ShowCurrentCell(false);
  move();
}

// Writes "finished.." on a cleared screen.
void ShowFinished() {
  static const char kFinished[] = "finished..";
  ClearScreen(ColorSlots[67]);
  GotoXY(0, 0);
  PutString(kFinished, ColorSlots[67]);
  CurrentMessage = kFinished;
}

}  // namespace

void DispatchKey() {
  switch (KeyScan) {
    case Scan::F2: EditCurrentValue(); break;
    case Scan::F4: KeyChar = 27; break;
    case Scan::F6: OpenDetailWindowFromWorksheet(); break;
    case Scan::F7: TravelBack(); break;
    case Scan::F8: TravelForward(); break;
    case Scan::F9: ComputeAndReport(ComputeKeyScope); break;
    case Scan::F10: DeleteValue(); break;
    case Scan::Home: CursorAction(MoveScreenTop); break;
    case Scan::Up: CursorAction(MoveUp); break;
    case Scan::PgUp: CursorAction(PageUp); break;
    case Scan::Left: CursorAction(MoveLeft); break;
    case Scan::Right: CursorAction(MoveRight); break;
    case Scan::End: CursorAction(MoveScreenEnd); break;
    case Scan::Down: CursorAction(MoveDown); break;
    case Scan::PgDn: CursorAction(PageDown); break;
    case Scan::CtrlEnd: CursorAction(MoveFormEnd); break;
    case Scan::CtrlHome: CursorAction(MoveFormTop); break;
    case Scan::Ins: break;
    default: Beep(); break;
  }
  RepaintAsRequested();
}

namespace {

// After an edit: store an accepted value, compute when asked to, and hand on the
// function or cursor key that ended the edit. A message on the way reads a key of
// its own, which only acknowledges it.
void FinishEdit(EditAreaData* accepted) {
  const int16_t endChar = KeyChar;
  const uint8_t endScan = KeyScan;
  if (accepted != nullptr) {
    StoreValue();
    if (AutoCompute) {
      Compute(ComputeKeyScope);
      RepaintAsRequested();
    }
  }
  KeyChar = endChar;
  KeyScan = endScan;
  if (KeyScan != 0) {
    DrawStatusValues();
    ShowCurrentCell(true);
    DispatchKey();
  }
}

uint8_t UpperCellKind() {
  uint8_t kind = CurrentDescription->cellKind;
  return (kind >= 'a' && kind <= 'z') ? static_cast<uint8_t>(kind - 32) : kind;
}

}  // namespace

void EnterNewValue() {
  MessageCode = Message::None;
  if (CurrentDescription == nullptr || CurrentDescription->cellKind <= 'Z') {
    MessageCode = Message::UseDetailSchedule;
  } else {
    EditArea.value.kind = UpperCellKind();
    if (EditArea.value.kind == 'P') MessageCode = Message::ProtectedCell;
    else if (EditArea.value.kind == 'A') MessageCode = Message::CarryCodeByCommand;
  }
  if (MessageCode != Message::None) {
    ReportMessage(" ");
    return;
  }
  SetWorksheetEditLine();
  FinishEdit(EditNewEntry());
}

void EditCurrentValue() {
  MessageCode = Message::None;
  if (CurrentDescription == nullptr || CurrentDescription->cellKind <= 'Z') {
    MessageCode = Message::UseDetailSchedule;
  } else if (UpperCellKind() == 'P') {
    MessageCode = Message::ProtectedCell;
  }
  if (MessageCode != Message::None) {
    ReportMessage(" ");
    return;
  }
  if (UpperCellKind() == 'A') {
    EnterCarryCode(CurrentCellHasValue() ? CurrentNode : nullptr);
    return;
  }
  LoadEditValue(UpperCellKind(), CurrentCellHasValue() ? &CurrentNode->value : nullptr);
  SetWorksheetEditLine();
  FinishEdit(EditExisting(EditArea.value.length));
}

void MainLoop() {
  SessionDone = 0;
  do {
    MessageCode = 0;
    RefreshIndicators();
    ShowCursorState();
    if (MenuReopenGroup != 0) {
      KeyChar = '/';
      KeyScan = Scan::Space;
    } else {
      ReadKey(4);
    }
    if (KeyChar == '/') {
      MenuLoop();
      RepaintAsRequested();
    } else if (KeyChar == Ascii::Esc) {
      KeyChar = 1;
    } else if (KeyChar != '/' && IsTypedChar(KeyChar)) {
      EnterNewValue();
    } else {
      DispatchKey();
    }
    if (CurrentPosition.form <= 0) SessionDone = 1;
  } while (SessionDone == 0);
}

int StartUp() {
  RestoreDefaults();
  std::strcpy(CurrentSession.lastClientPath, "client");
  std::strcpy(CurrentSession.clientName, "client");
  LoadColorDefaults(DetectVideo() != 7);
  MessageCode = 0;
  DetailLineLimit = 100;
  DetailWindowOpen = 0;

  DosCurrentPath(CurrentSession.startDirectory, sizeof CurrentSession.startDirectory);
  std::snprintf(WorkingDirectory, sizeof WorkingDirectory, "%s", CurrentSession.startDirectory);

  if (MemoryNeeded() > FarFreeBytes()) {
    ClearScreen(ColorSlots[71]);
    MessageCode = Message::NoMemoryToRun;
    ReportMessage(" Initial memory check ");
    return 0;
  }
  LoadDefaultsFile();
  if (LoadDescriptions() != 0) return 0;
  ApplyDirectorySettings();
  BuildFormIndex();
  MarkReturnSaved();
  // Whatever is typed, Save finds its transfer buffer.
  SetFarHeapReserve(ClientTransferBufferBytes());
  CurrentSession.memoryAtStart = FarFreeBytes();

  ClearScreen(ColorSlots[71]);
  ShowFirstForm();
  MainLoop();

  RestoreDirectory(CurrentSession.startDirectory);
  ShowFinished();
  return 0;
}

// The terminal is going away (hang-up, SIGTERM): unsaved work goes to the rescue file.
void RescueBeforeEnding() { WriteRescueFile(); }

void PrepareProgram() {
  InitFarHeapFromEnvironment();
  ResetPrintCommandState();  // printing shows on the screen and asks with keys
  // A file-size limit makes a write come up short (and Save report it) instead of
  // ending the program.
  signal(SIGXFSZ, SIG_IGN);
}

int RunProgram() {
  SetHelpShower(ShowHelp);
  const int status = StartUp();
  PresentDisplay();
  return status;
}

const char* LastMessageText() { return CurrentMessage ? CurrentMessage : ""; }
