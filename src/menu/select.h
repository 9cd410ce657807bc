// Form and copy selection from the menu: Schedule and Multiple.
#pragma once

constexpr int kFormSelectionCount = 30;
constexpr int kFormSelectionNameWidth = 14;

// The names of list positions 1 to 30, each padded with blanks to 14 characters (entry 0 unused).
extern const char* const FormSelectionList[kFormSelectionCount + 1];

// Picks a form kind from the list; a choice shows it from its top and leaves the menu.
void SelectForm();
// Picks the copy number of the current form kind.
void SelectMultiple();
// Number of copy numbers of the current form kind that hold an entry; CurrentPosition is kept.
int CountCopies();
