/*
 * Queues keys and shift-key flags on the headless platform, calls the key reader, the hint line,
 * the wait sign or the number prompt, and checks the globals and screen cells they leave.
 * Indicators and the wait sign are on row 0, key hints on row 24. A read that finds the queue
 * empty throws HeadlessKeysExhausted, which several tests use to look at the screen in the middle
 * of a wait. Keys are taken in the order queued, so those meant for help must come before those
 * meant for the reader.
 */
#include "console/keyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "help/help.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/state.h"

namespace {

// Columns 62 to 73: Ins starts at offset 0, Caps at 4 and Num at 9.
std::string Indicators() { return ScreenText(62, 0, 12); }

// Help takes keys of its own: an Esc ends it (or acknowledges its message
// when the help file is not at hand).
TEST(KeyReader, F1ShowsHelpAndTheWaitGoesOn) {
  PushScan(Scan::F1);
  PushKey(27, Scan::Esc);
  PushText("a");
  ReadKey(37);
  EXPECT_EQ(LastHelpContext(), 37);
  EXPECT_EQ(KeyChar, 'a');
  EXPECT_EQ(KeyScan, 0x1E);
  EXPECT_EQ(Headless().PendingKeys(), 0);
}

TEST(KeyReader, NoHelpReaderReturnsF1) {
  PushKey(27, Scan::Esc);
  // Leaves 12 as the last help context, so a help call made by the F1 below would show as a
  // change.
  ShowHelp(12);
  PushScan(Scan::F1);
  ReadKeyNoHelp();
  EXPECT_EQ(KeyChar, 0);
  EXPECT_EQ(KeyScan, Scan::F1);
  EXPECT_EQ(LastHelpContext(), 12);
}

TEST(KeyReader, CharacterIsSignExtendedAndKeptAsAByte) {
  PushKey(130, 0);
  ReadKey(0);
  // As a signed byte, 130 is 130 - 256 = -126. Code that needs the character above 127 takes
  // KeyByte.
  EXPECT_EQ(KeyChar, -126);
  EXPECT_EQ(KeyByte, 130);
  EXPECT_EQ(KeyScan, 0);

  // A key without a character gives KeyChar 0 and is told apart by its scan code.
  PushScan(Scan::Down);
  ReadKey(0);
  EXPECT_EQ(KeyChar, 0);
  EXPECT_EQ(KeyScan, Scan::Down);
}

TEST(Indicators, CapsLockRedrawsWhileWaitingWithoutAKey) {
  Headless().PushFlags(kKbCapsLock);
  EXPECT_THROW(ReadKey(4), HeadlessKeysExhausted);
  EXPECT_EQ(Indicators(), "    Caps    ");
  EXPECT_EQ(ScreenAttr(62, 0), ColorSlots[27]);
  // The highlight covers the four letters and the blank after them, columns 66 to 70.
  for (int column = 66; column < 71; ++column) EXPECT_EQ(ScreenAttr(column, 0), ColorSlots[28]);
  EXPECT_EQ(ScreenAttr(71, 0), ColorSlots[27]);

  // The new flags replace the old ones, so Caps goes out as Num comes on.
  Headless().PushFlags(kKbNumLock);
  EXPECT_THROW(ReadKeyNoHelp(), HeadlessKeysExhausted);
  EXPECT_EQ(Indicators(), "         Num");
  EXPECT_EQ(ScreenAttr(73, 0), ColorSlots[28]);
}

TEST(Indicators, InsertKeyTurnsTheInsertIndicatorOnAndOff) {
  GotoXY(10, 5);
  PushScan(Scan::Ins);
  ReadKey(0);
  EXPECT_EQ(Indicators(), "Ins         ");
  EXPECT_EQ(InsertMode, 1);
  // WhereXY packs the row into the high byte: 5 * 256 + 10 is column 10, row 5. Drawing an
  // indicator must not move the cursor.
  EXPECT_EQ(WhereXY(), 5 * 256 + 10);
  PushScan(Scan::Ins);
  ReadKey(0);
  EXPECT_EQ(Indicators(), std::string(12, ' '));
  EXPECT_EQ(InsertMode, 0);
}

TEST(Indicators, RefreshDrawsTheCurrentState) {
  Headless().SetFlags(kKbCapsLock | kKbNumLock);
  RefreshIndicators();
  EXPECT_EQ(Indicators(), "    Caps Num");
  EXPECT_EQ(InsertMode, 0);
}

TEST(KeyHints, WorksheetListIsTheStartingList) {
  EXPECT_EQ(KeyHintList, HintsWorksheet);
  DrawKeyHints();
  const std::string shown = "/ Menu F1 Help F2 Edit F7 Form Back F8 Form Forward F9 Compute F10 Del";
  EXPECT_EQ(ScreenRow(24), shown + std::string(80 - shown.size(), ' '));
  // Key names use slot 33 and their descriptions slot 32; columns 7 and 8 are the "F1".
  EXPECT_EQ(ScreenAttr(0, 24), ColorSlots[33]);
  EXPECT_EQ(ScreenAttr(1, 24), ColorSlots[32]);
  EXPECT_EQ(ScreenAttr(7, 24), ColorSlots[33]);
  EXPECT_EQ(ScreenAttr(8, 24), ColorSlots[33]);
  EXPECT_EQ(ScreenAttr(9, 24), ColorSlots[32]);
  EXPECT_EQ(ScreenAttr(79, 24), ColorSlots[32]);

  KeyHintList = HintsMenu;
  DrawKeyHints();
  // On screen, 0x1B and 0x1A are the left and right arrow glyphs, not control codes.
  const std::string menu = "ESC  F1 Help ENTER  \x1B  \x1A  F7 Form Back F8 Form Forward Highlighted Key";
  EXPECT_EQ(ScreenRow(24), menu + std::string(80 - menu.size(), ' '));
}

TEST(Beeper, EachBeepSoundsOnce) {
  Beep();
  Beep();
  EXPECT_EQ(Headless().bells(), 2);
}

TEST(WaitIndicator, BlinksUnlessTheSlotAlreadyBlinks) {
  GotoXY(3, 9);
  ShowWait();
  EXPECT_EQ(ScreenText(75, 0, 5), " Wait");
  EXPECT_EQ(ScreenAttr(75, 0), 0xD3);
  EXPECT_EQ(ScreenAttr(79, 0), 0xD3);
  EXPECT_EQ(WaitFlag, 1);
  EXPECT_EQ(WhereXY(), 9 * 256 + 3);

  ClearWait();
  EXPECT_EQ(ScreenText(75, 0, 5), "     ");
  EXPECT_EQ(ScreenAttr(75, 0), ColorSlots[27]);
  EXPECT_EQ(WaitFlag, 0);

  ColorSlots[29] = 0xD3;
  ShowWait();
  // Bit 0x80 of the attribute is blink. The slot now has it set, so the sign is drawn without it:
  // 0xD3 becomes 0x53.
  EXPECT_EQ(ScreenAttr(77, 0), 0x53);
}

// ReadNumber starts from the digit that opened the prompt.
class NumberPrompt : public testing::Test {
 protected:
  void SetUp() override { DrawKeyHints(); }
  // Reads the digit at once, leaving it in the key globals where ReadNumber finds it. Keys for the
  // prompt itself are queued after this call.
  void OpenWith(const char* digit) {
    PushText(digit);
    ReadKey(0);
  }
  std::string WorksheetHints() const {
    const std::string shown = "/ Menu F1 Help F2 Edit F7 Form Back F8 Form Forward F9 Compute F10 Del";
    return shown + std::string(80 - shown.size(), ' ');
  }
};

TEST_F(NumberPrompt, WidthTwoEndsAfterTheSecondDigit) {
  OpenWith("1");
  PushText("2");
  // The arguments are column, row, width, lowest and highest value. The second digit fills the
  // field, so no Enter is needed.
  EXPECT_EQ(ReadNumber(0, 1, 2, 1, 30), 12);
  EXPECT_EQ(Headless().bells(), 0);
  EXPECT_EQ(ScreenRow(24), WorksheetHints());
  EXPECT_EQ(KeyHintList, HintsWorksheet);
}

TEST_F(NumberPrompt, FieldAndHintsWhileWaiting) {
  OpenWith("4");
  EXPECT_THROW(ReadNumber(30, 1, 2, 0, 99), HeadlessKeysExhausted);
  EXPECT_EQ(ScreenText(30, 1, 2), "4 ");
  EXPECT_EQ(ScreenAttr(31, 1), ColorSlots[31]);
  EXPECT_EQ(WhereXY(), 1 * 256 + 31);
  EXPECT_EQ(ScreenText(0, 24, 31), "ESC  ENTER  \x1B  BKSP  0 .. 9    ");
}

TEST_F(NumberPrompt, OutOfBoundsBeepsAndStartsOver) {
  OpenWith("3");
  PushText("5");  // 35 is above 30
  // One digit does not fill the field, so Enter has to end it.
  PushText("7\r");
  EXPECT_EQ(ReadNumber(0, 1, 2, 1, 30), 7);
  EXPECT_EQ(Headless().bells(), 1);

  OpenWith("0");
  PushText("\r");  // 0 is below 1
  PushText("2");
  EXPECT_THROW(ReadNumber(0, 1, 2, 1, 30), HeadlessKeysExhausted);
  EXPECT_EQ(Headless().bells(), 2);
  EXPECT_EQ(ScreenText(0, 1, 2), "2 ");
}

TEST_F(NumberPrompt, EscapeReturnsZeroAndRestoresTheHints) {
  OpenWith("5");
  PushKey(27, Scan::Esc);
  // Zero lies outside 1 to 30 and so can only mean Esc here. With a lowest value of 0 the caller
  // could not tell it from a typed 0.
  EXPECT_EQ(ReadNumber(0, 1, 2, 1, 30), 0);
  EXPECT_EQ(ScreenRow(24), WorksheetHints());
  EXPECT_EQ(KeyHintList, HintsWorksheet);
}

TEST_F(NumberPrompt, BackspaceRemovesAndOtherKeysEmptyTheField) {
  OpenWith("1");
  PushKey(8, Scan::Backspace);
  PushText("6");
  // Left removes the 6 as Backspace would. If it did not, the 4 would complete 64 and end the
  // prompt.
  PushScan(Scan::Left);
  PushText("4");
  PushText("x");  // beeps and empties
  PushText("29");
  EXPECT_EQ(ReadNumber(0, 1, 2, 0, 99), 29);
  EXPECT_EQ(Headless().bells(), 1);

  OpenWith("8");
  PushKey(8, Scan::Backspace);
  PushKey(8, Scan::Backspace);  // nothing left to remove: beeps
  PushText("\r");
  // Enter on an empty field gives 0, which is within 0 to 99.
  EXPECT_EQ(ReadNumber(0, 1, 2, 0, 99), 0);
  EXPECT_EQ(Headless().bells(), 2);
}

TEST_F(NumberPrompt, F1InsidePromptShowsHelpContextZero) {
  PushKey(27, Scan::Esc);
  ShowHelp(9);
  OpenWith("2");
  PushScan(Scan::F1);
  PushKey(27, Scan::Esc);
  PushText("\r");
  // Help leaves the typed 2 in the field, and Enter then accepts it.
  EXPECT_EQ(ReadNumber(0, 1, 2, 0, 99), 2);
  EXPECT_EQ(LastHelpContext(), 0);
}

}  // namespace
