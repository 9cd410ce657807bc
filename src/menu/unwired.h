// Menu commands whose work belongs to parts of the program that are not built yet.
//
// Each one reports message 48 ("Bad menuitem field encountered.") with the number
// of the current menu item and closes the menu, so that nothing pretends to work.
// When the real operation arrives, the menu calls it instead and the stand-in goes.
#pragma once

// Print menu.
void UnwiredPrintReturn();
void UnwiredPrintForm();
void UnwiredPrintTest();
void UnwiredPrintLineFeed();
void UnwiredPrintFormFeed();
void UnwiredPrintAlign();
void UnwiredPrintAllSchedules();
void UnwiredPrintFormSchedules();
void UnwiredPrintCurrentSchedule();
void UnwiredTabReport();
void UnwiredEnterTab(int index);
