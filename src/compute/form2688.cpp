// Form 2688: the additional extension request takes its identification from Form 1040.
#include "compute/formcopies.h"
#include "compute/otherforms.h"

namespace {
constexpr int16_t kIdentification[] = {4, 5, 7, 8, 10};
}  // namespace

void ComputeForm2688() { CopyIdentification(kIdentification, 5); }
