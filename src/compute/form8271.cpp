// Form 8271: every copy takes the name line and number of Form 1040.
#include "compute/formcopies.h"
#include "compute/otherforms.h"
#include "form_items/f8271.h"
#include "model/formtypes.h"

using namespace form_items::f8271;

namespace {
constexpr int16_t kIdentification[] = {kNameLine, kIdentifyingNumber};
}  // namespace

void ComputeForm8271() {
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [](int) { CopyIdentification(kIdentification, 2); });
}
