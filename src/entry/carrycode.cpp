#include "entry/carrycode.h"

#include <algorithm>
#include <cstring>

#include "entry/detail.h"
#include "entry/store.h"
#include "model/descriptions.h"
#include "model/formtypes.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/messages.h"
#include "console/state.h"
#include "worksheet/movement.h"
#include "worksheet/view.h"

namespace {

constexpr int kSlotTopLine = 27;
constexpr int kSlotMenuBar = 37;
constexpr int kPointColumn = 75;
constexpr int kWorksheetHelpContext = 0;

const char kPointPrompt[] = "Use cursor and function keys to go to destination cell, then press enter";

// The destination chosen by the pointing in progress.
CarryDestination g_destination;

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Everything of the worksheet and the detail window that pointing may move.
struct PointSave {
  Position position;
  DescriptionNode* formStart;
  DescriptionNode* description;
  EntryNode* anchor;
  EntryNode* current;
  int16_t cursorColumn, cursorLine, topLine;
  int16_t firstItem, lastItem, firstLine, lastLine;
  DetailWindowState window;
  int16_t openSchedule, endMode, closeRequest, windowOpen;
};

PointSave SavePosition() {
  PointSave s;
  s.position = CurrentPosition;
  s.formStart = FormStart;
  s.description = CurrentDescription;
  s.anchor = FormAnchor;
  s.current = CurrentNode;
  s.cursorColumn = CursorColumn;
  s.cursorLine = CursorLine;
  s.topLine = TopLine;
  s.firstItem = FirstItem;
  s.lastItem = LastItem;
  s.firstLine = FirstLine;
  s.lastLine = LastLine;
  s.window = DetailWindow;
  s.openSchedule = OpenScheduleIndex;
  s.endMode = EndMode;
  s.closeRequest = DetailCloseRequest;
  s.windowOpen = DetailWindowOpen;
  return s;
}

void RestorePosition(const PointSave& s) {
  CurrentPosition = s.position;
  FormStart = s.formStart;
  CurrentDescription = s.description;
  FormAnchor = s.anchor;
  CurrentNode = s.current;
  CursorColumn = s.cursorColumn;
  CursorLine = s.cursorLine;
  TopLine = s.topLine;
  FirstItem = s.firstItem;
  LastItem = s.lastItem;
  FirstLine = s.firstLine;
  LastLine = s.lastLine;
  DetailWindow = s.window;
  OpenScheduleIndex = s.openSchedule;
  EndMode = s.endMode;
  DetailCloseRequest = s.closeRequest;
  DetailWindowOpen = s.windowOpen;
}

void ShowPointIndicator() {
  GotoXY(kPointColumn, 0);
  PutString("POINT", ColorSlots[kSlotTopLine]);
}

void ShowPointPrompt() {
  GotoXY(0, 1);
  PutString(kPointPrompt, ColorSlots[kSlotMenuBar]);
  ClearToEol(ColorSlots[kSlotMenuBar]);
}

bool IsExtendedKey() { return KeyByte == 0 || KeyByte == 0xE0; }

void RecordDestination() {
  CarryDestination& d = g_destination;
  d.form = static_cast<uint8_t>(CurrentPosition.form);
  d.mult = static_cast<uint8_t>(CurrentPosition.mult);
  d.item = CurrentPosition.item;
  d.sub = CurrentPosition.sub;
  d.screenColumn = CursorColumn;
  d.screenLine = CursorLine;
  d.top = TopLine;
  d.schedule = OpenScheduleIndex;
  d.openingItem = DetailWindow.openingItem;
  d.scheduleTop = DetailWindow.top;
  d.column = DetailWindow.column;
  d.columnCount = DetailWindow.columnCount;
  d.endMode = EndMode;
  d.scheduleScreenColumn = DetailWindow.screenColumn;
}

void ReportTargetNotNumeric() {
  MessageCode = Message::CarryTargetNotNumeric;
  ReportMessage();
}

enum Outcome { kGoOn = 0, kCancelled = 1, kChosen = 2 };

// Pointing inside the detail schedule of the current worksheet cell; `existing`
// gives the line, top and column to start at.
int DetailPointLoop(const CarryDestination* existing) {
  const uint8_t kind = CurrentDescription != nullptr ? CurrentDescription->cellKind : 0;
  if (kind == 0 || kind > 'Z') {
    MessageCode = Message::NoDetailSchedule;
    ReportMessage();
    return kGoOn;
  }
  const int schedule = FindDetailSchedule();
  if (schedule == 0) {
    MessageCode = Message::NoScheduleParameters;
    ReportMessage();
    return kGoOn;
  }
  OpenScheduleIndex = static_cast<int16_t>(schedule);
  DetailWindow.openingItem = CurrentPosition.item;
  const DetailSchedule& record = DetailScheduleTable[schedule];
  const uint8_t* saved =
      existing != nullptr
          ? BeginDetailWindow(HintsCarryPointDetail, existing->sub, existing->scheduleTop, existing->column)
          : BeginDetailWindow(HintsCarryPointDetail, record.savedLine, record.savedTop, record.savedColumn);
  ShowPointIndicator();

  int outcome = kGoOn;
  for (bool done = false; !done;) {
    DrawDetailStatus();
    ShowPointIndicator();
    ShowPointPrompt();
    ShowDetailCell(true);
    ReadKey(kDetailHelpContext);
    if (KeyByte == Ascii::Enter) {
      if (DetailWindow.columnKinds[DetailWindow.column] == 'n') {
        RecordDestination();
        outcome = kChosen;
        done = true;
      } else {
        ReportTargetNotNumeric();
      }
    } else if (KeyByte == Ascii::Esc) {
      g_destination.form = 0;
      outcome = kCancelled;
      done = true;
    } else if (IsExtendedKey()) {
      switch (KeyScan) {
        case Scan::F6:
          done = true;
          break;
        case Scan::F7:
          TravelBack();
          done = true;
          break;
        case Scan::F8:
          TravelForward();
          done = true;
          break;
        default:
          DetailCursorKey(KeyScan);
          break;
      }
    }
    if (!done && RedrawRequest == 3) {
      DrawDetailWindow();
      RedrawRequest = 0;
    }
  }
  EndDetailWindow(saved);
  return outcome;
}

// F6 in the worksheet point loop: the detail point loop with the worksheet
// position kept, unless the loop travelled to another form.
int DetailPointFromWorksheet(const CarryDestination* existing) {
  const WorksheetPlace place = SaveWorksheetPlace();
  const int outcome = DetailPointLoop(existing);
  if (RedrawRequest == 3) RestoreWorksheetPlace(place);
  return outcome;
}

// True with g_destination filled when a destination was chosen.
bool WorksheetPointLoop(const CarryDestination* detailStart) {
  KeyHintList = HintsCarryPoint;
  DrawKeyHints();
  if (detailStart != nullptr) {
    const int outcome = DetailPointFromWorksheet(detailStart);
    if (outcome != kGoOn) return outcome == kChosen;
    RepaintAsRequested();
  }
  for (;;) {
    DrawStatusLine();
    DrawStatusValues();
    ShowPointIndicator();
    ShowPointPrompt();
    ShowCurrentCell(true);
    ReadKey(kWorksheetHelpContext);
    if (KeyByte == Ascii::Esc) return false;
    if (KeyByte == Ascii::Enter) {
      if (CurrentDescription != nullptr && CurrentDescription->cellKind == 'n') {
        ShowCurrentCell(false);
        RecordDestination();
        return true;
      }
      ReportTargetNotNumeric();
    } else if (IsExtendedKey()) {
      switch (KeyScan) {
        case Scan::F6: {
          const int outcome = DetailPointFromWorksheet(nullptr);
          if (outcome != kGoOn) return outcome == kChosen;
          break;
        }
        case Scan::F7: TravelBack(); break;
        case Scan::F8: TravelForward(); break;
        case Scan::Home: ShowCurrentCell(false); MoveScreenTop(); break;
        case Scan::Up: ShowCurrentCell(false); MoveUp(); break;
        case Scan::PgUp: ShowCurrentCell(false); PageUp(); break;
        case Scan::Left: ShowCurrentCell(false); MoveLeft(); break;
        case Scan::Right: ShowCurrentCell(false); MoveRight(); break;
        case Scan::End: ShowCurrentCell(false); MoveScreenEnd(); break;
        case Scan::Down: ShowCurrentCell(false); MoveDown(); break;
        case Scan::PgDn: ShowCurrentCell(false); PageDown(); break;
        case Scan::CtrlEnd: ShowCurrentCell(false); MoveFormEnd(); break;
        case Scan::CtrlHome: ShowCurrentCell(false); MoveFormTop(); break;
        default: break;
      }
    }
    RepaintAsRequested();
  }
}

// Puts the worksheet on a stored destination (for a detail column: on the cell
// its schedule is opened from). False, with nothing changed, when the record does
// not name a cell of this program's forms.
bool ShowDestination(const CarryDestination& d) {
  const int form = d.form;
  if (!InRange(form, 1, 40)) return false;
  const FormType& type = FormTypeOf(form);
  const int mult = d.mult;
  if (type.maxMultiples == 0 ? mult != 1 : !InRange(mult, 1, type.maxMultiples)) return false;
  int item = d.item;
  if (d.schedule != 0) {
    if (!InRange(d.schedule, 1, kDetailScheduleCount)) return false;
    const DetailSchedule& record = DetailScheduleTable[d.schedule];
    if (record.form != form || d.item != record.storageItem || !InRange(d.openingItem, record.firstItem, record.lastItem) ||
        !InRange(d.sub, 1, kTotalsLine) || !InRange(d.column, 0, record.columnCount - 1))
      return false;
    item = d.openingItem;
  } else if (d.sub != 1) {
    return false;
  }
  const FormExtent& extent = FormExtentOf(form, mult);
  if (!InRange(item, extent.firstItem, extent.lastItem)) return false;
  DescriptionNode* start = FormDescriptionIndex[form];
  if (start == nullptr || start->form != form) return false;

  Position target = CurrentPosition;
  target.form = static_cast<int16_t>(form);
  target.item = static_cast<int16_t>(item);
  DescriptionNode* record = FindDescription(start, target);
  if (record == nullptr || record->cellWidth <= 0) return false;
  int line = 1;
  for (const DescriptionNode* p = start; p != nullptr && p != record && p->form == form; p = p->next)
    if (p->endOfLine) ++line;

  CurrentPosition.form = static_cast<int16_t>(form);
  CurrentPosition.mult = static_cast<int16_t>(mult);
  CurrentPosition.item = 1;
  CurrentPosition.sub = 1;
  EnterFormCopy();
  CurrentPosition.item = static_cast<int16_t>(item);
  CurrentDescription = record;
  CursorLine = static_cast<int16_t>(line);
  CursorColumn = static_cast<int16_t>(CellColumnOf(record));
  int top = d.top;
  if (top < 0 || top > line - 1 || top < line - 20) top = std::max(std::max(FirstLine - 1, line - 20), 0);
  TopLine = static_cast<int16_t>(std::min(top, line - 1));
  CurrentNode = FindForward(FormAnchor);
  if (d.schedule == 0) RepaintWorksheet();
  return true;
}

}  // namespace

void EnterCarryCode(const EntryNode* entry) {
  if (CurrentDescription == nullptr || CurrentDescription->cellKind != 'a' || OpenScheduleIndex != 0) {
    MessageCode = Message::NoCarryCode;
    ReportMessage();
    return;
  }
  const uint8_t* savedHints = KeyHintList;
  PointMode = 1;
  const PointSave saved = SavePosition();

  CarryDestination existing;
  const bool hasExisting = entry != nullptr && ReadCarryDestination(entry->value, &existing) && ShowDestination(existing);
  std::memset(&g_destination, 0, sizeof g_destination);
  const bool chosen = WorksheetPointLoop(hasExisting && existing.schedule != 0 ? &existing : nullptr);

  RestorePosition(saved);
  if (chosen && g_destination.form != 0) {
    CellValue record;
    MakeCarryCodeValue(&record, g_destination);
    FindDetailLine();
    ReportStored(StoreCellValue(record));
  }
  RedrawRequest = 3;
  PointMode = 0;
  GotoXY(kPointColumn, 0);
  ClearToEol(ColorSlots[kSlotTopLine]);
  KeyHintList = savedHints;
  DrawKeyHints();
}

void ResetCarryCodeState() { std::memset(&g_destination, 0, sizeof g_destination); }
