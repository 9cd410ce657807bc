/*
 * Sets MessageCode, queues a key and calls ReportMessage, then checks the text on rows 1 and 2,
 * its colour, the hint line and the globals. ReportMessage joins the text for the code with the
 * caller's extra text, waits for a key and sets MessageCode back to 0, so the code has to be set
 * again before each call. With no key queued the wait throws, which leaves the message on screen
 * for checking.
 */
#include "console/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/state.h"

namespace {

// Takes at most 80 characters; the unsigned subtraction would wrap on more.
std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

struct MessageCase {
  int code;
  const char* extra;
  const char* row1;
  const char* row2;
};

// Codes without a text of their own, here 7, 0 and -2, show the number before a general disk
// error. In the last case the 69-character text and two blanks leave 9 columns for the extra text,
// so " Initial " ends row 1.
const MessageCase kMessageCases[] = {
    {7, nullptr, "7 Unexpected disk error :    ", ""},
    {0, " c1040dat ", "0 Unexpected disk error :     c1040dat ", ""},
    {-2, nullptr, "-2 Unexpected disk error :    ", ""},
    {39, "c1040dat", "Invalid or missing file   c1040dat", ""},
    {99, " ", "Protected cell   ", ""},
    {255, "", "File disappeared.  ", ""},
    // Longer than a row: the extra text goes on in row 2 instead of being lost.
    {52, " Initial memory check ",
     "Insufficient memory to run the program - press a key to return to DOS   Initial ", "memory check "},
};

TEST(ReportMessage, ShowsTextTwoBlanksAndExtraInTheErrorColour) {
  for (const MessageCase& c : kMessageCases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    // Clears the previous case's message and gives row 3 a known attribute, so colour spilling
    // below row 2 would show.
    ClearScreen(0x07);
    MessageCode = static_cast<int16_t>(c.code);
    PushText("x");
    ReportMessage(c.extra);
    EXPECT_EQ(ScreenRow(1), Padded(c.row1));
    EXPECT_EQ(ScreenRow(2), Padded(c.row2));
    for (int column = 0; column < 80; ++column) {
      ASSERT_EQ(ScreenAttr(column, 1), 0x4B) << column;
      ASSERT_EQ(ScreenAttr(column, 2), 0x4B) << column;
    }
    EXPECT_EQ(ScreenAttr(0, 3), 0x07);
    EXPECT_EQ(MessageCode, 0);
    std::string row1 = c.row1;
    // rfind from position 0 tests only for a prefix: the row must begin with CurrentMessage.
    EXPECT_EQ(row1.rfind(CurrentMessage, 0), 0u) << CurrentMessage;
  }
}

TEST(ReportMessage, TableTextsAndCodesWithoutOne) {
  EXPECT_STREQ(MessageText(17), "Computations not updated or not required for ");
  EXPECT_STREQ(MessageText(67), "Unexpected printer errror");
  EXPECT_STREQ(MessageText(98), "Use detail schedule to enter data to this item (F6).");
  EXPECT_EQ(MessageText(0), nullptr);
  EXPECT_EQ(MessageText(7), nullptr);
  EXPECT_EQ(MessageText(256), nullptr);

  MessageCode = 52;
  PushText("x");
  ReportMessage(" Initial memory check ");
  // CurrentMessage holds the table text alone, without the extra text.
  EXPECT_STREQ(CurrentMessage, "Insufficient memory to run the program - press a key to return to DOS");
  MessageCode = 153;
  PushText("x");
  ReportMessage();
  EXPECT_STREQ(CurrentMessage, "Unexpected end of file.");
}

TEST(ReportMessage, MonochromeErrorLineUsesItsOwnDefault) {
  SetMonochromeAdapter(true);
  // Video mode 7 is monochrome text, so the adapter must be set before this call picks the
  // defaults.
  LoadColorDefaults(DetectVideo() != 7);
  MessageCode = 99;
  PushText("x");
  ReportMessage(" ");
  EXPECT_EQ(ScreenAttr(0, 1), 0x70);
  EXPECT_EQ(ScreenAttr(79, 2), 0x70);
}

TEST(ReportMessage, BeepsWaitsWithPressAnyKeyAndPutsTheHintLineBack) {
  KeyHintList = HintsDetail;
  DrawKeyHints();
  // 80 cells of two bytes each, character and attribute.
  std::vector<uint8_t> before(160), after(160);
  SaveRect(before.data(), 0, 24, 80, 1);

  MessageCode = 40;
  EXPECT_THROW(ReportMessage("client.tax"), HeadlessKeysExhausted);
  EXPECT_EQ(ScreenRow(24), Padded("Press any key to continue..  "));
  EXPECT_EQ(ScreenAttr(0, 24), ColorSlots[33]);
  EXPECT_EQ(Headless().bells(), 1);

  // The exception left ReportMessage during its wait, so the list and the code are set afresh for
  // a complete run.
  KeyHintList = HintsDetail;
  MessageCode = 40;
  PushScan(Scan::PgDn);
  ReportMessage("client.tax");
  SaveRect(after.data(), 0, 24, 80, 1);
  EXPECT_EQ(after, before);
  EXPECT_EQ(KeyHintList, HintsDetail);
  EXPECT_EQ(KeyScan, Scan::PgDn);
  EXPECT_EQ(Headless().PendingKeys(), 0);
}

TEST(ReportMessage, F1EndsTheWaitWithoutHelp) {
  PushKey(27, Scan::Esc);  // ends the help shown first
  ShowHelp(21);
  MessageCode = 1;
  PushScan(Scan::F1);
  // F1 ends the wait like another key. Had it opened help, help would have found no key left and
  // thrown.
  EXPECT_NO_THROW(ReportMessage());
  EXPECT_EQ(KeyScan, Scan::F1);
  EXPECT_EQ(LastHelpContext(), 21);
  EXPECT_EQ(MessageCode, 0);
}

TEST(ReportMessage, LongExtraTextStaysOnRowsOneAndTwo) {
  ClearScreen(0x07);
  std::string name(200, 'n');
  MessageCode = 39;
  PushText("x");
  ReportMessage(name.c_str());
  // The text and its blanks take 26 columns, leaving 54. Row 2 takes 80 more, and the last 66 of
  // the 200 characters are dropped.
  EXPECT_EQ(ScreenRow(1), "Invalid or missing file   " + std::string(54, 'n'));
  EXPECT_EQ(ScreenRow(2), std::string(80, 'n'));
  EXPECT_EQ(ScreenRow(3), std::string(80, ' '));
  EXPECT_EQ(ScreenAttr(0, 3), 0x07);
}

}  // namespace
