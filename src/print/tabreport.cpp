#include "print/tabreport.h"

#include <cstdio>
#include <cstring>

#include "model/formtypes.h"
#include "model/settings.h"
#include "platform/dos.h"
#include "print/layout.h"
#include "print/print.h"

namespace {

constexpr int kNameWidth = 11;
constexpr int kValueWidth = 8;

const char* const kHeadings[] = {
    "          ---------- Page 1 -------------   ------------ Page 2 ----------",
    "            Horiz.  Horiz.   Vert.   Vert.  Horiz.  Horiz.   Vert.   Vert.",
    "             Whole    Inc.   Whole    Inc.   Whole    Inc.   Whole    Inc.",
    "             Space            Line           Space            Line",
    "               Tab             Tab             Tab             Tab",
    "               [0]     [1]     [2]     [3]     [4]     [5]     [6]     [7]",
};

// The form's name and its tab values, four per page.
void FormLine(int kind, char* line) {
  const FormType& form = FormTypeOf(kind);
  FormatField(line, form.name, kNameWidth, 't');
  int at = kNameWidth;
  const int values = form.pages >= 2 ? 8 : 4;
  for (int i = 0; i < values; ++i) {
    const int index = TabOffset[kind] + i;
    char number[8];
    std::snprintf(number, sizeof number, "%d", index < kTabTableBytes ? TabTable[index] : 0);
    FormatField(line + at, number, kValueWidth, 'n');
    at += kValueWidth;
  }
}

}  // namespace

bool PrintTabReport() {
  const DosDate date = DosGetDate();
  const DosTime time = DosGetTime();
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%d/%d/%d %d:%d", date.month, date.day, date.year, time.hour, time.minute);
  PrintLine(stamp, 1, 1);
  for (const char* heading : kHeadings) PrintLine(heading, 1, 1);

  for (int position = 1; position <= kFormListCount; ++position) {
    char line[kNameWidth + 8 * kValueWidth + 1];
    FormLine(FormKindAtPosition(position), line);
    PrintLine(line, 1, 1);
    if (PrintAborted) {
      PrintAborted = 0;
      return false;
    }
  }
  return true;
}
