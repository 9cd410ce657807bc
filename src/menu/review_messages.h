// The computation commands of the keyboard and the menu.
#pragma once

// Computes with the scope (as Compute does) and, after the entire return, shows
// each finding of the review of the computed return once, as a message.
void ComputeAndReport(int scope);
