// The Compute command (F9, automatic computation, the Compute and View menus) and
// the tax summary window.
#pragma once

#include "compute/framework.h"

// The progress of a computation on the second menu row ("computing " and the form,
// its copy number at column 24); its messages reported.
class ScreenProgress final : public ComputeProgress {
 public:
  void Computing(const char* first, const char* second) override;
  void CopyNumber(int copy) override;
  void Done() override;
  void Report(const Notice& notice) override;
};

// Scope 0: the current form (every copy of a kind with copies); 1: the entire
// return; 2: the tax summary window without computing. The progress is shown on
// the menu rows, the worksheet position is put back afterwards and a repaint in
// place is requested.
void Compute(int scope);

// Draws the window over the worksheet and waits for a key. Computes nothing.
void TaxSummaryWindow();
