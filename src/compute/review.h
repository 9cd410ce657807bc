// What a computed return lacks that the computation cannot supply itself: forms
// that are computed only when they hold entries.
#pragma once

struct ReturnFindings {
  // Schedule C or F earnings of 400 or more for the taxpayer or the spouse, and
  // no Schedule SE: no self-employment tax was figured.
  bool selfEmploymentScheduleMissing = false;
  // Line 37's box for a child under 14 checked, investment income over 1,000, and
  // no Form 8615: the tax was not figured at the parent's rate.
  bool childTaxFormMissing = false;
};

// Reads the computed cells of the return; CurrentPosition and the list cursors
// are left as they were.
ReturnFindings ReviewReturn();
