// What printing needs from the layer that runs it: the screen destination, the key
// checks while lines go out, the prompts around pages and the messages. The print
// driver formats and sends; everything a person sees or answers goes through the
// installed host. Without one (a program that prints with no screen) the quiet host
// is used: nothing is shown, nothing stops a print, no page is skipped or reprinted.
#pragma once
#include <string>

#include "model/notice.h"

// A page about to print.
struct PageStart {
  const char* formName;  // the form kind's name
  int page;
  int mult;
  int copy;    // Print > Return: the form copy being printed, counted from 1
  int copies;  // Print > Return: how many there are; 0 for any other command
};

class PrintHost {
 public:
  virtual ~PrintHost() = default;
  // The screen destination: the text (null for none), then crCount carriage returns
  // and lfCount line feeds, interleaved, in the print window.
  virtual void ScreenLine(const char* text, int crCount, int lfCount) = 0;
  // After each line: keys typed meanwhile. True when the print is to stop.
  virtual bool StopRequested() = 0;
  // A printer failure or another message of the print.
  virtual void ShowNotice(const Notice& notice) = 0;
  // Where a finished job went ("Printed to ...").
  virtual void ShowResult(const std::string& note) = 0;
  // Before a page: true when it is to be skipped (Esc at the positioning prompt).
  virtual bool BeforePage(const PageStart& page) = 0;
  // The lines of a page or a schedule start; with the flag, on the top row of the
  // print window.
  virtual void LinesStart(bool atWindowTop) = 0;
  // After a page, with pauses between forms: true when it is to be printed again.
  virtual bool PrintAgain() = 0;
  // A LaserJet reset waits for the printer.
  virtual void LaserResetWaiting() = 0;
  // A supporting schedule begins and ends: what the host shows around it.
  virtual void ScheduleBegins() = 0;
  virtual void ScheduleEnds() = 0;
};

// A host that shows nothing and asks nothing.
class QuietPrintHost : public PrintHost {
 public:
  void ScreenLine(const char*, int, int) override {}
  bool StopRequested() override { return false; }
  void ShowNotice(const Notice&) override {}
  void ShowResult(const std::string&) override {}
  bool BeforePage(const PageStart&) override { return false; }
  void LinesStart(bool) override {}
  bool PrintAgain() override { return false; }
  void LaserResetWaiting() override {}
  void ScheduleBegins() override {}
  void ScheduleEnds() override {}
};

// The host printing goes through (null: the quiet host). The caller keeps it alive.
void SetPrintHost(PrintHost* host);
PrintHost& CurrentPrintHost();
