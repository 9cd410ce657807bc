// Print > Options > Tab > Print: the tab values of every form through the print driver.
#pragma once

void TabReport();
