// The command tree: every item with its label, help line, submenu, hot letter and help context.
#include "menu/menu.h"

#include <cstring>

const MenuItem MenuItems[] = {
    {"", nullptr, 0, 0, 0},
    // 1: the bar
    {"File", nullptr, 2, 0, 11},
    {"Edit", "Edit this data file", 0, 0, 6},
    {"Schedule", "Select a form or schedule to edit.", 0, 0, 12},
    {"Multiple", "Select a multiple of the current form", 0, 0, 13},
    {"Worksheet", nullptr, 3, 0, 14},
    {"Compute", nullptr, 12, 0, 17},
    {"Print", nullptr, 15, 0, 18},
    {"Quit", "End this session.  Have you saved your tax file ?", 26, 0, 0},
    // 2: File
    {"Retrieve", "Load a tax file.", 0, 0, 11},
    {"Save", "Save this tax file.", 0, 0, 11},
    {"List", "List files on disk.", 0, 0, 11},
    {"Directory", "Change the current directory.", 0, 0, 11},
    {"Name", "Assign a taxpayer name to this worksheet.", 0, 0, 11},
    {"Memory", "Get disk free space", 0, 0, 11},
    {"Operating", "Go to the operating system to perform DOS commands", 0, 0, 11},
    {"Quit", "Return to Edit mode", 0, 0, 11},
    // 3: Worksheet
    {"Status", "Display memory useage and current settings.", 0, 0, 14},
    {"Color", nullptr, 4, 0, 15},
    {"Erase", nullptr, 6, 0, 14},
    {"Defaults", nullptr, 10, 0, 16},
    {"Travel", "Select F7 and F8 manner of form travel", 11, 0, 14},
    {"View", "Tax summary window - accurate to last full computation", 0, 0, 14},
    {"Sort", "Sort the current detail schedule", 0, 1, 14},
    // 4: Color
    {"Worksheet", "Select colors for the main worksheet", 0, 0, 15},
    {"Detail", "Select colors for the detail schedules", 0, 0, 15},
    {"Headings", "Select colors for headings", 0, 0, 15},
    {"Menu", "Select menu colors", 0, 0, 15},
    {"Files", "Select colors for file listings", 0, 0, 15},
    {"Color", "Select colors for color selection charts", 0, 0, 15},
    {"Other", "Other color selections", 0, 0, 15},
    {"Reset", "Reset colors to program defaults", 5, 0, 15},
    // 5: Color > Reset
    {"Color", "Reset color graphic defaults", 0, 0, 15},
    {"Mono", "Reset monographic defaults", 0, 0, 15},
    // 6: Erase
    {"Return", "Erase the entire tax return", 7, 0, 14},
    {"Form", "Erase this form only", 8, 0, 14},
    {"Schedule", "Erase the current detail schedule", 9, 0, 14},
    {"Cell", "Erase the cell under the cursor", 0, 0, 14},
    // 7, 8, 9: the confirmations
    {"No", "Do not erase this taxpayer worksheet.", 6, 0, 0},
    {"Yes", "Erase this taxpayer worksheet. Have you saved the file ?", 0, 0, 0},
    {"No", "Do not erase this form", 6, 0, 0},
    {"Yes", "Erase this taxpayer form", 0, 0, 0},
    {"No", "Do not erase this schedule", 6, 0, 0},
    {"Yes", "Erase this detail schedule only", 0, 0, 0},
    // 10: Defaults
    {"Update", "Save default settings which will auto-load on program start", 0, 0, 16},
    {"Load", "Reload previously saved default settings", 0, 0, 16},
    {"Restore", "Restore default settings to program settings", 0, 0, 16},
    // 11: Travel
    {"Data", "Set the F7 and F8 keys to skip over forms without data", 0, 0, 0},
    {"Form", "Set the F7 and F8 keys to go to the next form", 0, 0, 0},
    // 12: Compute
    {"Return", "Compute entire return", 0, 0, 17},
    {"Form", "Compute this form", 0, 0, 17},
    {"Carry", "Point to carry position", 0, 0, 23},
    {"Switch", nullptr, 13, 0, 17},
    {"Automatic", "Compute after each data entry", 14, 0, 17},
    // 13: Compute > Switch
    {"Return", "Function key will compute entire return", 0, 0, 17},
    {"Form", "Function key will compute form only", 0, 0, 17},
    // 14: Compute > Automatic
    {"No", "Compute only when F9 key is pressed", 0, 0, 17},
    {"Yes", "Compute after each data entry", 0, 0, 17},
    // 15: Print
    {"Return", "Print entire tax return.", 0, 0, 19},
    {"Form", "Print the current tax form.", 0, 0, 18},
    {"Schedules", nullptr, 16, 0, 20},
    {"Test", "Print underline character to test first line position.", 0, 0, 18},
    {"Line", "Advance paper one line", 0, 0, 18},
    {"Page", "Advance the page to the start of the next page", 0, 0, 18},
    {"Options", nullptr, 17, 0, 21},
    {"Align", "Reset the top of page counter", 0, 0, 18},
    {"Quit", "Return to Edit mode", 0, 0, 18},
    // 16: Print > Schedules
    {"Entire", "Print all supporting schedules for this return", 0, 0, 20},
    {"Form", "Print all supporting schedules for this form", 0, 0, 20},
    {"Current", "Print the current supporting schedule only", 0, 0, 20},
    // 17: Print > Options
    {"Form", nullptr, 18, 0, 21},
    {"Mode", nullptr, 19, 0, 21},
    {"Pause", "Optional pause between print pages", 20, 0, 21},
    {"Tab", nullptr, 21, 0, 22},
    {"Delay", "Slow down print to screen (0 .. 99)", 0, 0, 21},
    {"Update", "Save default settings which will auto-load on program start", 0, 0, 21},
    // 18: Options > Form
    {"Fill_in_IRS", "Fill in the blanks on the standard IRS form", 0, 0, 21},
    {"Overlay", "Overlay printing mode", 0, 0, 21},
    {"Simulated", "Print simulated IRS form as seen on screen", 0, 0, 21},
    // 19: Options > Mode
    {"Screen", "Print to the screen instead of the printer", 0, 0, 21},
    {"Printer", "Print to the printer", 0, 0, 21},
    // 20: Options > Pause
    {"No", "Do not pause between forms when printing", 0, 0, 21},
    {"Yes", "Pause between forms when printing", 0, 0, 21},
    // 21: Options > Tab
    {"1st page", nullptr, 22, 0, 22},
    {"2nd page", nullptr, 23, 0, 22},
    {"Reset", "Reset default tab settings", 0, 0, 22},
    {"Alternate", "Reset alternate tab settings", 0, 0, 22},
    {"HP active", "Use Hewlet Packard LaserJet II incremental margins", 24, 0, 22},
    {"Print", "Print current tab settings", 0, 0, 22},
    {"Quit", "Return to main print menu", 15, 0, 22},
    // 22: Tab > 1st page
    {"1st Horiz.", "Enter main horizontal tab width (0 to 20)", 0, 0, 22},
    {"2nd Horiz.", "Enter horizontal partial space tab for Laser overlay mode (0 to 30)", 0, 0, 22},
    {"3rd Vert.", "Enter vertical line tab for overlay mode (0 to 20)", 0, 0, 22},
    {"4th Vert.", "Enter vertical partial line tab for Laser overlay mode (0 to 50)", 0, 0, 22},
    {"Quit", "Return to main print menu", 15, 0, 22},
    // 23: Tab > 2nd page
    {"1st Horiz.", "Enter main horizontal tab width (0 to 20)", 0, 0, 22},
    {"2nd Horiz.", "Enter horizontal partial space tab for Laser overlay mode (0 to 30)", 0, 0, 22},
    {"3rd Vert.", "Enter vertical line tab for overlay mode (0 to 20)", 0, 0, 22},
    {"4th Vert.", "Enter vertical partial line tab for Laser overlay mode (0 to 50)", 0, 0, 22},
    {"Quit", "Return to main print menu", 15, 0, 22},
    // 24: Tab > HP active
    {"No", "Hewlet Packard LaserJet II is not in use - Overlay tabbing", 0, 0, 22},
    {"Yes", "Hewlet Packard LaserJet II in use -  Overlay tabbing", 0, 0, 22},
    // 25: opened by no item
    {"No", nullptr, 0, 0, 0},
    {"Yes", nullptr, 0, 0, 0},
    // 26: Quit
    {"No", "Do not quit - return to edit mode", 0, 0, 0},
    {"Yes", "Quit this tax session - Have you saved your tax file?", 0, 0, 0},
};

namespace {
// first, last, current (the first item), parent
constexpr MenuGroup kGroupsAtStart[kMenuGroupCount + 1] = {
    {0, 0, 0, 0},          {1, 8, 1, 0},          {9, 16, 9, 1},        {17, 23, 17, 1},
    {24, 31, 24, 3},       {32, 33, 32, 4},       {34, 37, 34, 3},      {38, 39, 38, 6},
    {40, 41, 40, 6},       {42, 43, 42, 6},       {44, 46, 44, 3},      {47, 48, 47, 3},
    {49, 53, 49, 1},       {54, 55, 54, 12},      {56, 57, 56, 12},     {58, 66, 58, 1},
    {67, 69, 67, 15},      {70, 75, 70, 15},      {76, 78, 76, 17},     {79, 80, 79, 17},
    {81, 82, 81, 17},      {83, 89, 83, 17},      {90, 94, 90, 21},     {95, 99, 95, 21},
    {100, 101, 100, 21},   {102, 103, 102, 15},   {104, 105, 104, 1},
};
}  // namespace

MenuGroup MenuGroups[kMenuGroupCount + 1];

namespace {
// The groups hold their first items from program start on.
struct GroupsAtStart {
  GroupsAtStart() { std::memcpy(MenuGroups, kGroupsAtStart, sizeof MenuGroups); }
} g_groupsAtStart;
}  // namespace

const ColorRange ColorItemRanges[kLastColorItem - kFirstColorItem + 1] = {
    {0, 9, 0}, {14, 21, 1}, {27, 33, 2}, {37, 41, 3}, {45, 52, 4}, {56, 60, 5}, {64, 78, 6},
};

int16_t MenuCurrentGroup = 1;
int16_t MenuCurrentItem = 1;
int16_t MenuLeave = 0;
int16_t MenuAutoRun = 0;

int MenuGroupOfItem(int item) {
  for (int g = 1; g <= kMenuGroupCount; ++g) {
    if (item >= kGroupsAtStart[g].first && item <= kGroupsAtStart[g].last) return g;
  }
  return 0;
}

void ResetMenuState() {
  std::memcpy(MenuGroups, kGroupsAtStart, sizeof MenuGroups);
  MenuCurrentGroup = 1;
  MenuCurrentItem = 1;
  MenuLeave = 0;
  MenuAutoRun = 0;
}
