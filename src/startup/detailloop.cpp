// The detail window's key loop: typing, editing and erasing a column, travel, the
// computation and the slash menu from the window.
#include "startup/detailloop.h"

#include "console/keyboard.h"
#include "console/messages.h"
#include "console/state.h"
#include "entry/detail.h"
#include "entry/editarea.h"
#include "entry/lineeditor.h"
#include "menu/compute_command.h"
#include "menu/menu.h"
#include "menu/review_messages.h"
#include "model/descriptions.h"
#include "model/detailtable.h"
#include "model/entrylist.h"
#include "model/settings.h"
#include "platform/keyboard.h"
#include "worksheet/movement.h"
#include "worksheet/view.h"

namespace {

void RunCompute() {
  Compute(ComputeKeyScope);
  FindDetailLine();
}

enum class Pass { Continue, Close };

Pass HandleCommandKey();

// The totals line is the computation's: a value typed, edited or deleted there would
// not outlast the next computation. True (after the message) on that line.
bool RefusedOnTotalsLine() {
  if (CurrentPosition.sub != kTotalsLine) return false;
  MessageCode = Message::TotalsLine;
  ReportMessage();
  return true;
}

// A value typed (or, with F2, edited) into the current column.
void EnterColumnValue(bool existing) {
  const char kind = DetailWindow.columnKinds[DetailWindow.column];
  const uint8_t upper = static_cast<uint8_t>(kind >= 'a' && kind <= 'z' ? kind - 32 : kind);
  SetWorksheetEditLine();
  EditAreaData* accepted;
  if (existing) {
    FindDetailLine();
    const CellValue* stored = IsCurrentKey(CurrentNode) ? DetailLineColumn(CurrentNode, DetailWindow.column) : nullptr;
    LoadEditValue(upper, stored);
    accepted = EditExisting(EditArea.value.length);
  } else {
    ClearCellValue(&EditArea.value);
    EditArea.value.kind = upper;
    accepted = EditNewEntry();
  }
  // The key that ended the edit; a message on the way reads one of its own.
  const int16_t endChar = KeyChar;
  const uint8_t endScan = KeyScan;
  if (accepted != nullptr) {
    StoreColumnValue();
    if (AutoCompute) RunCompute();
  }
  KeyChar = endChar;
  KeyScan = endScan;
  if (RedrawRequest == 3) {
    DrawDetailWindow();
    RedrawRequest = 0;
  }
}

Pass HandleCommandKey() {
  switch (KeyScan) {
    case Scan::F2:
      if (RefusedOnTotalsLine()) return Pass::Continue;
      EnterColumnValue(true);
      if (KeyScan != 0) {
        ShowDetailCell(true);
        return HandleCommandKey();
      }
      return Pass::Continue;
    case Scan::F6:
      return Pass::Close;
    case Scan::F7:
      TravelBack();
      return Pass::Close;
    case Scan::F8:
      TravelForward();
      return Pass::Close;
    case Scan::F9:
      ComputeAndReport(ComputeKeyScope);
      FindDetailLine();
      return Pass::Continue;
    case Scan::F10:
      if (!RefusedOnTotalsLine()) EraseDetailColumn();
      return Pass::Continue;
    default:
      if (!DetailCursorKey(KeyScan)) Beep();
      return Pass::Continue;
  }
}

// One key of the window loop.
Pass HandleWindowKey() {
  if (KeyChar == '/') {
    MenuLoop();
    if (DetailCloseRequest) return Pass::Close;
    RelocateWindowNodes();
    DrawDetailHeadings();
    return Pass::Continue;
  }
  if (KeyChar == Ascii::Esc) return Pass::Continue;
  if (IsTypedChar(KeyChar)) {
    if (RefusedOnTotalsLine()) return Pass::Continue;
    EnterColumnValue(false);
    if (KeyScan == 0) return Pass::Continue;
    ShowDetailCell(true);
  }
  return HandleCommandKey();
}

void RunWindowLoop() {
  for (;;) {
    DrawDetailStatus();
    ShowDetailCell(true);
    ReadKey(kDetailHelpContext);
    if (HandleWindowKey() == Pass::Close) return;
    if (RedrawRequest == 3) {
      DrawDetailWindow();
      RedrawRequest = 0;
    }
  }
}

}  // namespace

void OpenDetailWindow() {
  const uint8_t kind = CurrentDescription != nullptr ? CurrentDescription->cellKind : 0;
  if (kind == 0 || kind > 'Z') {
    MessageCode = Message::NoDetailSchedule;
    ReportMessage();
    return;
  }
  const int schedule = FindDetailSchedule();
  if (schedule == 0) {
    MessageCode = Message::NoScheduleParameters;
    ReportMessage();
    return;
  }
  OpenScheduleIndex = static_cast<int16_t>(schedule);
  DetailWindow.openingItem = CurrentPosition.item;
  const DetailSchedule& record = DetailScheduleTable[schedule];
  const uint8_t* saved = BeginDetailWindow(HintsDetail, record.savedLine, record.savedTop, record.savedColumn);
  RunWindowLoop();
  EndDetailWindow(saved);
}

void OpenDetailWindowFromWorksheet() {
  const WorksheetPlace place = SaveWorksheetPlace();
  OpenDetailWindow();
  if (RedrawRequest == 3) RestoreWorksheetPlace(place);
}

