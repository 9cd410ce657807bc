// The print driver: print lines to the printer or, through the print host, to the
// screen, the printer status, the LaserJet II sequences, the page framing and the
// order in which a return prints. What is shown and asked around it goes through
// the print host (print/printhost.h); the Print menu commands are menu/printcommands.h.
#pragma once
#include <cstdint>
#include <string>

constexpr int kPrintLineBufferBytes = 255;

extern int16_t LineCounter;        // line feeds since the top of the page
extern int16_t PrintAborted;       // Esc or a printer error: nothing more goes out
extern int16_t PrintingPageOne;    // page 1 of a form is printing
extern int16_t PrintingSchedules;  // supporting schedules are printing
// The line being composed, always zero-terminated.
extern char PrintLineBuffer[kPrintLineBufferBytes + 1];

// The form kind printing works on: that of CurrentPosition, Form 1040 when it is
// out of range.
int CurrentPrintKind();

// Every page of the current form kind and mult.
void PrintForm(int noReset);
// One page with its prompts; 1 when it was skipped with Esc at the positioning prompt.
int PrintPage(int page, int noReset);
// Print > Return without its job: every form copy that holds data, in the return's
// order, then the supporting schedules (CurrentPosition is left on the last copy).
void PrintEntireReturn();

// The one way out to the printer or the print window: the text (null for none),
// then crCount carriage returns and lfCount line feeds, interleaved.
void PrintLine(const char* text, int crCount, int lfCount);
// One byte to the printer: 0 when taken, else 1 (time-out), 8 (output error) or
// 20 (paper out) after the message, with PrintAborted set.
int PrintChar(uint8_t byte);
// The PrintDelay wait: PrintDelay milliseconds (print to the screen waits at every
// CR and LF, so the default 13 shows about 38 lines a second); a PrintDelay below 0
// or above 100 becomes 13.
void PrintDelayWait();

// Page framing, asking the print host.
int PagePrologue(int page);  // 1: the page is skipped (Esc at the positioning prompt)
int PageEpilogue(int page);  // 1: the page is to be printed again
void LaserPageStart(int page);
void LaserReset();
void HorizontalIncrement(int page);
// A form feed on the printer, the rest of the page in empty lines on the screen.
void FormFeed();

// The tab byte (0 to 3) of a page of a form kind. A one-page form has page-1 bytes only.
int PageTab(int kind, int page, int byte);

// One print job around a command (the printer destination only): opens the
// destination, reporting a failure to the print host (then ok() is false and the
// command prints nothing), and at Finish or destruction completes it and tells the
// host where it went.
class PrintJob {
 public:
  explicit PrintJob(const std::string& name);
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;
  bool ok() const { return ok_; }
  void Finish();

 private:
  bool active_;
  bool ok_ = true;
};
// "CLIENT-what": the name of a job of a client ("client" for none; the extension
// of a client file name is left off).
std::string PrintJobName(const char* client, const char* what);
// "CLIENT-1040", "CLIENT-ScheduleC-2": the job name of the current form copy.
std::string FormPrintJobName(const char* client);

// Where the last print command's job went ("Printed to ..."), once; "" when
// there is nothing new to say.
std::string TakePrintResultNote();

void ResetPrintState();
