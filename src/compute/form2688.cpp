// Form 2688: the additional extension request takes its identification from Form 1040.
#include "compute/formcopies.h"
#include "compute/otherforms.h"
#include "form_items/f2688.h"

using namespace form_items::f2688;

namespace {
constexpr int16_t kIdentification[] = {kNameLine, kYourSsn, kAddress, kSpouseSsn, kCityStateZip};
}  // namespace

void ComputeForm2688() { CopyIdentification(kIdentification, 5); }
