// Dates typed into date cells: month, day and a two-digit year of the 1900s.
#pragma once

// The day count that date cells store and the computations compare:
// year * 365 + day + days before the month + year / 4 + 1. The leap day of a year
// divisible by 4 is counted from January 1 of that year on. The arguments must be a
// valid date (month 1-12, day 1-31, year 1-91).
int DayNumber(int month, int day, int year);

// Reads "month/day/year"; blank, "-" and "/" all separate the fields, one separator
// being skipped after each field, and each field counts its leading digits (none
// reads as 0). Month 1-12, day 1 to the month's length (February always allows 29),
// year 1-91. Returns 0 and the DayNumber in result, or the index just after the
// first field that fails (at least 1).
int ParseDate(const char* text, double& result);
