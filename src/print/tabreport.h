// The lines of Print > Options > Tab > Print: the tab values of every form.
#pragma once

// A date and time stamp, the headings and a line for every form in list order,
// through the print driver. False when the print stopped (PrintAborted is then
// cleared).
bool PrintTabReport();
