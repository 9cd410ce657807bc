/*
 * Runs the printing commands of the menu and supplies the screen side of printing. A command that
 * prints opens a PrintJob and goes on only if its ok() holds. The print code reports back through
 * ScreenPrintHost for screen lines, page prompts and stop keys, so ResetPrintCommandState has to
 * install that host first. Commands that print forms or schedules save the current position, node
 * and anchor and put them back afterwards.
 */
#include "menu/printcommands.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "entry/detail.h"
#include "files/session.h"
#include "model/detailtable.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "model/position.h"
#include "model/settings.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "print/layout.h"
#include "print/print.h"
#include "print/printhost.h"
#include "print/schedules.h"
#include "print/tabreport.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/messages.h"
#include "console/state.h"

namespace {

constexpr int kSlotMenuMain = 37;     // Menubar main color
constexpr int kSlotEntry = 31;        // Line 2 data entry
constexpr int kSlotSecondLine = 41;   // Menubar second line
constexpr int kSlotPrintScreen = 69;  // Print to screen text
constexpr int kSlotPrompts = 70;      // Printing prompts
constexpr int kSlotStatus = 71;       // Worksheet status text

constexpr int kWindowTop = 3;
constexpr int kWindowBottom = 23;
constexpr int kScheduleForm = 40;
constexpr int kTabLimitWhole = 20;
constexpr int kTabLimitDots = 30;
constexpr int kTabLimitLineDots = 50;

bool ToPrinter() { return PrintDestination != 0; }

void RequestRepaint() {
  // A request that is already pending is kept; 3 is set only when there is none.
  if (RedrawRequest == 0) RedrawRequest = 3;
}

// A whole row: the text and blanks after it; the cursor after the text.
void ShowRow(int row, const char* text, int slot) {
  GotoXY(0, row);
  PutLeft(text, ColorSlots[slot], kScreenColumns);
  // A null text gives a blank row with the cursor at column 0. A text as wide as the screen would
  // put the cursor off the row, so it is held on the last column.
  const int length = text ? static_cast<int>(std::strlen(text)) : 0;
  GotoXY(length < kScreenColumns ? length : kScreenColumns - 1, row);
}

void ShowHints(const uint8_t* hints) {
  KeyHintList = hints;
  DrawKeyHints();
}

// Printing seen on the screen and answered with keys.
class ScreenPrintHost : public PrintHost {
 public:
  void Reset() {
    row_ = kWindowTop;
    column_ = 0;
    scheduleHints_ = nullptr;
  }

  void ScreenLine(const char* text, int crCount, int lfCount) override {
    // Prompts may have moved the cursor since the last line, so its place is read again before
    // anything is written.
    TakeScreenCursor();
    if (text != nullptr) ScreenText(text);
    // Returns and feeds are taken in turn, with a delay for each. One return and two feeds go out
    // as return, feed, feed, with three delays.
    while (crCount > 0 || lfCount > 0) {
      if (crCount > 0) {
        PrintDelayWait();
        column_ = 0;
        --crCount;
      }
      if (lfCount > 0) {
        PrintDelayWait();
        ScreenLineFeed();
        --lfCount;
      }
    }
    PlaceScreenCursor();
  }

  // Keys typed while lines go out: Space pauses, Esc stops.
  bool StopRequested() override {
    // With no key waiting it returns at once, so printing is not held up.
    if (!BiosKeyAvailable()) return false;
    ReadKey(0);
    if (KeyChar == ' ') {
      const uint8_t* saved = KeyHintList;
      int row, column;
      // Drawing the hints may move the cursor, and TakeScreenCursor would take the new place for
      // the print position. It is therefore saved here and set again after the pause.
      BiosGetCursor(row, column);
      ShowHints(HintsBeforeForm);
      ReadKey(0);
      ShowHints(saved);
      BiosSetCursor(row, column);
    }
    // After a pause KeyChar holds the key that ended it, so Space followed by Esc also stops;
    // another key resumes.
    return KeyChar == Ascii::Esc;
  }

  void ShowNotice(const Notice& notice) override {
    // ReportMessage is given only the extra text, so the code has to be set beforehand.
    MessageCode = notice.code;
    ReportMessage(notice.extra.c_str());
  }

  void ShowResult(const std::string& note) override { ShowRow(1, note.c_str(), kSlotMenuMain); }

  // Returns true when the user stops before the page, which is possible only with the pause
  // switched on.
  bool BeforePage(const PageStart& page) override {
    ClearWait();
    ShowHints(HintsBeforeForm);
    if (!ToPrinter()) {
      // Clears rows 3 to 23, 21 in all; the repaint request brings the worksheet back later.
      FillRect(0, kWindowTop, kScreenColumns, kWindowBottom - kWindowTop + 1, ColorSlots[kSlotPrintScreen]);
      RequestRepaint();
    }
    if (PauseBetweenForms) {
      char text[kScreenColumns * 2];
      Title(text, sizeof text, "", page, " Positioned ? Press any key (T to align, Esc to quit)");
      for (;;) {
        ShowRow(1, text, kSlotPrompts);
        ReadKey(0);
        ShowWait();
        if (KeyChar == 'T' || KeyChar == 't') {
          // PrintTestLine writes its own text on rows 1 and 2, so the loop goes round and shows
          // the question again.
          PrintTestLine();
          continue;
        }
        if (KeyChar == Ascii::Esc) return true;
        break;
      }
    }
    char text[kScreenColumns * 2];
    char progress[32] = "";
    // Without a copy count the suffix stays empty. Copy 2 of 3 gives "  (form 2 of 3)".
    if (page.copies > 0) std::snprintf(progress, sizeof progress, "  (form %d of %d)", page.copy, page.copies);
    Title(text, sizeof text, "Printing ", page, progress);
    ShowRow(1, text, kSlotPrompts);
    ShowRow(2, nullptr, kSlotPrompts);
    return false;
  }

  void LinesStart(bool atWindowTop) override {
    ShowHints(HintsPrinting);
    // The fields row_ and column_ are not set here; ScreenLine picks the cursor up when it starts.
    if (atWindowTop) GotoXY(0, kWindowTop);
  }

  bool PrintAgain() override {
    ClearWait();
    ShowRow(1, "Do you wish to re-print this form ? y/n", kSlotPrompts);
    ShowRow(2, "Print the current tax form.", kSlotPrompts);
    ShowHints(HintsReprint);
    // Only y and n end the question. Other keys, Esc among them, are ignored.
    for (;;) {
      ReadKey(0);
      if (KeyChar == 'y' || KeyChar == 'Y') return true;
      if (KeyChar == 'n' || KeyChar == 'N') return false;
    }
  }

  void LaserResetWaiting() override { ShowHints(HintsLaserReset); }

  // There is one saved pointer, so schedules must not nest: begin and end have to come in pairs.
  void ScheduleBegins() override { scheduleHints_ = KeyHintList; }
  void ScheduleEnds() override { ShowHints(scheduleHints_); }

 private:
  static void Title(char* out, int size, const char* prefix, const PageStart& page, const char* suffix) {
    std::snprintf(out, static_cast<size_t>(size), "%s%s page %d mult %d%s", prefix, page.formName, page.page,
                  page.mult, suffix);
  }

  // Where the window cursor is: ours, unless something else has moved the cursor since.
  void TakeScreenCursor() {
    int row, column;
    BiosGetCursor(row, column);
    // Compares with the column as shown, not as stored. After a full-width line column_ equals
    // kScreenColumns but the cursor stands one to the left; comparing directly would look like a
    // move and lose that state.
    int shownColumn = column_ < kScreenColumns ? column_ : kScreenColumns - 1;
    if (row != row_ || column != shownColumn) {
      row_ = row;
      column_ = column;
    }
  }

  void PlaceScreenCursor() { BiosSetCursor(row_, column_ < kScreenColumns ? column_ : kScreenColumns - 1); }

  // The text on the screen at the window cursor, kept on its row.
  void ScreenText(const char* text) {
    int length = static_cast<int>(std::strlen(text));
    // Becomes 0 after a full-width line, so further text is dropped until a carriage return.
    int room = kScreenColumns - column_;
    if (length > room) length = room;
    if (length > 0) {
      GotoXY(column_, row_);
      for (int i = 0; i < length; ++i) PutChar(static_cast<uint8_t>(text[i]), ColorSlots[kSlotPrintScreen]);
      column_ += length;
    }
  }

  void ScreenLineFeed() {
    // On row 23 the window scrolls and the cursor row stays; above it the cursor just moves down.
    if (row_ >= kWindowBottom) {
      ScrollUp(kWindowTop, kWindowBottom, 1, ColorSlots[kSlotPrintScreen]);
      row_ = kWindowBottom;
    } else {
      ++row_;
    }
  }

  // The print window's cursor. Its column may stand just past the last screen
  // column after a full-width line, so that the next carriage return and line feed
  // act on the row the line was written on.
  int row_ = kWindowTop;
  // Ranges from 0 to kScreenColumns inclusive, hence the clamping wherever it is shown.
  int column_ = 0;
  const uint8_t* scheduleHints_ = nullptr;  // the hints a supporting schedule puts back
};

// Static because SetPrintHost receives its address, which must stay valid between jobs.
ScreenPrintHost g_screenHost;

std::string JobName(const char* what) { return PrintJobName(CurrentSession.clientName, what); }

}  // namespace

void PrintCommand(int which) {
  // Printing works through these globals, so they are saved to bring the user back to the same
  // place.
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

  PrintJob job(which == kPrintCurrentForm    ? FormPrintJobName(CurrentSession.clientName)
               : which == kPrintEntireReturn ? JobName("Return")
                                             : JobName("Schedules"));
  // A job that failed to open becomes -1 and reaches the default case, so the restoring steps
  // below still run.
  switch (job.ok() ? which : -1) {
    case kPrintCurrentForm:
      // Kind 40 prints nothing under this command.
      if (CurrentPrintKind() != kScheduleForm) PrintForm(0);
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

  // Finished before the saved position returns and before the hints and wait state are put back.
  job.Finish();
  if (!ToPrinter()) RequestRepaint();
  CurrentPosition = savedPosition;
  CurrentNode = savedNode;
  FormAnchor = savedAnchor;
  ShowHints(savedHints);
  ClearWait();
  PrintingSchedules = 0;
}

void PrintTestLine() {
  ShowRow(1, "Print underline character to test first line position.", kSlotPrompts);
  ShowRow(2, "Note - first space on the line, not first print space.", kSlotPrompts);
  // The literal is split because a hex escape takes every hex digit that follows: in one piece,
  // the 8 would become part of \x1b.
  PrintLine("\x1b" "8_\r", 1, 0);
}

void PrintTestCommand() {
  PrintAborted = 0;
  PrintJob job(JobName("Test"));
  if (job.ok()) PrintTestLine();
}

void PrintLineFeedCommand() {
  PrintAborted = 0;
  // Line and Page have no effect with the screen as destination, and no job is opened for them.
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

// Moves no paper; it only declares the present line to be the top of the page.
void PrintAlignCommand() { LineCounter = 0; }

void PrintCurrentScheduleCommand() {
  const Position savedPosition = CurrentPosition;
  EntryNode* const savedNode = CurrentNode;
  EntryNode* const savedAnchor = FormAnchor;
  // Schedules count from 1, so 0 means none is open. The message path also runs through the
  // restoring lines below.
  if (OpenScheduleIndex < 1 || OpenScheduleIndex > kDetailScheduleCount) {
    MessageCode = Message::PrintCurrentInDetailOnly;  // it works only in the detail window
    ReportMessage("Current ");
  } else {
    // The job lives in this block and is destroyed before the position is restored.
    PrintJob job(JobName("Schedule"));
    if (job.ok()) {
      UseSchedule(&DetailScheduleTable[OpenScheduleIndex]);
      PrintSupportingSchedule();
    }
  }
  PrintingSchedules = 0;
  CurrentPosition = savedPosition;
  CurrentNode = savedNode;
  FormAnchor = savedAnchor;
}

void TabReport() {
  const uint8_t* const savedHints = KeyHintList;
  // Taken once, so that clearing the screen and waiting for a key at the end go by the same
  // answer.
  const bool toScreen = PrintDestination == 0;
  PrintAborted = 0;
  if (toScreen) {
    ClearScreen(ColorSlots[kSlotStatus]);
    RequestRepaint();
  }
  PrintJob job(JobName("Tabs"));
  if (!job.ok()) return;
  ShowHints(HintsPrinting);
  GotoXY(0, 0);
  if (!PrintTabReport()) {
    ShowHints(savedHints);
    return;
  }
  ShowHints(HintsPressKey);
  // Keeps the report on the screen until a key is pressed; a printed one needs no wait.
  if (toScreen) ReadKey(0);
  ShowHints(savedHints);
}

int EnterTab(int index) {
  static const char* const kHelp[4] = {
      "Enter main horizontal tab width (0 to 20)",
      "Enter horizontal partial space tab for Laser overlay mode (0 to 30)",
      "Enter vertical line tab for overlay mode (0 to 20)",
      "Enter vertical partial line tab for Laser overlay mode (0 to 50)",
  };
  // Indexes 0 to 3 are the tabs of page 1, 4 to 7 those of page 2.
  if (index < 0 || index > 7) return 1;
  const int kind = CurrentPrintKind();
  if (index > 3 && FormTypeOf(kind).pages < 2) {
    MessageCode = Message::PageOneTabsOnly;
    ReportMessage("  ");
    return 1;
  }
  // Both pages have the same four tabs in the same order. Index 5 gives 1 and a limit of 30, index
  // 7 gives 3 and a limit of 50, index 6 gives 2 and a limit of 20.
  const int byte = index % 4;
  const int limit = byte == 1 ? kTabLimitDots : byte == 3 ? kTabLimitLineDots : kTabLimitWhole;
  // Each form kind has its own start in TabTable; a start of 16 with index 5 would give byte 21.
  const int at = TabOffset[kind] + index;
  if (at < 0 || at >= kTabTableBytes) return 1;

  const uint8_t* saved = KeyHintList;
  ShowRow(2, kHelp[byte], kSlotSecondLine);
  ShowHints(HintsLineEditor);
  // The first Esc only blanks the field and the second leaves. TabTable is not touched by either,
  // so the old value stays.
  bool shown = true;
  for (;;) {
    char text[8];
    std::snprintf(text, sizeof text, "%d", TabTable[at]);
    GotoXY(0, 1);
    PutLeft(shown ? text : nullptr, ColorSlots[kSlotEntry], 5);
    GotoXY(0, 1);
    ReadKey(0);
    if (KeyChar == Ascii::Enter) break;
    if (KeyChar == Ascii::Esc) {
      if (!shown) break;
      shown = false;
      continue;
    }
    if (KeyChar >= '0' && KeyChar <= '9') {
      // Esc during the number drops it and shows the stored value again.
      int value = ReadNumber(0, 1, 2, 0, limit);
      if (KeyChar == Ascii::Esc) {
        shown = true;
        continue;
      }
      TabTable[at] = static_cast<uint8_t>(value);
      break;
    }
    Beep();
  }
  ShowHints(saved);
  // Also the result after Esc or a plain Enter, so TabEntry keeps the tab group open.
  return 0;
}

void ResetPrintCommandState() {
  // The host is reset before it is installed, so the first line finds its cursor fields at the
  // window top.
  g_screenHost.Reset();
  SetPrintHost(&g_screenHost);
}
