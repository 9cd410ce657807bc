// The command tree: one row per item with its label, help line, help context, command and
// what follows it. The group ranges are computed from the rows.
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "compute/framework.h"
#include "entry/carrycode.h"
#include "entry/detail.h"
#include "files/clientfile.h"
#include "menu/clientcommands.h"
#include "menu/colordialog.h"
#include "menu/commands.h"
#include "menu/dirwindow.h"
#include "menu/menu.h"
#include "menu/printcommands.h"
#include "menu/select.h"
#include "menu/settings.h"
#include "menu/status.h"
#include "screen/colors.h"
#include "console/keyboard.h"
#include "menu/review_messages.h"
#include "menu/compute_command.h"

namespace {

// Reads the slot range from the row under MenuCurrentItem, so one function without parameters
// serves all the rows built by ColorDialogFor. MenuCurrentItem must still be the chosen row when
// this runs. On Color > Detail the row holds {14, 21, 1}, and the call becomes ColorDialog(14, 21,
// 1).
void OpenColorDialog() {
  const ColorRange& range = MenuItems[MenuCurrentItem].colors;
  ColorDialog(range.first, range.last, range.block);
}

// Copies only the first kTabTableUsedBytes bytes. The source must hold at least that many, and
// whatever TabTable has beyond them keeps its value.
void SetTabTable(const uint8_t* source) { std::memcpy(TabTable, source, kTabTableUsedBytes); }

// A tab entry; a page-2 tab of a one-page form is refused and the menu goes back
// to the Tab group.
void TabEntry(int index) {
  // EnterTab returns 0 when the user left the field with Enter, Esc or a new value, so the group
  // stays open for the next tab. Any other result moves MenuCurrentGroup to its parent here,
  // because the tab rows are Stay rows and would not change the group themselves. From either tab
  // page the parent is OptionsTab.
  if (EnterTab(index) != 0) MenuCurrentGroup = static_cast<int16_t>(MenuGroups[MenuCurrentGroup].parent);
}

// A row's command and what follows it.
struct Follows {
  // Null for a row that only opens a group, leaves or does nothing. It takes no arguments, so the
  // rows wrap a call that needs some in a lambda without captures, which converts to this pointer
  // type.
  void (*run)();
  MenuThen then;
  // The group to open when then is MenuThen::Open. The other builders put 0 here, which is no real
  // group.
  uint8_t submenu;
  // Filled in by ColorDialogFor alone; the other builders leave it empty.
  ColorRange colors;
};
// These builders are the only place where a command is paired with its MenuThen, so a row cannot
// name a submenu without Open. Open takes no command: a row that opens a group runs nothing first.
constexpr Follows Open(uint8_t group) { return {nullptr, MenuThen::Open, group, {}}; }
// Without an argument the row has no command, as in the two NoYes rows. Stay also suits commands
// that decide by themselves when the menu ends.
constexpr Follows Stay(void (*run)() = nullptr) { return {run, MenuThen::Stay, 0, {}}; }
constexpr Follows Leave(void (*run)() = nullptr) { return {run, MenuThen::Leave, 0, {}}; }
// Unlike Stay and Leave, the two Back forms have no default, so such a row must name a command.
constexpr Follows Back(void (*run)()) { return {run, MenuThen::Back, 0, {}}; }
constexpr Follows BackRepaint(void (*run)()) { return {run, MenuThen::BackRepaint, 0, {}}; }
// The colour dialog for slots first to last in column block, then a repaint; the group stays.
constexpr Follows ColorDialogFor(uint8_t first, uint8_t last, uint8_t block) {
  // The range travels in the row and not in the function, since run has no parameters;
  // OpenColorDialog fetches it again from MenuItems.
  return {OpenColorDialog, MenuThen::StayRepaint, 0, {first, last, block}};
}

// Spreads the Follows value over the flat MenuItem. The two rarely used values, hot and
// unsavedHelp, come last with defaults, so an ordinary row can end after its Follows.
constexpr MenuItem Row(uint8_t group, const char* label, const char* help, uint16_t context,
                       Follows follows, uint8_t hot = 0, const char* unsavedHelp = nullptr) {
  // The values are positional and must stay in the field order of MenuItem, which differs from the
  // parameter order: hot comes after submenu, and the colours come between hot and unsavedHelp.
  return {group,          label, help, context, follows.run, follows.then, follows.submenu, hot,
          follows.colors, unsavedHelp};
}

}  // namespace

// A row's index is its item number. Row 0 is a filler that keeps numbering from 1, so 0 can stand
// for no item. A row inserted in the middle shifts the number of each later item, and
// kMenuItemCount has to grow with it. A constexpr variable would be local to this file by default;
// extern gives it external linkage so that other files can use the table.
extern constexpr MenuItem MenuItems[] = {
    {0, "", nullptr, 0, nullptr, MenuThen::None, 0, 0, {}, nullptr},
    // 1: the bar
    Row(Menu::Bar, "File", nullptr, 11, Open(Menu::File)),
    Row(Menu::Bar, "Edit", "Edit this data file", 6, Leave()),
    Row(Menu::Bar, "Schedule", "Select a form or schedule to edit.", 12, Stay(SelectForm)),  // leaves by itself
    Row(Menu::Bar, "Multiple", "Select a multiple of the current form", 13, Stay(SelectMultiple)),  // leaves by itself
    Row(Menu::Bar, "Worksheet", nullptr, 14, Open(Menu::Worksheet)),
    Row(Menu::Bar, "Compute", nullptr, 17, Open(Menu::Compute)),
    Row(Menu::Bar, "Print", nullptr, 18, Open(Menu::Print)),
    Row(Menu::Bar, "Quit", "End this session.  Have you saved your tax file ?", 0, Open(Menu::Quit)),
    // 2: File; Retrieve and Save leave by themselves once they have run
    Row(Menu::File, "Retrieve", "Load a tax file.", 11, Stay(RetrieveClientFile)),
    Row(Menu::File, "Save", "Save this tax file.", 11, Stay(SaveClientFile)),
    Row(Menu::File, "List", "List files on disk.", 11, Stay(ListFiles)),
    Row(Menu::File, "Directory", "Change the current directory.", 11, Stay(ChangeDirectory)),
    Row(Menu::File, "Name", "Assign a taxpayer name to this worksheet.", 11, Stay(SetClientName)),
    Row(Menu::File, "Memory", "Get disk free space", 11, Stay(DiskFree)),
    Row(Menu::File, "Operating", "Go to the operating system to perform DOS commands", 11, Stay(DosShell)),
    Row(Menu::File, "Quit", "Return to Edit mode", 11, Leave()),
    // 3: Worksheet
    Row(Menu::Worksheet, "Status", "Display memory useage and current settings.", 14, Leave(StatusScreen)),
    Row(Menu::Worksheet, "Color", nullptr, 15, Open(Menu::Color)),
    Row(Menu::Worksheet, "Erase", nullptr, 14, Open(Menu::Erase)),
    Row(Menu::Worksheet, "Defaults", nullptr, 16, Open(Menu::Defaults)),
    Row(Menu::Worksheet, "Travel", "Select F7 and F8 manner of form travel", 14, Open(Menu::Travel)),
    Row(Menu::Worksheet, "View", "Tax summary window - accurate to last full computation", 14,
        Leave([] { Compute(2); })),
    Row(Menu::Worksheet, "Sort", "Sort the current detail schedule", 14, Leave(SortDetailSchedule), 1),
    // 4: Color
    Row(Menu::Color, "Worksheet", "Select colors for the main worksheet", 15, ColorDialogFor(0, 9, 0)),
    Row(Menu::Color, "Detail", "Select colors for the detail schedules", 15, ColorDialogFor(14, 21, 1)),
    Row(Menu::Color, "Headings", "Select colors for headings", 15, ColorDialogFor(27, 33, 2)),
    Row(Menu::Color, "Menu", "Select menu colors", 15, ColorDialogFor(37, 41, 3)),
    Row(Menu::Color, "Files", "Select colors for file listings", 15, ColorDialogFor(45, 52, 4)),
    Row(Menu::Color, "Color", "Select colors for color selection charts", 15, ColorDialogFor(56, 60, 5)),
    Row(Menu::Color, "Other", "Other color selections", 15, ColorDialogFor(64, 78, 6)),
    Row(Menu::Color, "Reset", "Reset colors to program defaults", 15, Open(Menu::ColorReset)),
    // 5: Color > Reset
    Row(Menu::ColorReset, "Color", "Reset color graphic defaults", 15, BackRepaint([] { LoadColorDefaults(true); })),
    Row(Menu::ColorReset, "Mono", "Reset monographic defaults", 15, BackRepaint([] { LoadColorDefaults(false); })),
    // 6: Erase
    Row(Menu::Erase, "Return", "Erase the entire tax return", 14, Open(Menu::EraseReturn)),
    Row(Menu::Erase, "Form", "Erase this form only", 14, Open(Menu::EraseForm)),
    Row(Menu::Erase, "Schedule", "Erase the current detail schedule", 14, Open(Menu::EraseSchedule)),
    Row(Menu::Erase, "Cell", "Erase the cell under the cursor", 14, Leave(EraseCell)),
    // 7, 8, 9: the confirmations; "No" opens Erase again
    Row(Menu::EraseReturn, "No", "Do not erase this taxpayer worksheet.", 0, Open(Menu::Erase)),
    Row(Menu::EraseReturn, "Yes", "Erase this taxpayer worksheet. Have you saved the file ?", 0, Leave(EraseReturn)),
    Row(Menu::EraseForm, "No", "Do not erase this form", 0, Open(Menu::Erase)),
    Row(Menu::EraseForm, "Yes", "Erase this taxpayer form", 0, Leave(EraseForm)),
    Row(Menu::EraseSchedule, "No", "Do not erase this schedule", 0, Open(Menu::Erase)),
    Row(Menu::EraseSchedule, "Yes", "Erase this detail schedule only", 0, Leave(EraseDetailSchedule)),
    // 10: Defaults
    Row(Menu::Defaults, "Update", "Save default settings which will auto-load on program start", 16,
        Back([] { SaveDefaultsFile(); })),
    Row(Menu::Defaults, "Load", "Reload previously saved default settings", 16, BackRepaint([] { LoadDefaultsFile(); })),
    Row(Menu::Defaults, "Restore", "Restore default settings to program settings", 16, BackRepaint([] {
          // Needs more than one statement, hence the lambda. MenuAutoRun is cleared after
          // RestoreDefaults, so it ends as 0 whatever that call does with it.
          RestoreDefaults();
          MenuAutoRun = 0;
        })),
    // 11: Travel
    Row(Menu::Travel, "Data", "Set the F7 and F8 keys to skip over forms without data", 0, Back([] { TravelMode = 0; })),
    Row(Menu::Travel, "Form", "Set the F7 and F8 keys to go to the next form", 0, Back([] { TravelMode = 1; })),
    // 12: Compute
    Row(Menu::Compute, "Return", "Compute entire return", 17, Leave([] { ComputeAndReport(1); })),
    Row(Menu::Compute, "Form", "Compute this form", 17, Leave([] { Compute(0); })),
    Row(Menu::Compute, "Carry", "Point to carry position", 23, Leave([] {
          // The null argument is why this is a lambda and not the function itself. ClearWait
          // follows once EnterCarryCode has returned, however the entry ended.
          EnterCarryCode(nullptr);
          ClearWait();
        })),
    Row(Menu::Compute, "Switch", nullptr, 17, Open(Menu::ComputeSwitch)),
    Row(Menu::Compute, "Automatic", "Compute after each data entry", 17, Open(Menu::ComputeAutomatic)),
    // 13: Compute > Switch
    Row(Menu::ComputeSwitch, "Return", "Function key will compute entire return", 17, Leave([] { ComputeKeyScope = 1; })),
    Row(Menu::ComputeSwitch, "Form", "Function key will compute form only", 17, Leave([] { ComputeKeyScope = 0; })),
    // 14: Compute > Automatic
    Row(Menu::ComputeAutomatic, "No", "Compute only when F9 key is pressed", 17, Leave([] { AutoCompute = 0; })),
    Row(Menu::ComputeAutomatic, "Yes", "Compute after each data entry", 17, Leave([] { AutoCompute = 1; })),
    // 15: Print
    Row(Menu::Print, "Return", "Print entire tax return.", 19, Stay([] { PrintCommand(kPrintEntireReturn); })),
    Row(Menu::Print, "Form", "Print the current tax form.", 18, Stay([] { PrintCommand(kPrintCurrentForm); })),
    Row(Menu::Print, "Schedules", nullptr, 20, Open(Menu::PrintSchedules)),
    Row(Menu::Print, "Test", "Print underline character to test first line position.", 18, Stay(PrintTestCommand)),
    Row(Menu::Print, "Line", "Advance paper one line", 18, Stay(PrintLineFeedCommand)),
    Row(Menu::Print, "Page", "Advance the page to the start of the next page", 18, Stay(PrintFormFeedCommand)),
    Row(Menu::Print, "Options", nullptr, 21, Open(Menu::PrintOptions)),
    Row(Menu::Print, "Align", "Reset the top of page counter", 18, Stay(PrintAlignCommand)),
    Row(Menu::Print, "Quit", "Return to Edit mode", 18, Leave()),
    // 16: Print > Schedules
    Row(Menu::PrintSchedules, "Entire", "Print all supporting schedules for this return", 20,
        Back([] { PrintCommand(kPrintReturnSchedules); })),
    Row(Menu::PrintSchedules, "Form", "Print all supporting schedules for this form", 20,
        Back([] { PrintCommand(kPrintFormSchedules); })),
    Row(Menu::PrintSchedules, "Current", "Print the current supporting schedule only", 20, Back([] {
          // PrintCommand ends with its own ClearWait, but PrintCurrentScheduleCommand does not, so
          // this row adds it after the call.
          PrintCurrentScheduleCommand();
          ClearWait();
        })),
    // 17: Print > Options
    Row(Menu::PrintOptions, "Form", nullptr, 21, Open(Menu::OptionsForm)),
    Row(Menu::PrintOptions, "Mode", nullptr, 21, Open(Menu::OptionsMode)),
    Row(Menu::PrintOptions, "Pause", "Optional pause between print pages", 21, Open(Menu::OptionsPause)),
    Row(Menu::PrintOptions, "Tab", nullptr, 22, Open(Menu::OptionsTab)),
    Row(Menu::PrintOptions, "Delay", "Slow down print to screen (0 .. 99)", 21, Stay(DelayPrompt)),
    Row(Menu::PrintOptions, "Update", "Save default settings which will auto-load on program start", 21,
        Stay([] { SaveDefaultsFile(); })),
    // 18: Options > Form
    Row(Menu::OptionsForm, "Fill_in_IRS", "Fill in the blanks on the standard IRS form", 21, Back([] { PrintMode = 0; })),
    Row(Menu::OptionsForm, "Overlay", "Overlay printing mode", 21, Back([] {
          // Choosing Overlay also turns the pause between forms off. The other two print modes
          // leave that setting alone, and Options > Pause > Yes can turn it on again afterwards.
          PrintMode = 1;
          PauseBetweenForms = 0;
        })),
    Row(Menu::OptionsForm, "Simulated", "Print simulated IRS form as seen on screen", 21, Back([] { PrintMode = 3; })),
    // 19: Options > Mode
    Row(Menu::OptionsMode, "Screen", "Print to the screen instead of the printer", 21, Back([] { PrintDestination = 0; })),
    Row(Menu::OptionsMode, "Printer", "Print to the printer", 21, Back([] { PrintDestination = 1; })),
    // 20: Options > Pause
    Row(Menu::OptionsPause, "No", "Do not pause between forms when printing", 21, Back([] { PauseBetweenForms = 0; })),
    Row(Menu::OptionsPause, "Yes", "Pause between forms when printing", 21, Back([] { PauseBetweenForms = 1; })),
    // 21: Options > Tab
    Row(Menu::OptionsTab, "1st page", nullptr, 22, Open(Menu::TabPage1)),
    Row(Menu::OptionsTab, "2nd page", nullptr, 22, Open(Menu::TabPage2)),
    Row(Menu::OptionsTab, "Reset", "Reset default tab settings", 22, Stay([] { SetTabTable(DefaultTabTable); })),
    Row(Menu::OptionsTab, "Alternate", "Reset alternate tab settings", 22, Stay([] { SetTabTable(AlternateTabTable); })),
    Row(Menu::OptionsTab, "HP active", "Use Hewlet Packard LaserJet II incremental margins", 22, Open(Menu::TabHpActive)),
    Row(Menu::OptionsTab, "Print", "Print current tab settings", 22, Stay(TabReport)),
    Row(Menu::OptionsTab, "Quit", "Return to main print menu", 22, Open(Menu::Print)),
    // 22: Tab > 1st page
    Row(Menu::TabPage1, "1st Horiz.", "Enter main horizontal tab width (0 to 20)", 22, Stay([] { TabEntry(0); })),
    Row(Menu::TabPage1, "2nd Horiz.", "Enter horizontal partial space tab for Laser overlay mode (0 to 30)", 22,
        Stay([] { TabEntry(1); })),
    Row(Menu::TabPage1, "3rd Vert.", "Enter vertical line tab for overlay mode (0 to 20)", 22, Stay([] { TabEntry(2); })),
    Row(Menu::TabPage1, "4th Vert.", "Enter vertical partial line tab for Laser overlay mode (0 to 50)", 22,
        Stay([] { TabEntry(3); })),
    Row(Menu::TabPage1, "Quit", "Return to main print menu", 22, Open(Menu::Print)),
    // 23: Tab > 2nd page
    Row(Menu::TabPage2, "1st Horiz.", "Enter main horizontal tab width (0 to 20)", 22, Stay([] { TabEntry(4); })),
    Row(Menu::TabPage2, "2nd Horiz.", "Enter horizontal partial space tab for Laser overlay mode (0 to 30)", 22,
        Stay([] { TabEntry(5); })),
    Row(Menu::TabPage2, "3rd Vert.", "Enter vertical line tab for overlay mode (0 to 20)", 22, Stay([] { TabEntry(6); })),
    Row(Menu::TabPage2, "4th Vert.", "Enter vertical partial line tab for Laser overlay mode (0 to 50)", 22,
        Stay([] { TabEntry(7); })),
    Row(Menu::TabPage2, "Quit", "Return to main print menu", 22, Open(Menu::Print)),
    // 24: Tab > HP active
    Row(Menu::TabHpActive, "No", "Hewlet Packard LaserJet II is not in use - Overlay tabbing", 22, Back([] { HpActive = 0; })),
    Row(Menu::TabHpActive, "Yes", "Hewlet Packard LaserJet II in use -  Overlay tabbing", 22, Back([] { HpActive = 1; })),
    // 25: opened by no item; its items do nothing
    Row(Menu::NoYes, "No", nullptr, 0, Stay()),
    Row(Menu::NoYes, "Yes", nullptr, 0, Stay()),
    // 26: Quit
    Row(Menu::Quit, "No", "Do not quit - return to edit mode", 0, Leave()),
    Row(Menu::Quit, "Yes", "Quit this tax session - Have you saved your tax file?", 0, Leave(QuitSession), 0,
        "Quit - changes since the last save are lost"),
};
// The extra 1 is the filler row 0. The loops below run from 1 to kMenuItemCount, so a row added
// without raising the count would be left out of its group; this stops the build instead.
static_assert(std::size(MenuItems) == kMenuItemCount + 1);

namespace {

// The group Esc returns to from each group (none: Esc leaves the menu).
struct GroupParent {
  // Index into MenuGroups, from 1 up.
  uint8_t group;
  // The group one level up, or 0 for none, which only the bar has.
  uint8_t parent;
};
// The parent cannot be derived from the Open rows, because several rows may open the same group.
// Print is opened from the bar and also by the Quit rows of the Tab groups, and Erase by the three
// "No" rows. Esc in Tab > 1st page goes to the Tab group, while Quit there opens Print.
constexpr GroupParent kParents[] = {
    {Menu::Bar, 0},
    {Menu::File, Menu::Bar},
    {Menu::Worksheet, Menu::Bar},
    {Menu::Color, Menu::Worksheet},
    {Menu::ColorReset, Menu::Color},
    {Menu::Erase, Menu::Worksheet},
    {Menu::EraseReturn, Menu::Erase},
    {Menu::EraseForm, Menu::Erase},
    {Menu::EraseSchedule, Menu::Erase},
    {Menu::Defaults, Menu::Worksheet},
    {Menu::Travel, Menu::Worksheet},
    {Menu::Compute, Menu::Bar},
    {Menu::ComputeSwitch, Menu::Compute},
    {Menu::ComputeAutomatic, Menu::Compute},
    {Menu::Print, Menu::Bar},
    {Menu::PrintSchedules, Menu::Print},
    {Menu::PrintOptions, Menu::Print},
    {Menu::OptionsForm, Menu::PrintOptions},
    {Menu::OptionsMode, Menu::PrintOptions},
    {Menu::OptionsPause, Menu::PrintOptions},
    {Menu::OptionsTab, Menu::PrintOptions},
    {Menu::TabPage1, Menu::OptionsTab},
    {Menu::TabPage2, Menu::OptionsTab},
    {Menu::TabHpActive, Menu::OptionsTab},
    {Menu::NoYes, Menu::Print},
    {Menu::Quit, Menu::Bar},
};
// Checks the number of entries only. Each group must be listed once, since a second entry for it
// would replace the parent set by the first.
static_assert(std::size(kParents) == kMenuGroupCount);

// Each group spans its rows: from the first row that names it to the last.
constexpr std::array<MenuGroup, kMenuGroupCount + 1> ComputeGroups() {
  // The zeroed start matters: first == 0 is the mark for a group that has no row yet. Entry 0 is
  // kept so that group numbers can be used as indexes directly.
  std::array<MenuGroup, kMenuGroupCount + 1> groups{};
  // Starts at 1 to pass over the filler row, which names group 0.
  for (int item = 1; item <= kMenuItemCount; ++item) {
    MenuGroup& g = groups[MenuItems[item].group];
    // Only the first row of a group gets here, and it also becomes the item the group starts on.
    // The bar has eight rows, so File begins at item 9: first and current become 9 there and stay
    // so for the rest of its rows.
    if (g.first == 0) g.first = g.current = static_cast<uint16_t>(item);
    // Overwritten by each later row of the group, so the last one wins. For File, with items 9 to
    // 16, it ends as 16.
    g.last = static_cast<uint16_t>(item);
  }
  // Parents come from the separate table, so this step does not depend on the order of the rows.
  for (const GroupParent& p : kParents) groups[p.group].parent = p.parent;
  return groups;
}

// Every row is in a group, and a group's rows follow one another.
constexpr bool RowsOfEachGroupAreContiguous() {
  // Looks back only where the group number changes from one row to the next. If the group then
  // turns up among the earlier rows, its rows are split. For groups 1, 1, 2, 1 the fourth row
  // differs from the third, and row 1 already has group 1, so the result is false.
  for (int item = 1; item <= kMenuItemCount; ++item) {
    const int group = MenuItems[item].group;
    // Also keeps the index used in ComputeGroups inside its array, and keeps real rows out of
    // group 0.
    if (group < 1 || group > kMenuGroupCount) return false;
    // Item 1 has no real row before it, so it is exempt.
    if (item > 1 && MenuItems[item - 1].group != group) {
      for (int before = 1; before < item; ++before)
        if (MenuItems[before].group == group) return false;
    }
  }
  return true;
}
// ComputeGroups keeps just a first and a last item. If another group's row stood between them, it
// would fall inside the range and count as part of the wrong group.
static_assert(RowsOfEachGroupAreContiguous(), "a menu group's rows must follow one another");

// Being constexpr, the ranges are worked out while compiling. This is the untouched starting copy;
// the working copy is MenuGroups.
constexpr std::array<MenuGroup, kMenuGroupCount + 1> kGroupsAtStart = ComputeGroups();

}  // namespace

// Writable, unlike the tables above, because each group carries its current item. It is all zero
// until the constructor below has run, so start-up code of other files should not count on it.
MenuGroup MenuGroups[kMenuGroupCount + 1];

namespace {
// The groups hold their first items from program start on.
struct GroupsAtStart {
  // Both sides have kMenuGroupCount + 1 elements of the same type, so the copy covers the whole
  // array, entry 0 included. MenuGroup must stay a plain type that can be copied byte by byte.
  GroupsAtStart() { std::memcpy(MenuGroups, kGroupsAtStart.data(), sizeof MenuGroups); }
} g_groupsAtStart;
}  // namespace

// An index into MenuGroups; 1 is the bar. TabEntry changes it directly when a tab is refused.
int16_t MenuCurrentGroup = 1;
// An index into MenuItems; 1 is File, the first item of the bar. OpenColorDialog depends on it.
int16_t MenuCurrentItem = 1;
int16_t MenuLeave = 0;
// Defaults > Restore clears this as well.
int16_t MenuAutoRun = 0;

// Takes any number: 0, a negative one or one past the last item gives 0, which is no group.
int MenuGroupOfItem(int item) { return item >= 1 && item <= kMenuItemCount ? MenuItems[item].group : 0; }

bool OpensColorDialog(int item) {
  // Goes by the command and not by the group, so Color > Reset gives false although it stands in
  // the same group as the dialog rows. The range check comes first and keeps the index inside the
  // table.
  return item >= 1 && item <= kMenuItemCount && MenuItems[item].run == OpenColorDialog;
}

// Puts back the same state as at program start. Copying the groups also returns each one to its
// first item, so no earlier choice is remembered.
void ResetMenuState() {
  std::memcpy(MenuGroups, kGroupsAtStart.data(), sizeof MenuGroups);
  MenuCurrentGroup = 1;
  MenuCurrentItem = 1;
  MenuLeave = 0;
  MenuAutoRun = 0;
}
