// The Print menu commands and the screen print host: the print window of the
// screen destination, the prompts around pages, Space and Esc while lines go out,
// and the printer's messages.
#pragma once

// What PrintCommand prints.
enum PrintWhich {
  kPrintCurrentForm = 0,
  kPrintEntireReturn = 1,
  kPrintFormSchedules = 2,
  kPrintReturnSchedules = 3,
};

// Print > Form, Return, Schedules > Form and Schedules > Entire.
void PrintCommand(int which);
void PrintTestCommand();      // Test
void PrintTestLine();         // the test line itself, also from the positioning prompt
void PrintLineFeedCommand();  // Line
void PrintFormFeedCommand();  // Page
void PrintAlignCommand();     // Align
// Print > Schedules > Current: the schedule of the open detail window.
void PrintCurrentScheduleCommand();
// Print > Options > Tab > Print: the tab values of every form.
void TabReport();
// Options > Tab entries: reads a tab value of the current form. Returns 1 when the
// form has no such page (message 70), so that the menu goes back to its parent.
int EnterTab(int index);

// Makes the screen print host the one printing goes through, its window cursor on
// the top row of the print window.
void ResetPrintCommandState();
