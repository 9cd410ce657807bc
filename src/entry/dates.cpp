#include "entry/dates.h"

namespace {

constexpr int kMonthLength[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int kLastYear = 91;

bool IsSeparator(char c) { return c == ' ' || c == '-' || c == '/'; }

// Reads the field starting at `at`: its leading digits (capped, so a long run cannot
// overflow) and the index where the field ends.
int ReadField(const char* text, int& at) {
  int value = 0;
  bool digits = true;
  while (text[at] != '\0' && !IsSeparator(text[at])) {
    if (digits && text[at] >= '0' && text[at] <= '9') {
      if (value < 100000) value = value * 10 + (text[at] - '0');
    } else {
      digits = false;
    }
    ++at;
  }
  return value;
}

int ErrorAt(int index) { return index < 1 ? 1 : index; }

}  // namespace

int DayNumber(int month, int day, int year) {
  return year * 365 + day + kDaysBeforeMonth[month - 1] + year / 4 + 1;
}

int ParseDate(const char* text, double& result) {
  int at = 0;
  const int month = ReadField(text, at);
  const int monthEnd = at;
  if (text[at] != '\0') ++at;
  const int day = ReadField(text, at);
  const int dayEnd = at;
  if (text[at] != '\0') ++at;
  const int year = ReadField(text, at);
  const int yearEnd = at;

  if (month < 1 || month > 12) return ErrorAt(monthEnd);
  if (day < 1 || day > kMonthLength[month - 1]) return ErrorAt(dayEnd);
  if (year < 1 || year > kLastYear) return ErrorAt(yearEnd);
  result = DayNumber(month, day, year);
  return 0;
}
