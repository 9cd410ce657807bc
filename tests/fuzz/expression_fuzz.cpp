// The expression evaluator on a typed text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "entry/expression.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Far more than an edit line holds, so that the nesting limit is reached too.
  const std::string text = fuzz::Text(data, size, 4096);
  double value = 0;
  const int fault = EvaluateExpression(text.c_str(), value);
  fuzz::Check(fault >= 0, "a fault position is never negative");
  if (fault == 0) fuzz::Check(std::isfinite(value), "an accepted expression has a finite value");
  return 0;
}
