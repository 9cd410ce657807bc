#include "entry/dates.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseDate, ValidDatesAndTheirDayNumbers) {
  struct Case {
    const char* text;
    int dayNumber;
  };
  const Case cases[] = {
      {"1/1/88", 88 * 365 + 1 + 0 + 22 + 1},       // 32144: the leap day already counted
      {"12/31/88", 88 * 365 + 31 + 334 + 22 + 1},  // 32508
      {"12-31-88", 32508},
      {"12 31 88", 32508},
      {"2/29/87", 87 * 365 + 29 + 31 + 21 + 1},    // February always allows 29
      {"2/29/88", 32203},
      {"3/1/88", 32203},  // the count gives February 29 and March 1 of a leap year one number
      {"7/4/1", 365 + 4 + 181 + 0 + 1},
      {"12/31/91", 91 * 365 + 31 + 334 + 22 + 1},  // 33603, the last year accepted
      {"06/05/90", 90 * 365 + 5 + 151 + 22 + 1},
      {"4/15/88x", 88 * 365 + 15 + 90 + 22 + 1},   // a field counts its leading digits
      {"4/15/88/3", 88 * 365 + 15 + 90 + 22 + 1},  // text after the third field is ignored
  };
  for (const Case& c : cases) {
    double result = -1;
    EXPECT_EQ(ParseDate(c.text, result), 0) << c.text;
    EXPECT_EQ(result, c.dayNumber) << c.text;
  }
  EXPECT_EQ(DayNumber(12, 31, 88), 32508);
}

TEST(ParseDate, TheFirstFailingFieldGivesThePositionAfterIt) {
  struct Case {
    const char* text;
    int position;
  };
  const Case cases[] = {
      {"2/30/88", 4},  {"4/31/88", 4},  {"1/1/92", 6},  {"1/1/0", 5},   {"13/1/88", 2},
      {"0/1/88", 1},   {"", 1},         {"/1/88", 1},   {"12/0/88", 4}, {"12/32/88", 5},
      {"12/31", 5},    {"12//88", 3},   {"a/1/88", 1},  {"1/1/1988", 8}, {"99999999999/1/1", 11},
  };
  for (const Case& c : cases) {
    double result = 0;
    EXPECT_EQ(ParseDate(c.text, result), c.position) << c.text;
  }
}

}  // namespace
