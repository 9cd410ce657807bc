#include "menu/review_messages.h"

#include "compute/framework.h"
#include "compute/review.h"
#include "console/messages.h"
#include "menu/compute_command.h"

void ComputeAndReport(int scope) {
  Compute(scope);
  if (scope != 1) return;
  const ReturnFindings findings = ReviewReturn();
  if (findings.selfEmploymentScheduleMissing) {
    MessageCode = Message::ScheduleSENeeded;
    ReportMessage();
  }
  if (findings.childTaxFormMissing) {
    MessageCode = Message::Form8615Needed;
    ReportMessage();
  }
}
