#include "screen/video.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/video.h"

namespace {

// Fills every cell with a distinct pattern so that any stray write shows.
void FillPattern() {
  uint8_t* mem = DisplayMemory();
  for (int cell = 0; cell < kScreenCells; ++cell) {
    mem[cell * 2] = static_cast<uint8_t>('a' + cell % 26);
    mem[cell * 2 + 1] = static_cast<uint8_t>(cell % 7 + 1);
  }
}

std::vector<uint8_t> Snapshot() { return {DisplayMemory(), DisplayMemory() + kScreenCells * 2}; }

using PutFn = void (*)(const char*, uint8_t, int);
using FormatFn = void (*)(char*, const char*, int);

struct FieldCase {
  const char* name;
  PutFn put;
  FormatFn format;
  const char* text;
  int width;
  const char* shown;
};

const FieldCase kFieldCases[] = {
    {"amount", PutAmount, FormatAmount, "1234", 10, "    1,234 "},
    {"amount", PutAmount, FormatAmount, "-1234567", 12, " <1,234,567>"},
    {"amount", PutAmount, FormatAmount, "-5", 4, " <5>"},
    {"amount", PutAmount, FormatAmount, "-1234", 6, "1,234>"},
    {"amount", PutAmount, FormatAmount, "-1234", 5, ",234>"},
    {"amount", PutAmount, FormatAmount, "1234567", 5, ",567 "},
    {"amount", PutAmount, FormatAmount, "12.50", 8, " 12,.50 "},
    {"amount", PutAmount, FormatAmount, "123", 5, " 123 "},
    {"amount", PutAmount, FormatAmount, "123456", 8, "123,456 "},
    {"amount", PutAmount, FormatAmount, "-5", 1, ">"},
    {"amount", PutAmount, FormatAmount, "", 4, "    "},
    {"right", PutRight, FormatRight, "ABCDEFG", 4, "DEFG"},
    {"right", PutRight, FormatRight, "AB", 4, "  AB"},
    {"left", PutLeft, FormatLeft, "ABCDEFG", 4, "ABCD"},
    {"left", PutLeft, FormatLeft, "AB", 4, "AB  "},
    {"ssn", PutSsn, FormatSsn, "123456789", 11, "123-45-6789"},
    {"ssn", PutSsn, FormatSsn, "12345", 11, "123-45     "},
    {"ssn", PutSsn, FormatSsn, "123", 6, "123   "},
    {"ssn", PutSsn, FormatSsn, "1234567890123", 13, "123-45-6789  "},
    {"ssn", PutSsn, FormatSsn, "123456789", 4, "123-"},
    {"ssn", PutSsn, FormatSsn, "N/A", 5, "N/A  "},
    {"ssn", PutSsn, FormatSsn, "APPLIED FOR 1988", 14, "APPLIED FOR 19"},
    {"ssn", PutSsn, FormatSsn, "", 3, "   "},
    {"ein", PutEin, FormatEin, "123456789", 10, "12-3456789"},
    {"ein", PutEin, FormatEin, "1234567890", 11, "12-3456789 "},
    {"ein", PutEin, FormatEin, "12", 4, "12  "},
    {"ein", PutEin, FormatEin, "APPLIED", 9, "APPLIED  "},
    {"spaced", PutSpaced, FormatSpaced, "ABC", 7, "A B C  "},
    {"spaced", PutSpaced, FormatSpaced, "ABC", 4, "A B "},
    {"spaced", PutSpaced, FormatSpaced, "ABC", 5, "A B C"},
};

TEST(FieldWriters, ScreenAndBufferShowTheSameField) {
  for (const FieldCase& c : kFieldCases) {
    SCOPED_TRACE(std::string(c.name) + " \"" + c.text + "\" width " + std::to_string(c.width));
    FillPattern();
    GotoXY(7, 3);
    c.put(c.text, 0x1E, c.width);
    EXPECT_EQ(ScreenText(7, 3, c.width), c.shown);
    for (int i = 0; i < c.width; ++i) EXPECT_EQ(ScreenAttr(7 + i, 3), 0x1E) << "cell " << i;
    EXPECT_EQ(ScreenChar(6, 3), static_cast<uint8_t>('a' + (3 * 80 + 6) % 26));
    EXPECT_EQ(ScreenChar(7 + c.width, 3), static_cast<uint8_t>('a' + (3 * 80 + 7 + c.width) % 26));
    EXPECT_EQ(HardwareCursorRow(), 3);
    EXPECT_EQ(HardwareCursorColumn(), 7 + c.width);

    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    c.format(buffer, c.text, c.width);
    EXPECT_EQ(std::string(buffer), c.shown);
    EXPECT_EQ(buffer[c.width + 1], '#');
  }
}

TEST(FieldWriters, WidthZeroDrawsNothingAndKeepsTheCursor) {
  FillPattern();
  std::vector<uint8_t> before = Snapshot();
  for (PutFn put : {PutLeft, PutRight, PutAmount, PutSsn, PutEin, PutSpaced}) {
    GotoXY(40, 12);
    put("-1234", 0x70, 0);
    EXPECT_EQ(WhereXY(), 12 * 256 + 40);
  }
  GotoXY(40, 12);
  PutBlanks(0, 0x70);
  PutRepeat('x', 0x70, 0);
  PutString("", 0x70);
  EXPECT_EQ(WhereXY(), 12 * 256 + 40);
  EXPECT_EQ(Snapshot(), before);

  char buffer[4] = {'#', '#', '#', '#'};
  FormatAmount(buffer, "-1234", 0);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(buffer[1], '#');
  FormatFill(buffer, 0, 'x');
  EXPECT_EQ(buffer[0], '\0');
  FormatFill(buffer, 3, '-');
  EXPECT_STREQ(buffer, "---");
}

TEST(FieldWriters, FileStampShowsDateAndTimeIn15Cells) {
  struct Case {
    int year, month, day, hours, minutes;
    const char* shown;
  };
  const Case cases[] = {
      {1988, 3, 5, 9, 7, " 3-05-88   9:07"},
      {1999, 12, 31, 23, 59, "12-31-99  23:59"},
      {2000, 1, 1, 0, 0, " 1-01-00   0:00"},
      {1980, 10, 9, 10, 30, "10-09-80  10:30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    FillPattern();
    uint16_t date = static_cast<uint16_t>((c.year - 1980) << 9 | c.month << 5 | c.day);
    uint16_t time = static_cast<uint16_t>(c.hours << 11 | c.minutes << 5);
    GotoXY(20, 6);
    PutFileStamp(time, date, 0x2F);
    EXPECT_EQ(ScreenText(20, 6, 15), c.shown);
    EXPECT_EQ(ScreenAttr(34, 6), 0x2F);
    EXPECT_EQ(ScreenChar(35, 6), static_cast<uint8_t>('a' + (6 * 80 + 35) % 26)) << "16th cell is left alone";
    EXPECT_EQ(WhereXY(), 6 * 256 + 36);
  }
}

TEST(ScreenWriters, TextRunsOnIntoTheNextRow) {
  ClearScreen(0x07);
  GotoXY(76, 3);
  PutString("ABCDEFG", 0x1F);
  EXPECT_EQ(ScreenText(76, 3, 4), "ABCD");
  EXPECT_EQ(ScreenText(0, 4, 4), "EFG ");
  EXPECT_EQ(ScreenAttr(2, 4), 0x1F);
  EXPECT_EQ(ScreenAttr(3, 4), 0x07);
  EXPECT_EQ(HardwareCursorRow(), 4);
  EXPECT_EQ(HardwareCursorColumn(), 3);

  GotoXY(78, 10);
  PutAmount("-1234", 0x4B, 6);
  EXPECT_EQ(ScreenText(78, 10, 2) + ScreenText(0, 11, 4), "1,234>");
  EXPECT_EQ(WhereXY(), 11 * 256 + 4);
}

// Writing past the last cell of the screen used to run out of display memory.
TEST(ScreenWriters, NothingIsWrittenPastTheLastCell) {
  FillPattern();
  std::vector<uint8_t> before = Snapshot();
  GotoXY(76, 24);
  PutString("ABCDEFGH", 0x1F);
  EXPECT_EQ(ScreenText(76, 24, 4), "ABCD");
  for (int column = 0; column < 76; ++column)
    EXPECT_EQ(ScreenChar(column, 24), before[(24 * 80 + column) * 2]) << column;
  // The cursor is left just past the screen: further writes there are dropped.
  EXPECT_EQ(HardwareCursorRow(), 25);
  EXPECT_EQ(HardwareCursorColumn(), 0);
  std::vector<uint8_t> atEnd = Snapshot();
  PutRepeat('x', 0x70, 300);
  PutSpaced("LONG TEXT", 0x70, 200);
  ClearToEol(0x70);
  EXPECT_EQ(Snapshot(), atEnd);

  GotoXY(70, 24);
  PutBlanks(255, 0x70);
  EXPECT_EQ(ScreenText(70, 24, 10), std::string(10, ' '));
  std::vector<uint8_t> blanked = Snapshot();
  GotoXY(0, 25);
  PutString("gone", 0x70);
  EXPECT_EQ(Snapshot(), blanked);
  // A box that runs off the bottom keeps what fits.
  DrawBox(70, 22, 20, 5, 0x70);
  EXPECT_EQ(ScreenChar(70, 22), 0xDA);
  EXPECT_EQ(ScreenChar(11, 23), 0xBF);
}

TEST(ScreenWriters, KeyLetterTakesItsOwnAttribute) {
  GotoXY(0, 0);
  PutStringKeyLetter("Print", 0x2E, 0x2C, 1);
  EXPECT_EQ(ScreenText(0, 0, 5), "Print");
  const uint8_t expected[] = {0x2E, 0x2C, 0x2E, 0x2E, 0x2E};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ScreenAttr(i, 0), expected[i]) << i;
  EXPECT_EQ(HardwareCursorColumn(), 5);

  GotoXY(0, 1);
  PutStringKeyLetter("Quit", 0x2E, 0x2C, 9);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ScreenAttr(i, 1), 0x2E) << i;
  EXPECT_EQ(ScreenText(0, 1, 4), "Quit");
}

TEST(ScreenWriters, ClearToEolKeepsTheCursor) {
  FillPattern();
  GotoXY(70, 5);
  ClearToEol(0x30);
  EXPECT_EQ(ScreenText(70, 5, 10), std::string(10, ' '));
  EXPECT_EQ(ScreenAttr(79, 5), 0x30);
  EXPECT_NE(ScreenChar(69, 5), ' ');
  EXPECT_NE(ScreenChar(0, 6), ' ');
  EXPECT_EQ(WhereXY(), 5 * 256 + 70);
}

TEST(Rectangles, BoxFrameWithUntouchedInside) {
  FillPattern();
  uint8_t inside = ScreenChar(12, 6);
  DrawBox(10, 5, 3, 2, 0x3F);
  EXPECT_EQ(ScreenText(10, 5, 5), "\xDA\xC4\xC4\xC4\xBF");
  EXPECT_EQ(ScreenChar(10, 6), 0xB3);
  EXPECT_EQ(ScreenChar(14, 6), 0xB3);
  EXPECT_EQ(ScreenChar(10, 7), 0xB3);
  EXPECT_EQ(ScreenChar(14, 7), 0xB3);
  EXPECT_EQ(ScreenChar(12, 6), inside);
  EXPECT_EQ(ScreenText(10, 8, 5), "\xC0\xC4\xC4\xC4\xD9");
  EXPECT_EQ(ScreenAttr(14, 8), 0x3F);
  EXPECT_NE(ScreenChar(10, 9), 0xC0);
  EXPECT_NE(ScreenChar(15, 5), 0xC4);
  EXPECT_EQ(HardwareCursorColumn(), 11);
  EXPECT_EQ(HardwareCursorRow(), 6);

  GotoXY(1, 1);
  DrawVLine(40, 2, 3, 0x07);
  EXPECT_EQ(ScreenChar(40, 2), 0xB3);
  EXPECT_EQ(ScreenChar(40, 4), 0xB3);
  EXPECT_NE(ScreenChar(40, 5), 0xB3);
  EXPECT_EQ(WhereXY(), 1 * 256 + 1);

  FillRect(30, 10, 4, 2, 0x60);
  EXPECT_EQ(ScreenText(30, 10, 4), "    ");
  EXPECT_EQ(ScreenText(30, 11, 4), "    ");
  EXPECT_NE(ScreenChar(34, 10), ' ');
  EXPECT_NE(ScreenChar(30, 12), ' ');
  EXPECT_EQ(ScreenAttr(33, 11), 0x60);
  EXPECT_EQ(WhereXY(), 10 * 256 + 30);
}

TEST(Rectangles, ClearScreenBlanksEverythingAndHomesTheCursor) {
  FillPattern();
  GotoXY(5, 5);
  ClearScreen(0x3F);
  for (int row = 0; row < kScreenRows; ++row) EXPECT_EQ(ScreenRow(row), std::string(80, ' '));
  EXPECT_EQ(ScreenAttr(79, 24), 0x3F);
  EXPECT_EQ(WhereXY(), 0);
}

TEST(Rectangles, FullWidthScrollsMoveRowsAndBlankTheRest) {
  FillPattern();
  std::string row5 = ScreenRow(5), row6 = ScreenRow(6), row22 = ScreenRow(22), row23 = ScreenRow(23);
  std::string row3 = ScreenRow(3), row24 = ScreenRow(24);
  ScrollUp(4, 23, 2, 0x1F);
  EXPECT_EQ(ScreenRow(4), row6);
  EXPECT_EQ(ScreenRow(20), row22);
  EXPECT_EQ(ScreenRow(21), row23);
  EXPECT_EQ(ScreenRow(22), std::string(80, ' '));
  EXPECT_EQ(ScreenRow(23), std::string(80, ' '));
  EXPECT_EQ(ScreenAttr(40, 23), 0x1F);
  EXPECT_EQ(ScreenRow(3), row3);
  EXPECT_EQ(ScreenRow(24), row24);
  EXPECT_EQ(WhereXY(), 23 * 256 + 0);

  FillPattern();
  ScrollDown(4, 23, 1, 0x2F);
  EXPECT_EQ(ScreenRow(4), std::string(80, ' '));
  EXPECT_EQ(ScreenAttr(0, 4), 0x2F);
  EXPECT_EQ(ScreenRow(6), row5);
  EXPECT_EQ(ScreenRow(23), row22);
  EXPECT_EQ(ScreenRow(24), row24);
  EXPECT_EQ(WhereXY(), 4 * 256 + 0);

  FillPattern();
  ScrollUp(10, 12, 9, 0x07);
  for (int row = 10; row <= 12; ++row) EXPECT_EQ(ScreenRow(row), std::string(80, ' '));
  EXPECT_NE(ScreenRow(13), std::string(80, ' '));
}

TEST(Rectangles, RectangleScrollsStayWithinTheirColumns) {
  FillPattern();
  std::string row6 = ScreenText(10, 6, 11), row7 = ScreenText(10, 7, 11), row5 = ScreenText(10, 5, 11);
  std::string left5 = ScreenText(0, 5, 10), right5 = ScreenText(21, 5, 59);
  ScrollRectUp(10, 5, 20, 8, 2, 0x5F);
  EXPECT_EQ(ScreenText(10, 5, 11), row7);
  EXPECT_EQ(ScreenText(10, 7, 11), std::string(11, ' '));
  EXPECT_EQ(ScreenText(10, 8, 11), std::string(11, ' '));
  EXPECT_EQ(ScreenAttr(20, 8), 0x5F);
  EXPECT_EQ(ScreenText(0, 5, 10), left5);
  EXPECT_EQ(ScreenText(21, 5, 59), right5);
  EXPECT_NE(ScreenChar(21, 8), ' ');
  EXPECT_EQ(WhereXY(), 8 * 256 + 10);

  FillPattern();
  ScrollRectDown(10, 5, 20, 8, 1, 0x5F);
  EXPECT_EQ(ScreenText(10, 5, 11), std::string(11, ' '));
  EXPECT_EQ(ScreenText(10, 6, 11), row5);
  EXPECT_EQ(ScreenText(10, 7, 11), row6);
  EXPECT_NE(ScreenChar(9, 5), ' ');
  EXPECT_EQ(WhereXY(), 5 * 256 + 10);
}

TEST(Rectangles, SavedRectangleComesBackWithItsAttributes) {
  FillPattern();
  std::vector<uint8_t> before = Snapshot();
  std::vector<uint8_t> saved(30 * 6 * 2);
  GotoXY(3, 3);
  SaveRect(saved.data(), 25, 8, 30, 6);
  EXPECT_EQ(WhereXY(), 3 * 256 + 3);
  EXPECT_EQ(saved[0], before[(8 * 80 + 25) * 2]);
  EXPECT_EQ(saved[1], before[(8 * 80 + 25) * 2 + 1]);
  DrawBox(25, 8, 28, 4, 0x70);
  FillRect(26, 9, 28, 4, 0x70);
  GotoXY(4, 4);
  RestoreRect(saved.data(), 25, 8, 30, 6);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(WhereXY(), 4 * 256 + 4);
}

TEST(Video, MonochromeModeChoosesTheMonochromeBuffer) {
  EXPECT_EQ(DetectVideo(), 3);
  EXPECT_FALSE(MonochromeDisplay());
  SetMonochromeAdapter(true);
  EXPECT_EQ(DetectVideo(), 7);
  EXPECT_TRUE(MonochromeDisplay());
}

TEST(Video, SpeakerSoundsTheBell) {
  SpeakerOn(3500);
  SpeakerOff();
  EXPECT_EQ(Headless().bells(), 1);
}

}  // namespace
