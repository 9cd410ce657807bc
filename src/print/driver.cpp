#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "entry/detail.h"
#include "model/detailtable.h"
#include "model/settings.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/video.h"
#include "print/formart.h"
#include "print/layout.h"
#include "print/print.h"
#include "print/schedules.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "startup/keyboard.h"
#include "startup/messages.h"
#include "startup/state.h"

int16_t LineCounter = 0;
int16_t PrintAborted = 0;
int16_t PrintingPageOne = 0;
int16_t PrintingSchedules = 0;
char PrintLineBuffer[kPrintLineBufferBytes + 1] = {};

namespace {

constexpr int kSlotMenuMain = 37;     // Menubar main color
constexpr int kSlotEntry = 31;        // Line 2 data entry
constexpr int kSlotSecondLine = 41;   // Menubar second line
constexpr int kSlotPrintScreen = 69;  // Print to screen text
constexpr int kSlotPrompts = 70;      // Printing prompts

constexpr int kWindowTop = 3;
constexpr int kWindowBottom = 23;
constexpr int kScheduleForm = 40;
constexpr int kDefaultDelay = 13;
constexpr long kNanosecondsPerDelayStep = 1000 * 1000;  // PrintDelay counts milliseconds
constexpr int kTimeOutRetries = 10;
constexpr int kResetPolls = 1000;
constexpr int kResetTimeOutPolls = 10;
constexpr int kTabLimitWhole = 20;
constexpr int kTabLimitDots = 30;
constexpr int kTabLimitLineDots = 50;

constexpr int kEscape = 27;
constexpr int kEnter = 13;

constexpr int kModeFillIn = 0;
constexpr int kModeOverlay = 1;
constexpr int kModeLaser = 2;
constexpr int kModeSimulated = 3;

constexpr int kMessageTimeOut = 64;
constexpr int kMessageOutputError = 65;
constexpr int kMessagePaperOut = 66;
constexpr int kMessagePageTwoTabs = 70;

// Form kinds in the order Print > Return prints them.
constexpr uint8_t kReturnOrder[] = {1,  2,  3,  4,  5,  6,  7,  9,  11, 12, 13, 14, 15, 16, 17,
                                    19, 20, 21, 22, 23, 24, 28, 29, 30, 31, 32, 37, 38, 39};

// The print window's cursor. Its column may stand just past the last screen
// column after a full-width line, so that the next carriage return and line feed
// act on the row the line was written on.
int g_screenRow = kWindowTop;
// Print > Return: the form copy being printed and how many there are (0: another command).
int g_returnCopy = 0;
std::string g_resultNote;  // where the last job went, until the menu takes it
int g_returnCopies = 0;
int g_screenColumn = 0;

bool ToPrinter() { return PrintDestination != 0; }

int CurrentKind() {
  int kind = CurrentPosition.form;
  return kind >= 0 && kind < kFormKindCount ? kind : 1;
}

void RequestRepaint() {
  if (RedrawRequest == 0) RedrawRequest = 3;
}

// A whole row: the text and blanks after it; the cursor after the text.
void ShowRow(int row, const char* text, int slot) {
  GotoXY(0, row);
  PutLeft(text, ColorSlots[slot], kScreenColumns);
  const int length = text ? static_cast<int>(std::strlen(text)) : 0;
  GotoXY(length < kScreenColumns ? length : kScreenColumns - 1, row);
}

void ShowHints(const uint8_t* hints) {
  KeyHintList = hints;
  DrawKeyHints();
}

// Where the window cursor is: ours, unless something else has moved the cursor since.
void TakeScreenCursor() {
  int row, column;
  BiosGetCursor(row, column);
  int shownColumn = g_screenColumn < kScreenColumns ? g_screenColumn : kScreenColumns - 1;
  if (row != g_screenRow || column != shownColumn) {
    g_screenRow = row;
    g_screenColumn = column;
  }
}

void PlaceScreenCursor() {
  BiosSetCursor(g_screenRow, g_screenColumn < kScreenColumns ? g_screenColumn : kScreenColumns - 1);
}

// The text on the screen at the window cursor, kept on its row.
void ScreenText(const char* text) {
  int length = static_cast<int>(std::strlen(text));
  int room = kScreenColumns - g_screenColumn;
  if (length > room) length = room;
  if (length > 0) {
    GotoXY(g_screenColumn, g_screenRow);
    for (int i = 0; i < length; ++i) PutChar(static_cast<uint8_t>(text[i]), ColorSlots[kSlotPrintScreen]);
    g_screenColumn += length;
  }
}

void CountLineFeed() {
  ++LineCounter;
  if (LineCounter >= PageLength) LineCounter = 0;
}

void ScreenLineFeed() {
  if (g_screenRow >= kWindowBottom) {
    ScrollUp(kWindowTop, kWindowBottom, 1, ColorSlots[kSlotPrintScreen]);
    g_screenRow = kWindowBottom;
  } else {
    ++g_screenRow;
  }
}

// The form kind and page whose tabs a printed line takes.
void LineTabs(int& kind, int& page) {
  if (PrintingSchedules) {
    kind = kScheduleForm;
    page = 1;
  } else {
    kind = CurrentKind();
    page = PrintingPageOne ? 1 : 2;
  }
}

// ESC followed by a text, sent through PrintChar; false when a byte failed.
bool SendEscape(const char* text) {
  if (PrintChar(kEscape) != 0) return false;
  for (const char* p = text; *p; ++p)
    if (PrintChar(static_cast<uint8_t>(*p)) != 0) return false;
  return true;
}

bool SendIncrement(int kind, int page) {
  if (!HpActive) return true;
  int dots = PageTab(kind, page, 1);
  if (dots < 1 || dots > kTabLimitDots) return true;
  char text[16];
  std::snprintf(text, sizeof text, "*p+%dX", dots);
  return SendEscape(text);
}

// Keys typed while lines go out: Space pauses, Esc stops.
void PollKeyboard() {
  if (!BiosKeyAvailable()) return;
  ReadKey(0);
  if (KeyChar == ' ') {
    const uint8_t* saved = KeyHintList;
    int row, column;
    BiosGetCursor(row, column);
    ShowHints(HintsBeforeForm);
    ReadKey(0);
    ShowHints(saved);
    BiosSetCursor(row, column);
  }
  if (KeyChar == kEscape) PrintAborted = 1;
}

// The message of a failed destination, with where and why.
void ReportPrinterFailure(const PrinterFailure& failure) {
  MessageCode = (failure.status & PrinterStatus::TimeOut)    ? kMessageTimeOut
                : (failure.status & PrinterStatus::PaperOut) ? kMessagePaperOut
                                                             : kMessageOutputError;
  const std::string text = failure.Text();
  ReportMessage(text.c_str());
}

// Reports a failure of the byte's status, naming the destination when it failed.
void ReportCharFailure(int code) {
  MessageCode = static_cast<int16_t>(code);
  if (PrinterJobFailed()) {
    const std::string text = PrinterLastFailure().Text();
    ReportMessage(text.c_str());
  } else {
    ReportMessage();
  }
}

// "CLIENT-1040", "CLIENT-ScheduleC-2", "CLIENT-Return": the name of a print job.
std::string JobName(const char* what) {
  std::string name = ClientName[0] ? ClientName : "client";
  size_t dot = name.find('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name + "-" + what;
}

std::string FormJobName() {
  const int kind = CurrentKind();
  std::string form = FormTypeOf(kind).name;
  if (form.rfind("Form ", 0) == 0) form = form.substr(5);
  form.erase(std::remove(form.begin(), form.end(), ' '), form.end());
  if (FormTypeOf(kind).maxMultiples > 0 && CurrentPosition.mult > 1) form += "-" + std::to_string(CurrentPosition.mult);
  return JobName(form.c_str());
}

void FormTitle(char* out, int size, const char* prefix, int page, const char* suffix) {
  std::snprintf(out, static_cast<size_t>(size), "%s%s page %d mult %d%s", prefix,
                FormTypeOf(CurrentKind()).name, page, CurrentPosition.mult, suffix);
}

}  // namespace

// ---------------------------------------------------------------------------
// Print jobs.

std::string PrintJobName(const char* what) { return JobName(what); }

PrintJob::PrintJob(const std::string& name) : active_(ToPrinter()) {
  g_resultNote.clear();
  if (active_ && !PrinterBeginJob(name)) {
    ReportPrinterFailure(PrinterLastFailure());
    PrinterEndJob();
    active_ = false;
    ok_ = false;
  }
}

PrintJob::~PrintJob() { Finish(); }

void PrintJob::Finish() {
  if (!active_) return;
  active_ = false;
  const bool failedBefore = PrinterJobFailed();
  if (!PrinterEndJob()) {
    if (!failedBefore) ReportPrinterFailure(PrinterLastFailure());
    return;
  }
  const std::string& where = PrinterLastResult();
  g_resultNote = where.empty() ? "Nothing was printed." : "Printed to " + where;
  ShowRow(1, g_resultNote.c_str(), kSlotMenuMain);
}

// ---------------------------------------------------------------------------
// Line output.

void PrintDelayWait() {
  if (PrintDelay < 0 || PrintDelay > 100) PrintDelay = kDefaultDelay;
  if (PrintDelay == 0) return;
  struct timespec pause = {0, static_cast<long>(PrintDelay) * kNanosecondsPerDelayStep};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

int PageTab(int kind, int page, int byte) {
  if (kind < 0 || kind >= kTabOffsetCount) kind = 1;
  if (page == 2 && FormTypeOf(kind).pages < 2) page = 1;
  int index = TabOffset[kind] + (page == 2 ? 4 : 0) + byte;
  return index >= 0 && index < kTabTableBytes ? TabTable[index] : 0;
}

int PrintChar(uint8_t byte) {
  if (PrintAborted) return 0;
  uint8_t status = BiosPrinterSend(byte);
  if (status & PrinterStatus::TimeOut) {
    int timeOuts = 0;
    for (;;) {
      PrintDelayWait();
      status = BiosPrinterSend(byte);
      if ((status & (PrinterStatus::TimeOut | PrinterStatus::IoError | PrinterStatus::PaperOut)) == 0) return 0;
      if (status & PrinterStatus::TimeOut) ++timeOuts;
      if (timeOuts > kTimeOutRetries || (status & (PrinterStatus::IoError | PrinterStatus::PaperOut))) {
        PrintAborted = 1;
        ReportCharFailure(kMessageTimeOut);
        return 1;
      }
    }
  }
  if (status & PrinterStatus::IoError) {
    PrintAborted = 1;
    ReportCharFailure(kMessageOutputError);
    return 8;
  }
  if (status & PrinterStatus::PaperOut) {
    PrintAborted = 1;
    ReportCharFailure(kMessagePaperOut);
    return 20;
  }
  return 0;
}

void HorizontalIncrement(int page) { SendIncrement(CurrentKind(), page); }

void PrintLine(const char* text, int crCount, int lfCount) {
  if (PrintAborted) return;
  if (ToPrinter() && PrinterJobFailed()) {  // reported once; the rest of the command is lost
    PrintAborted = 1;
    return;
  }
  if (ToPrinter()) {
    if (text != nullptr && text[0] != '\0') {
      int kind, page;
      LineTabs(kind, page);
      if (PrintMode != kModeLaser || PrintingSchedules) {
        for (int spaces = PageTab(kind, page, 0); spaces > 0; --spaces)
          if (PrintChar(' ') != 0) return;
      }
      if (!SendIncrement(kind, page)) return;
      for (const char* p = text; *p; ++p)
        if (PrintChar(static_cast<uint8_t>(*p)) != 0) return;
    }
    while (crCount > 0 || lfCount > 0) {
      if (crCount > 0) {
        if (PrintChar('\r') != 0) return;
        --crCount;
      }
      if (lfCount > 0) {
        if (PrintChar('\n') != 0) return;
        --lfCount;
        CountLineFeed();
      }
    }
  } else {
    TakeScreenCursor();
    if (text != nullptr) ScreenText(text);
    while (crCount > 0 || lfCount > 0) {
      if (crCount > 0) {
        PrintDelayWait();
        g_screenColumn = 0;
        --crCount;
      }
      if (lfCount > 0) {
        PrintDelayWait();
        ScreenLineFeed();
        --lfCount;
        CountLineFeed();
      }
    }
    PlaceScreenCursor();
  }
  PollKeyboard();
}

void FormFeed() {
  if (ToPrinter()) {
    PrintLine("\f", 0, 0);
  } else {
    for (int lines = PageLength - LineCounter; lines > 0 && !PrintAborted; --lines) PrintLine("", 1, 1);
  }
  LineCounter = 0;
}

// ---------------------------------------------------------------------------
// LaserJet II.

void LaserPageStart(int page) {
  const int kind = CurrentKind();
  const int lines = PageTab(kind, page, 2);
  const int dots = PageTab(kind, page, 3);
  if (HpActive && ToPrinter()) {
    PrintLine("\x1b&l66p0e66F", 1, 0);
    PrintLine("\x1b&l8C", 1, 0);
    PrintLine("\x1b&a0c0r0L", 1, 0);
  }
  if (lines > 0) PrintLine(nullptr, 1, lines);
  if (dots > 0 && ToPrinter() && HpActive && PrintMode == kModeOverlay) {
    char text[16];
    std::snprintf(text, sizeof text, "\x1b*p+%dY", dots);
    PrintLine(text, 1, 0);
  }
}

void LaserReset() {
  if (!ToPrinter() || PrintAborted) return;
  if (!(PrintMode == kModeLaser || (PrintMode == kModeOverlay && HpActive))) return;
  PrintLine("\x1b" "E", 1, 0);
  if (PrintAborted) return;
  ShowHints(HintsLaserReset);
  for (int polls = 1;; ++polls) {
    for (int i = 0; i < 10; ++i) PrintDelayWait();
    uint8_t status = BiosPrinterStatus();
    bool failed = (status & (PrinterStatus::IoError | PrinterStatus::PaperOut)) != 0 || polls > kResetPolls ||
                  ((status & PrinterStatus::TimeOut) && polls > kResetTimeOutPolls);
    if (failed) {
      PrintAborted = 1;
      MessageCode = kMessageOutputError;
      ReportMessage();
      return;
    }
    if (status & PrinterStatus::NotBusy) return;
  }
}

// ---------------------------------------------------------------------------
// Pages.

int PagePrologue(int page) {
  ClearWait();
  ShowHints(HintsBeforeForm);
  if (!ToPrinter()) {
    FillRect(0, kWindowTop, kScreenColumns, kWindowBottom - kWindowTop + 1, ColorSlots[kSlotPrintScreen]);
    RequestRepaint();
  }
  if (PauseBetweenForms) {
    char text[kScreenColumns * 2];
    FormTitle(text, sizeof text, "", page, " Positioned ? Press any key (T to align, Esc to quit)");
    for (;;) {
      ShowRow(1, text, kSlotPrompts);
      ReadKey(0);
      ShowWait();
      if (KeyChar == 'T' || KeyChar == 't') {
        PrintTestLine();
        continue;
      }
      if (KeyChar == kEscape) return 1;
      break;
    }
  }
  char text[kScreenColumns * 2];
  char progress[32] = "";
  if (g_returnCopies > 0) std::snprintf(progress, sizeof progress, "  (form %d of %d)", g_returnCopy, g_returnCopies);
  FormTitle(text, sizeof text, "Printing ", page, progress);
  ShowRow(1, text, kSlotPrompts);
  ShowRow(2, nullptr, kSlotPrompts);
  return 0;
}

int PageEpilogue(int) {
  if (ToPrinter())
    FormFeed();
  else
    PrintLine("", 1, 1);
  if (!PauseBetweenForms) return 0;
  ClearWait();
  PrintAborted = 0;
  ShowRow(1, "Do you wish to re-print this form ? y/n", kSlotPrompts);
  ShowRow(2, "Print the current tax form.", kSlotPrompts);
  ShowHints(HintsReprint);
  for (;;) {
    ReadKey(0);
    if (KeyChar == 'y' || KeyChar == 'Y') return 1;
    if (KeyChar == 'n' || KeyChar == 'N') return 0;
  }
}

int PrintPage(int page, int noReset) {
  if (ToPrinter() && PrinterJobFailed()) {
    PrintAborted = 1;
    return 0;
  }
  PrintAborted = 0;
  if (page == 1) PrintingPageOne = 1;
  for (;;) {
    if (PrintAborted) return 0;
    if (PagePrologue(page) == 1) {
      PrintingPageOne = 0;
      return 1;
    }
    ShowHints(HintsPrinting);
    GotoXY(0, kWindowTop);
    StartFormCursors();
    if (!PrintAborted) {
      if (ToPrinter()) {  // where pages are drawn, an IRS form's page goes on its image
        const bool onForm = PrintMode == kModeFillIn || PrintMode == kModeOverlay;
        const int kind = CurrentKind();
        const int lines = PrintMode == kModeOverlay ? PageTab(kind, page, 2) : 0;
        const int dots = PrintMode == kModeOverlay && HpActive ? PageTab(kind, page, 3) : 0;
        PrinterPageArt(onForm ? FormPageArt(kind, page, lines, dots) : nullptr);
      }
      if (PrintMode == kModeOverlay || PrintMode == kModeSimulated) LaserPageStart(page);
      if (PrintLayoutHandler handler = PrintLayoutHandlerOf(CurrentKind(), page)) handler();
    }
    if (noReset == 0) LaserReset();
    if (PageEpilogue(page) == 0) break;
  }
  PrintingPageOne = 0;
  return 0;
}

void PrintForm(int noReset) {
  if (FormTypeOf(CurrentKind()).pages >= 2) {
    PrintPage(1, 1);
    if (!PrintAborted) PrintPage(2, noReset);
  } else {
    PrintPage(1, noReset);
  }
}

namespace {

// Prints (or with print false only counts) the form copies of the return that hold data.
int ReturnForms(bool print) {
  int count = 0;
  for (uint8_t kind : kReturnOrder) {
    if (!FormHasEntries(kind)) continue;
    const int copies = FormTypeOf(kind).maxMultiples;
    if (copies == 0) {
      ++count;
      if (print) {
        g_returnCopy = count;
        SelectFormCopy(kind, 1);
        PrintForm(1);
      }
    } else {
      for (int mult = 1; mult <= copies && !PrintAborted; ++mult) {
        if (!SelectFormCopy(kind, mult)) continue;
        ++count;
        if (print) {
          g_returnCopy = count;
          PrintForm(1);
        }
      }
    }
    if (PrintAborted) return -1;
  }
  return count;
}

}  // namespace

void PrintEntireReturn() {
  const Position start = CurrentPosition;
  g_returnCopies = ReturnForms(false);
  CurrentPosition = start;
  const int printed = ReturnForms(true);
  g_returnCopies = 0;
  g_returnCopy = 0;
  if (printed < 0) return;
  LaserReset();
  LineCounter = 0;
  PrintSchedulesOfReturn();
}

void PrintCommand(int which) {
  const Position savedPosition = CurrentPosition;
  EntryNode* const savedNode = CurrentNode;
  EntryNode* const savedAnchor = FormAnchor;
  const uint8_t* const savedHints = KeyHintList;

  ShowWait();
  PrintAborted = 0;
  const char* title = which == kPrintCurrentForm    ? "Print the current tax form."
                      : which == kPrintEntireReturn ? "Print entire tax return."
                                                    : "Print tax supporting schedules.";
  ShowRow(1, title, kSlotMenuMain);
  ShowRow(2, nullptr, kSlotSecondLine);

  PrintJob job(which == kPrintCurrentForm    ? FormJobName()
               : which == kPrintEntireReturn ? JobName("Return")
                                             : JobName("Schedules"));
  switch (job.ok() ? which : -1) {
    case kPrintCurrentForm:
      if (CurrentKind() != kScheduleForm) PrintForm(0);
      break;
    case kPrintEntireReturn: PrintEntireReturn(); break;
    case kPrintFormSchedules:
      PrintingSchedules = 1;
      PrintSchedulesOfForm();
      break;
    case kPrintReturnSchedules:
      PrintingSchedules = 1;
      PrintSchedulesOfReturn();
      break;
    default: break;
  }

  job.Finish();
  if (!ToPrinter()) RequestRepaint();
  CurrentPosition = savedPosition;
  CurrentNode = savedNode;
  FormAnchor = savedAnchor;
  ShowHints(savedHints);
  ClearWait();
  PrintingSchedules = 0;
}

// ---------------------------------------------------------------------------
// Menu commands.

void PrintTestLine() {
  ShowRow(1, "Print underline character to test first line position.", kSlotPrompts);
  ShowRow(2, "Note - first space on the line, not first print space.", kSlotPrompts);
  PrintLine("\x1b" "8_\r", 1, 0);
}

void PrintTestCommand() {
  PrintAborted = 0;
  PrintJob job(JobName("Test"));
  if (job.ok()) PrintTestLine();
}

void PrintLineFeedCommand() {
  PrintAborted = 0;
  if (!ToPrinter()) return;
  PrintJob job(JobName("Line"));
  if (job.ok()) PrintLine("", 1, 1);
}

void PrintFormFeedCommand() {
  PrintAborted = 0;
  if (!ToPrinter()) return;
  PrintJob job(JobName("Page"));
  if (job.ok()) FormFeed();
}

void PrintAlignCommand() { LineCounter = 0; }

void PrintCurrentScheduleCommand() {
  const Position savedPosition = CurrentPosition;
  EntryNode* const savedNode = CurrentNode;
  EntryNode* const savedAnchor = FormAnchor;
  if (OpenScheduleIndex < 1 || OpenScheduleIndex > kDetailScheduleCount) {
    PrintSupportingSchedule(1);  // says that it works only in the detail window
  } else {
    PrintJob job(JobName("Schedule"));
    if (job.ok()) PrintSupportingSchedule(1);
  }
  PrintingSchedules = 0;
  CurrentPosition = savedPosition;
  CurrentNode = savedNode;
  FormAnchor = savedAnchor;
}

int EnterTab(int index) {
  static const char* const kHelp[4] = {
      "Enter main horizontal tab width (0 to 20)",
      "Enter horizontal partial space tab for Laser overlay mode (0 to 30)",
      "Enter vertical line tab for overlay mode (0 to 20)",
      "Enter vertical partial line tab for Laser overlay mode (0 to 50)",
  };
  if (index < 0 || index > 7) return 1;
  const int kind = CurrentKind();
  if (index > 3 && FormTypeOf(kind).pages < 2) {
    MessageCode = kMessagePageTwoTabs;
    ReportMessage("  ");
    return 1;
  }
  const int byte = index % 4;
  const int limit = byte == 1 ? kTabLimitDots : byte == 3 ? kTabLimitLineDots : kTabLimitWhole;
  const int at = TabOffset[kind] + index;
  if (at < 0 || at >= kTabTableBytes) return 1;

  const uint8_t* saved = KeyHintList;
  ShowRow(2, kHelp[byte], kSlotSecondLine);
  ShowHints(HintsLineEditor);
  bool shown = true;
  for (;;) {
    char text[8];
    std::snprintf(text, sizeof text, "%d", TabTable[at]);
    GotoXY(0, 1);
    PutLeft(shown ? text : nullptr, ColorSlots[kSlotEntry], 5);
    GotoXY(0, 1);
    ReadKey(0);
    if (KeyChar == kEnter) break;
    if (KeyChar == kEscape) {
      if (!shown) break;
      shown = false;
      continue;
    }
    if (KeyChar >= '0' && KeyChar <= '9') {
      int value = ReadNumber(0, 1, 2, 0, limit);
      if (KeyChar == kEscape) {
        shown = true;
        continue;
      }
      TabTable[at] = static_cast<uint8_t>(value);
      break;
    }
    Beep();
  }
  ShowHints(saved);
  return 0;
}

std::string TakePrintResultNote() {
  std::string note;
  note.swap(g_resultNote);
  return note;
}

void ResetPrintState() {
  LineCounter = 0;
  PrintAborted = 0;
  PrintingPageOne = 0;
  PrintingSchedules = 0;
  std::memset(PrintLineBuffer, 0, sizeof PrintLineBuffer);
  g_screenRow = kWindowTop;
  g_screenColumn = 0;
  g_returnCopy = 0;
  g_returnCopies = 0;
  g_resultNote.clear();
  ResetLayoutState();
}
