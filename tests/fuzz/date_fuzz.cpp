// The date parser on a typed text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "entry/dates.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size, 256);
  double day = 0;
  const int fault = ParseDate(text.c_str(), day);
  if (fault == 0) {
    // The accepted days run from 1/1/1 to 12/31/91, both ends included.
    fuzz::Check(day >= DayNumber(1, 1, 1) && day <= DayNumber(12, 31, 91), "an accepted date is in range");
  } else {
    // Fault positions count from 1, and one past the end is allowed for a text that stops too
    // early: a three-character text may give 1 to 4, an empty one only 1.
    fuzz::Check(fault >= 1 && fault <= static_cast<int>(text.size()) + 1, "the fault lies within the text");
  }
  return 0;
}
