#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/entrylist.h"
#include "model/formtypes.h"
#include "model/messages.h"
#include "model/position.h"
#include "model/settings.h"
#include "platform/printer.h"
#include "print/formart.h"
#include "print/layout.h"
#include "print/print.h"
#include "print/printhost.h"
#include "print/schedules.h"

int16_t LineCounter = 0;
int16_t PrintAborted = 0;
int16_t PrintingPageOne = 0;
int16_t PrintingSchedules = 0;
char PrintLineBuffer[kPrintLineBufferBytes + 1] = {};

namespace {

constexpr int kScheduleForm = 40;
constexpr int kDefaultDelay = 13;
constexpr long kNanosecondsPerDelayStep = 1000 * 1000;  // PrintDelay counts milliseconds
constexpr int kTimeOutRetries = 10;
constexpr int kResetPolls = 1000;
constexpr int kResetTimeOutPolls = 10;
constexpr int kTabLimitDots = 30;

constexpr int kPrinterEscape = 27;  // ESC: a printer command follows

constexpr int kModeFillIn = 0;
constexpr int kModeOverlay = 1;
constexpr int kModeLaser = 2;
constexpr int kModeSimulated = 3;


// Form kinds in the order Print > Return prints them.
constexpr uint8_t kReturnOrder[] = {1,  2,  3,  4,  5,  6,  7,  9,  11, 12, 13, 14, 15, 16, 17,
                                    19, 20, 21, 22, 23, 24, 28, 29, 30, 31, 32, 37, 38, 39};

QuietPrintHost g_quietHost;
PrintHost* g_host = &g_quietHost;
// Print > Return: the form copy being printed and how many there are (0: another command).
int g_returnCopy = 0;
std::string g_resultNote;  // where the last job went, until the menu takes it
int g_returnCopies = 0;

bool ToPrinter() { return PrintDestination != 0; }

void CountLineFeed() {
  ++LineCounter;
  if (LineCounter >= PageLength) LineCounter = 0;
}

// The form kind and page whose tabs a printed line takes.
void LineTabs(int& kind, int& page) {
  if (PrintingSchedules) {
    kind = kScheduleForm;
    page = 1;
  } else {
    kind = CurrentPrintKind();
    page = PrintingPageOne ? 1 : 2;
  }
}

// ESC followed by a text, sent through PrintChar; false when a byte failed.
bool SendEscape(const char* text) {
  if (PrintChar(kPrinterEscape) != 0) return false;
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

// The message of a failed destination, with where and why.
Notice PrinterFailureNotice(const PrinterFailure& failure) {
  const int16_t code = (failure.status & PrinterStatus::TimeOut)    ? Message::PrinterTimeOut
                       : (failure.status & PrinterStatus::PaperOut) ? Message::PrinterPaperOut
                                                                    : Message::PrinterOutputError;
  return {code, failure.Text()};
}

// Reports a failure of the byte's status, naming the destination when it failed.
void ReportCharFailure(int code) {
  Notice notice{static_cast<int16_t>(code), {}};
  if (PrinterJobFailed()) notice.extra = PrinterLastFailure().Text();
  g_host->ShowNotice(notice);
}

}  // namespace

void SetPrintHost(PrintHost* host) { g_host = host != nullptr ? host : &g_quietHost; }

PrintHost& CurrentPrintHost() { return *g_host; }

int CurrentPrintKind() {
  int kind = CurrentPosition.form;
  return kind >= 0 && kind < kFormKindCount ? kind : 1;
}

// ---------------------------------------------------------------------------
// Print jobs.

std::string PrintJobName(const char* client, const char* what) {
  std::string name = client != nullptr && client[0] ? client : "client";
  size_t dot = name.find('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name + "-" + what;
}

std::string FormPrintJobName(const char* client) {
  const int kind = CurrentPrintKind();
  std::string form = FormTypeOf(kind).name;
  if (form.rfind("Form ", 0) == 0) form = form.substr(5);
  form.erase(std::remove(form.begin(), form.end(), ' '), form.end());
  if (FormTypeOf(kind).maxMultiples > 0 && CurrentPosition.mult > 1) form += "-" + std::to_string(CurrentPosition.mult);
  return PrintJobName(client, form.c_str());
}

PrintJob::PrintJob(const std::string& name) : active_(ToPrinter()) {
  g_resultNote.clear();
  if (active_ && !PrinterBeginJob(name)) {
    g_host->ShowNotice(PrinterFailureNotice(PrinterLastFailure()));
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
    if (!failedBefore) g_host->ShowNotice(PrinterFailureNotice(PrinterLastFailure()));
    return;
  }
  const std::string& where = PrinterLastResult();
  g_resultNote = where.empty() ? "Nothing was printed." : "Printed to " + where;
  g_host->ShowResult(g_resultNote);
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
        ReportCharFailure(Message::PrinterTimeOut);
        return 1;
      }
    }
  }
  if (status & PrinterStatus::IoError) {
    PrintAborted = 1;
    ReportCharFailure(Message::PrinterOutputError);
    return 8;
  }
  if (status & PrinterStatus::PaperOut) {
    PrintAborted = 1;
    ReportCharFailure(Message::PrinterPaperOut);
    return 20;
  }
  return 0;
}

void HorizontalIncrement(int page) { SendIncrement(CurrentPrintKind(), page); }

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
    g_host->ScreenLine(text, crCount, lfCount);
    for (; lfCount > 0; --lfCount) CountLineFeed();
  }
  if (g_host->StopRequested()) PrintAborted = 1;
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
  const int kind = CurrentPrintKind();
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
  g_host->LaserResetWaiting();
  for (int polls = 1;; ++polls) {
    for (int i = 0; i < 10; ++i) PrintDelayWait();
    uint8_t status = BiosPrinterStatus();
    bool failed = (status & (PrinterStatus::IoError | PrinterStatus::PaperOut)) != 0 || polls > kResetPolls ||
                  ((status & PrinterStatus::TimeOut) && polls > kResetTimeOutPolls);
    if (failed) {
      PrintAborted = 1;
      g_host->ShowNotice({Message::PrinterOutputError, {}});
      return;
    }
    if (status & PrinterStatus::NotBusy) return;
  }
}

// ---------------------------------------------------------------------------
// Pages.

int PagePrologue(int page) {
  const PageStart start{FormTypeOf(CurrentPrintKind()).name, page, CurrentPosition.mult, g_returnCopy,
                        g_returnCopies};
  return g_host->BeforePage(start) ? 1 : 0;
}

int PageEpilogue(int) {
  if (ToPrinter())
    FormFeed();
  else
    PrintLine("", 1, 1);
  if (!PauseBetweenForms) return 0;
  PrintAborted = 0;
  return g_host->PrintAgain() ? 1 : 0;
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
    g_host->LinesStart(true);
    StartFormCursors();
    if (!PrintAborted) {
      if (ToPrinter()) {  // where pages are drawn, an IRS form's page goes on its image
        const bool onForm = PrintMode == kModeFillIn || PrintMode == kModeOverlay;
        const int kind = CurrentPrintKind();
        const int lines = PrintMode == kModeOverlay ? PageTab(kind, page, 2) : 0;
        const int dots = PrintMode == kModeOverlay && HpActive ? PageTab(kind, page, 3) : 0;
        PrinterPageArt(onForm ? FormPageArt(kind, page, lines, dots) : nullptr);
      }
      if (PrintMode == kModeOverlay || PrintMode == kModeSimulated) LaserPageStart(page);
      if (PrintLayoutHandler handler = PrintLayoutHandlerOf(CurrentPrintKind(), page)) handler();
    }
    if (noReset == 0) LaserReset();
    if (PageEpilogue(page) == 0) break;
  }
  PrintingPageOne = 0;
  return 0;
}

void PrintForm(int noReset) {
  if (FormTypeOf(CurrentPrintKind()).pages >= 2) {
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
  PrintingSchedules = 0;  // the next print starts with the forms' tabs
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
  g_returnCopy = 0;
  g_returnCopies = 0;
  g_resultNote.clear();
  ResetLayoutState();
}
