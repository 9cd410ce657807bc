// Form 8271: every copy takes the name line and number of Form 1040.
#include "compute/formcopies.h"
#include "compute/otherforms.h"
#include "model/formtypes.h"

namespace {
constexpr int kForm = 32;
constexpr int16_t kIdentification[] = {3, 4};
}  // namespace

void ComputeForm8271() {
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [](int) { CopyIdentification(kIdentification, 2); });
}
