// What each menu item does, and where the menu goes after it.
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "compute/framework.h"
#include "entry/carrycode.h"
#include "entry/detail.h"
#include "files/clientfile.h"
#include "menu/dirwindow.h"
#include "menu/colordialog.h"
#include "menu/commands.h"
#include "menu/menu.h"
#include "menu/select.h"
#include "menu/settings.h"
#include "menu/status.h"
#include "print/print.h"
#include "print/tabreport.h"
#include "screen/colors.h"
#include "startup/keyboard.h"
#include "startup/messages.h"
#include "startup/review_messages.h"

namespace {

constexpr int kBadMenuItem = 48;

enum class Then : uint8_t {
  None,         // no command: message 48
  Stay,         // the group stays current
  Leave,        // the loop ends
  Back,         // the parent group becomes current
  BackRepaint,  // the worksheet or detail window is redrawn, then back
  StayRepaint,  // redrawn, and the group stays current
};

struct MenuCommand {
  void (*run)();
  Then then;
};

void OpenColorDialog() {
  const ColorRange& range = ColorItemRanges[MenuCurrentItem - kFirstColorItem];
  ColorDialog(range.first, range.last, range.block);
}

void SetTabTable(const uint8_t* source) { std::memcpy(TabTable, source, kTabTableUsedBytes); }

// A tab entry; a page-2 tab of a one-page form is refused and the menu goes back
// to the Tab group.
void TabEntry(int index) {
  if (EnterTab(index) != 0) MenuCurrentGroup = static_cast<int16_t>(MenuGroups[MenuCurrentGroup].parent);
}

// Item by item; items that open a group have no entry here (their submenu field opens it).
constexpr MenuCommand kCommands[] = {
    {nullptr, Then::None},
    // 1: the bar
    {nullptr, Then::None},
    {nullptr, Then::Leave},               // Edit
    {SelectForm, Then::Stay},             // Schedule: leaves by itself
    {SelectMultiple, Then::Stay},         // Multiple: leaves by itself
    {nullptr, Then::None},
    {nullptr, Then::None},
    {nullptr, Then::None},
    {nullptr, Then::None},
    // 2: File
    {RetrieveClientFile, Then::Stay},  // leaves by itself once it has run
    {SaveClientFile, Then::Stay},      // leaves by itself once it has run
    {ListFiles, Then::Stay},
    {ChangeDirectory, Then::Stay},
    {SetClientName, Then::Stay},
    {DiskFree, Then::Stay},
    {DosShell, Then::Stay},
    {nullptr, Then::Leave},  // Quit
    // 3: Worksheet
    {StatusScreen, Then::Leave},
    {nullptr, Then::None},
    {nullptr, Then::None},
    {nullptr, Then::None},
    {nullptr, Then::None},
    {[] { Compute(2); }, Then::Leave},
    {SortDetailSchedule, Then::Leave},
    // 4: Color
    {OpenColorDialog, Then::StayRepaint},
    {OpenColorDialog, Then::StayRepaint},
    {OpenColorDialog, Then::StayRepaint},
    {OpenColorDialog, Then::StayRepaint},
    {OpenColorDialog, Then::StayRepaint},
    {OpenColorDialog, Then::StayRepaint},
    {OpenColorDialog, Then::StayRepaint},
    {nullptr, Then::None},
    // 5: Color > Reset
    {[] { LoadColorDefaults(true); }, Then::BackRepaint},
    {[] { LoadColorDefaults(false); }, Then::BackRepaint},
    // 6: Erase
    {nullptr, Then::None},
    {nullptr, Then::None},
    {nullptr, Then::None},
    {EraseCell, Then::Leave},
    // 7, 8, 9: the confirmations; "No" opens Erase again
    {nullptr, Then::None},
    {EraseReturn, Then::Leave},
    {nullptr, Then::None},
    {EraseForm, Then::Leave},
    {nullptr, Then::None},
    {EraseDetailSchedule, Then::Leave},
    // 10: Defaults
    {[] { SaveDefaultsFile(); }, Then::Back},
    {[] { LoadDefaultsFile(); }, Then::BackRepaint},
    {[] {
       RestoreDefaults();
       MenuAutoRun = 0;
     },
     Then::BackRepaint},
    // 11: Travel
    {[] { TravelMode = 0; }, Then::Back},
    {[] { TravelMode = 1; }, Then::Back},
    // 12: Compute
    {[] { ComputeAndReport(1); }, Then::Leave},
    {[] { Compute(0); }, Then::Leave},
    {[] {
       EnterCarryCode(nullptr);
       ClearWait();
     },
     Then::Leave},
    {nullptr, Then::None},
    {nullptr, Then::None},
    // 13: Compute > Switch
    {[] { ComputeKeyScope = 1; }, Then::Leave},
    {[] { ComputeKeyScope = 0; }, Then::Leave},
    // 14: Compute > Automatic
    {[] { AutoCompute = 0; }, Then::Leave},
    {[] { AutoCompute = 1; }, Then::Leave},
    // 15: Print
    {[] { PrintCommand(kPrintEntireReturn); }, Then::Stay},
    {[] { PrintCommand(kPrintCurrentForm); }, Then::Stay},
    {nullptr, Then::None},
    {PrintTestCommand, Then::Stay},
    {PrintLineFeedCommand, Then::Stay},
    {PrintFormFeedCommand, Then::Stay},
    {nullptr, Then::None},
    {PrintAlignCommand, Then::Stay},
    {nullptr, Then::Leave},  // Quit
    // 16: Print > Schedules
    {[] { PrintCommand(kPrintReturnSchedules); }, Then::Back},
    {[] { PrintCommand(kPrintFormSchedules); }, Then::Back},
    {[] {
       PrintCurrentScheduleCommand();
       ClearWait();
     },
     Then::Back},
    // 17: Print > Options
    {nullptr, Then::None},
    {nullptr, Then::None},
    {nullptr, Then::None},
    {nullptr, Then::None},
    {DelayPrompt, Then::Stay},
    {[] { SaveDefaultsFile(); }, Then::Stay},
    // 18: Options > Form
    {[] { PrintMode = 0; }, Then::Back},
    {[] {
       PrintMode = 1;
       PauseBetweenForms = 0;
     },
     Then::Back},
    {[] { PrintMode = 3; }, Then::Back},
    // 19: Options > Mode
    {[] { PrintDestination = 0; }, Then::Back},
    {[] { PrintDestination = 1; }, Then::Back},
    // 20: Options > Pause
    {[] { PauseBetweenForms = 0; }, Then::Back},
    {[] { PauseBetweenForms = 1; }, Then::Back},
    // 21: Options > Tab
    {nullptr, Then::None},
    {nullptr, Then::None},
    {[] { SetTabTable(DefaultTabTable); }, Then::Stay},
    {[] { SetTabTable(AlternateTabTable); }, Then::Stay},
    {nullptr, Then::None},
    {TabReport, Then::Stay},
    {nullptr, Then::None},
    // 22: Tab > 1st page
    {[] { TabEntry(0); }, Then::Stay},
    {[] { TabEntry(1); }, Then::Stay},
    {[] { TabEntry(2); }, Then::Stay},
    {[] { TabEntry(3); }, Then::Stay},
    {nullptr, Then::None},
    // 23: Tab > 2nd page
    {[] { TabEntry(4); }, Then::Stay},
    {[] { TabEntry(5); }, Then::Stay},
    {[] { TabEntry(6); }, Then::Stay},
    {[] { TabEntry(7); }, Then::Stay},
    {nullptr, Then::None},
    // 24: Tab > HP active
    {[] { HpActive = 0; }, Then::Back},
    {[] { HpActive = 1; }, Then::Back},
    // 25: opened by no item; its items do nothing
    {nullptr, Then::Stay},
    {nullptr, Then::Stay},
    // 26: Quit
    {nullptr, Then::Leave},
    {QuitSession, Then::Leave},
};
static_assert(std::size(kCommands) == kMenuItemCount + 1);

void ReportBadItem(int item) {
  char number[12];
  std::snprintf(number, sizeof number, "%d", item);
  MessageCode = kBadMenuItem;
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
  const int submenu = MenuItems[item].submenu;
  if (submenu >= 1 && submenu <= kMenuGroupCount) {
    MenuCurrentGroup = static_cast<int16_t>(submenu);
    return;
  }
  const MenuCommand& command = kCommands[item];
  if (command.then == Then::None) {
    ReportBadItem(item);
    return;
  }
  const int group = MenuGroupOfItem(item);
  if (command.run != nullptr) command.run();
  // Where a print command's job went stays in view over the menu it returns to.
  const std::string printed = TakePrintResultNote();
  if (!printed.empty()) SetMenuNote(printed.c_str());
  switch (command.then) {
    case Then::Leave: MenuLeave = 1; break;
    case Then::Back: GoBack(group); break;
    case Then::BackRepaint:
      RepaintBehindMenu();
      GoBack(group);
      break;
    case Then::StayRepaint: RepaintBehindMenu(); break;
    case Then::Stay:
    case Then::None: break;
  }
}
