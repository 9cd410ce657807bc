// A return with a value in every typed cell of every described form.
#pragma once
#include <string>

// Fills every lower-case cell of copy 1 (and copy 2 of forms with copies) of
// every form of the loaded descriptions with a plausible value of its kind.
void FillEveryForm();
// The whole entry list as text: keys and shown values.
std::string ListImage();
