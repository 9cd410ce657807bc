#include "screen/cell.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "screen/video.h"

namespace {

constexpr int kRow = 10;
constexpr uint8_t kAttr = 0x1E;
constexpr uint8_t kMarkAttr = 0x07;

struct CellCase {
  char kind;
  const char* text;
  bool formula;
  int width;
  const char* shown;  // the width columns drawn
};

// The row filled with marks, the cell drawn at column 2.
std::string Draw(const CellCase& c) {
  GotoXY(0, kRow);
  PutRepeat('#', kMarkAttr, 80);
  GotoXY(2, kRow);
  DrawCellText(static_cast<uint8_t>(c.kind), c.text, c.formula, c.width, kAttr);
  return ScreenText(2, kRow, c.width);
}

TEST(CellText, EachKindDrawsItsTextInItsWidthAndColour) {
  const CellCase cases[] = {
      {'N', "1234", false, 10, "    1,234 "},
      {'n', "1234", false, 10, "    1,234 "},
      {'N', "-20", false, 6, "  <20>"},
      {'N', "1234567", false, 5, ",567 "},  // cut on the left
      {'P', "500", false, 5, " 500 "},
      {'N', ".5", true, 6, "   .5 "},   // a formula's value is an amount whatever it starts with
      {'N', ".5", false, 6, ".5    "},  // a text in an amount cell: left in width - 1, then a blank
      {'n', "none", false, 8, "none    "},
      {'P', "abcdefgh", false, 5, "abcd "},
      {'R', "12.5", false, 7, "  12.5 "},
      {'R', "123456789", false, 5, "6789 "},
      {'B', "no", false, 5, "X    "},
      {'y', "?", false, 1, "X"},
      {'E', "123456789", false, 12, "12-3456789  "},
      {'S', "123456789", false, 11, "123-45-6789"},
      {'S', "applied", false, 9, "applied  "},
      {'W', "ABC", false, 6, "A B C "},
      {'T', "Partners", false, 5, "Partn"},
      {'a', "2,1,5,1", false, 9, "2,1,5,1  "},
      {'d', "3/15/88", false, 8, "3/15/88 "},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.kind) + " \"" + c.text + "\" in " + std::to_string(c.width));
    EXPECT_EQ(Draw(c), c.shown);
    for (int column = 2; column < 2 + c.width; ++column) EXPECT_EQ(ScreenAttr(column, kRow), kAttr) << column;
    // Nothing is drawn past the width, and the cursor stands after the cell.
    EXPECT_EQ(ScreenChar(2 + c.width, kRow), '#');
    EXPECT_EQ(ScreenAttr(2 + c.width, kRow), kMarkAttr);
    EXPECT_EQ(WhereXY(), kRow * 256 + 2 + c.width);
  }
}

TEST(CellText, ZeroWidthDrawsNothing) {
  for (const char kind : {'N', 'R', 'T', 'E', 'B'}) {
    Draw({kind, "12", false, 0, ""});
    EXPECT_EQ(ScreenText(0, kRow, 6), "######") << kind;
    EXPECT_EQ(WhereXY(), kRow * 256 + 2) << kind;
  }
}

}  // namespace
