#include "console/messages.h"

#include <cstdio>

#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"

int16_t MessageCode = 0;
const char* CurrentMessage = "";

namespace {

// Text built for a code without a table entry.
char g_scratch[40];

constexpr int kMessageRow = 1;
constexpr int kSlotErrors = 68;

}  // namespace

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
