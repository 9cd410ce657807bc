#include "startup/messages.h"

#include <cstdio>

#include "screen/colors.h"
#include "screen/video.h"
#include "startup/keyboard.h"

int16_t MessageCode = 0;
const char* CurrentMessage = "";

namespace {

struct MessageEntry {
  int code;
  const char* text;
};

const MessageEntry kMessages[] = {
    {1, "File does not exist."},
    {2, "File not open for input, or does not exist."},
    {3, "File not open for output."},
    {4, "File not open."},
    {5, "Cant read from this file."},
    {6, "Cant write to this file."},
    {16, "Error in numeric format."},
    {17, "Computations not updated or not required for "},
    {18, "Schedule SE needed: self-employment earnings of 400 or more"},
    {19, "Form 8615 needed: child under 14 with investment income over 1,000"},
    {32, "Operation not allowed on a logical device."},
    {33, "Not allowed in direct mode."},
    {34, "Assign to standard files not allowed."},
    {35, "File not completely written"},
    {36, "File size does not match amount read"},
    {37, "Unable to change directory "},
    {38, "Not a valid tax data file : "},
    {39, "Invalid or missing file "},
    {40, "Unable to open data file "},
    {41, "Unable to read from data file "},
    {42, "Error in help index field"},
    {43, "Carry code target must be a numeric field"},
    {48, "Bad menuitem field encountered."},
    {49, "Can only print current sub option within subitem screen"},
    {50, "Can only erase current schedule within subitem screen"},
    {51, "Insufficient memory for this operation."},
    {52, "Insufficient memory to run the program - press a key to return to DOS"},
    {53, "Data file corrupted, invalid, or out of date"},
    {54, "A supporting detail schedule is not available for this field"},
    {55, "Can't find paramaters for this supporting schedule"},
    {56, "A carry code is not supported for this field "},
    {57, "Carry code field is entered with the command compute carry"},
    {64, "Printer time out error - please check printer"},
    {65, "Printer output error - please check printer"},
    {66, "Printer paper out - please replenish before continuing"},
    {67, "Unexpected printer errror"},
    {68, "No out of sequence data found"},
    {69, "Error in length"},
    {70, "Only tabs for page 1 allowed for this form"},
    {96, "Invalid or missing filename."},
    {97, "A multiple of this form is not allowed."},
    {98, "Use detail schedule to enter data to this item (F6)."},
    {99, "Protected cell"},
    {100, "Line 100 holds the totals of the schedule - the computation fills it"},
    {144, "Record length mismatch."},
    {145, "Seek beyond end of file."},
    {153, "Unexpected end of file."},
    {240, "Disk write error."},
    {241, "Directory is full."},
    {242, "File size overflow."},
    {255, "File disappeared."},
};

// Text built for a code without a table entry.
char g_scratch[40];

constexpr int kMessageRow = 1;
constexpr int kSlotErrors = 68;

}  // namespace

const char* MessageText(int code) {
  for (const MessageEntry& entry : kMessages)
    if (entry.code == code) return entry.text;
  return nullptr;
}

void ReportMessage(const char* extra) {
  const char* text = MessageText(MessageCode);
  if (!text) {
    std::snprintf(g_scratch, sizeof g_scratch, "%d Unexpected disk error :  ", MessageCode);
    text = g_scratch;
  }
  CurrentMessage = text;
  Beep();

  // A message longer than row 1 goes on in row 2; it never runs past row 2.
  char line[2 * 80 + 1];
  std::snprintf(line, sizeof line, "%s  %s", text, extra ? extra : "");
  GotoXY(0, kMessageRow);
  PutLeft(line, ColorSlots[kSlotErrors], 2 * 80);

  const uint8_t* saved = KeyHintList;
  KeyHintList = HintsPressKey;
  DrawKeyHints();
  ReadKeyNoHelp();
  KeyHintList = saved;
  DrawKeyHints();
  MessageCode = 0;
}

void ReportNotice(const Notice& notice) {
  if (!notice) return;
  MessageCode = notice.code;
  ReportMessage(notice.extra.c_str());
}

void ResetMessageState() {
  MessageCode = 0;
  CurrentMessage = "";
}
