// Running the current menu item's command, and where the menu goes after it.
#include <cstdio>
#include <string>

#include "menu/commands.h"
#include "menu/menu.h"
#include "print/print.h"
#include "console/messages.h"

namespace {

void ReportBadItem(int item) {
  char number[12];
  std::snprintf(number, sizeof number, "%d", item);
  MessageCode = Message::BadMenuItem;
  ReportMessage(number);
  MenuLeave = 1;
}

void GoBack(int group) {
  const int parent = MenuGroups[group].parent;
  if (parent == 0) {
    MenuLeave = 1;
  } else {
    MenuCurrentGroup = static_cast<int16_t>(parent);
  }
}

}  // namespace

void RunMenuAction() {
  const int item = MenuCurrentItem;
  if (item < 1 || item > kMenuItemCount) {
    ReportBadItem(item);
    return;
  }
  const MenuItem& row = MenuItems[item];
  if (row.submenu >= 1 && row.submenu <= kMenuGroupCount) {
    MenuCurrentGroup = static_cast<int16_t>(row.submenu);
    return;
  }
  if (row.then == MenuThen::None || row.then == MenuThen::Open) {
    ReportBadItem(item);
    return;
  }
  if (row.run != nullptr) row.run();
  // Where a print command's job went stays in view over the menu it returns to.
  const std::string printed = TakePrintResultNote();
  if (!printed.empty()) SetMenuNote(printed.c_str());
  switch (row.then) {
    case MenuThen::Leave: MenuLeave = 1; break;
    case MenuThen::Back: GoBack(row.group); break;
    case MenuThen::BackRepaint:
      RepaintBehindMenu();
      GoBack(row.group);
      break;
    case MenuThen::StayRepaint: RepaintBehindMenu(); break;
    case MenuThen::Stay:
    case MenuThen::Open:
    case MenuThen::None: break;
  }
}
