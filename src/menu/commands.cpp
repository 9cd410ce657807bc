#include "menu/commands.h"

#include <cstdlib>
#include <cstring>

#include "entry/detail.h"
#include "entry/store.h"
#include "files/clientfile.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/messages.h"
#include "console/state.h"
#include "worksheet/view.h"

namespace {

constexpr int kSlotExit = 67;  // Exit to operating system

bool InCopy(const EntryNode* node, int16_t form, int16_t mult, bool multiples) {
  return node != nullptr && node->form == form && (!multiples || node->mult == mult);
}

bool BeforeCopy(const EntryNode* node, int16_t form, int16_t mult, bool multiples) {
  return node->form < form || (multiples && node->form == form && node->mult < mult);
}

}  // namespace

void EraseCell() {
  if (OpenScheduleIndex != 0) {
    EraseDetailColumn();
  } else {
    DeleteValue();
  }
}

void EraseForm() {
  ShowWait();
  const Position saved = CurrentPosition;
  const bool multiples = FormTypeOf(saved.form).maxMultiples > 0;

  EntryNode* node = FormAnchor;
  if (node != nullptr && BeforeCopy(node, saved.form, saved.mult, multiples)) node = node->next;
  while (InCopy(node, saved.form, saved.mult, multiples)) {
    EntryNode* next = node->next;
    CurrentPosition.mult = node->mult;
    CurrentPosition.item = node->item;
    CurrentPosition.sub = node->sub;
    CurrentNode = node;
    if (IsDetailLine(*node)) FreeDetailColumns(node);
    DeleteValue();
    node = next;
  }
  if (EntryList.head == nullptr) ResetEntryListState();

  // The cursor's own key again, so that an open detail window goes on where it was.
  CurrentPosition = saved;
  if (FormAnchor != nullptr) CurrentNode = FindForward(FormAnchor);
  if (OpenScheduleIndex != 0) DetailCloseRequest = 1;
  if (RedrawRequest == 0) RedrawRequest = 2;
  ClearWait();
}

void EraseReturn() {
  EraseAllEntries();
  RedrawRequest = 1;
  DetailCloseRequest = 1;
}

void QuitSession() {
  // Changes no save holds are kept in the rescue file before the return goes.
  if (WriteRescueFile() != 0) {
    char path[kDosPathChars + sizeof kRescueFileName + 2];
    RescueFilePath(path, sizeof path);
    MessageCode = Message::DiskWriteError;
    ReportMessage(path);
  }
  EraseAllEntries();
  DetailCloseRequest = 1;
  RedrawRequest = 0;
  KeyChar = Ascii::Esc;
  SessionDone = 1;
}

void RepaintBehindMenu() {
  if (OpenScheduleIndex != 0) {
    DrawDetailWindow();
  } else {
    RepaintWorksheet();
  }
}

void DosShell() {
  uint8_t saved[kScreenCells * 2];
  int row = 0, column = 0;
  BiosGetCursor(row, column);
  SaveRect(saved, 0, 0, kScreenColumns, kScreenRows);

  const char* banner = "Type EXIT to return to Parvel";
  ClearScreen(ColorSlots[kSlotExit]);
  GotoXY(0, 0);
  PutString(banner, ColorSlots[kSlotExit]);
  PresentDisplay();

  const char* shell = std::getenv("SHELL");
  if (shell == nullptr || *shell == '\0') shell = "/bin/sh";
  const char* argv[] = {shell, nullptr};
  DosRunProgram(shell, argv, banner);

  RestoreRect(saved, 0, 0, kScreenColumns, kScreenRows);
  BiosSetCursor(row, column);
  PresentDisplay();
}
