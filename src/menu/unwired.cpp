#include "menu/unwired.h"

#include <cstdio>

#include "menu/menu.h"
#include "startup/messages.h"

namespace {

constexpr int kBadMenuItem = 48;

void ReportCurrentItem() {
  char number[8];
  std::snprintf(number, sizeof number, "%d", MenuCurrentItem);
  MessageCode = kBadMenuItem;
  ReportMessage(number);
  MenuLeave = 1;
}

}  // namespace

void UnwiredPrintReturn() { ReportCurrentItem(); }
void UnwiredPrintForm() { ReportCurrentItem(); }
void UnwiredPrintTest() { ReportCurrentItem(); }
void UnwiredPrintLineFeed() { ReportCurrentItem(); }
void UnwiredPrintFormFeed() { ReportCurrentItem(); }
void UnwiredPrintAlign() { ReportCurrentItem(); }
void UnwiredPrintAllSchedules() { ReportCurrentItem(); }
void UnwiredPrintFormSchedules() { ReportCurrentItem(); }
void UnwiredPrintCurrentSchedule() { ReportCurrentItem(); }
void UnwiredTabReport() { ReportCurrentItem(); }
void UnwiredEnterTab(int) { ReportCurrentItem(); }
