#include "startup/review_messages.h"

#include "compute/framework.h"
#include "compute/review.h"
#include "startup/messages.h"
#include "worksheet/compute_command.h"

namespace {

constexpr int16_t kSelfEmploymentMessage = 18;
constexpr int16_t kChildTaxMessage = 19;

}  // namespace

void ComputeAndReport(int scope) {
  Compute(scope);
  if (scope != 1) return;
  const ReturnFindings findings = ReviewReturn();
  if (findings.selfEmploymentScheduleMissing) {
    MessageCode = kSelfEmploymentMessage;
    ReportMessage();
  }
  if (findings.childTaxFormMissing) {
    MessageCode = kChildTaxMessage;
    ReportMessage();
  }
}
