// The slash menu: the command tree, its bar on rows 1 and 2, and its key loop.
#pragma once
#include <cstdint>

constexpr int kMenuItemCount = 105;
constexpr int kMenuGroupCount = 26;

// The groups of the command tree by number (the index into MenuGroups).
namespace Menu {
constexpr uint8_t Bar = 1, File = 2, Worksheet = 3, Color = 4, ColorReset = 5, Erase = 6,
                  EraseReturn = 7, EraseForm = 8, EraseSchedule = 9, Defaults = 10, Travel = 11,
                  Compute = 12, ComputeSwitch = 13, ComputeAutomatic = 14, Print = 15,
                  PrintSchedules = 16, PrintOptions = 17, OptionsForm = 18, OptionsMode = 19,
                  OptionsPause = 20, OptionsTab = 21, TabPage1 = 22, TabPage2 = 23,
                  TabHpActive = 24, NoYes = 25, Quit = 26;
}  // namespace Menu

// What the menu does once an item's command has run.
enum class MenuThen : uint8_t {
  None,         // no command: message 48
  Open,         // no command: the submenu becomes current
  Stay,         // the group stays current
  Leave,        // the loop ends
  Back,         // the parent group becomes current
  BackRepaint,  // the worksheet or detail window is redrawn, then back
  StayRepaint,  // redrawn, and the group stays current
};

// The slots a Color item's dialog edits, and the column block it is drawn in.
struct ColorRange {
  uint8_t first;
  uint8_t last;
  uint8_t block;
};

struct MenuItem {
  uint8_t group;         // the group that shows the item
  const char* label;
  const char* help;      // null: row 2 shows the labels of the submenu
  uint16_t helpContext;  // help page for F1 while the item is current
  void (*run)();         // the command; null for none
  MenuThen then;         // what follows the command
  uint8_t submenu;       // group opened by Enter or the hot letter; 0 runs a command
  uint8_t hot;           // index of the hot letter in the label
  ColorRange colors;     // Color items: what their dialog edits
  const char* unsavedHelp;  // shown for help while the return has changes no save holds
};

struct MenuGroup {
  uint16_t first;
  uint16_t last;
  uint16_t current;  // kept while the program runs
  uint16_t parent;   // 0: Esc leaves the menu
};

// Items 1 to 105 and groups 1 to 26; entry 0 of each holds nothing. The items are one
// table in tree order; each group's first and last item come from it.
extern const MenuItem MenuItems[kMenuItemCount + 1];
extern MenuGroup MenuGroups[kMenuGroupCount + 1];
// The groups as the program starts (current = first).
extern const MenuGroup MenuGroupsAtStart[kMenuGroupCount + 1];

// Menu state.
extern int16_t MenuCurrentGroup;
extern int16_t MenuCurrentItem;
extern int16_t MenuLeave;    // leave the loop after the current command
extern int16_t MenuAutoRun;  // run the current item on the next pass without reading a key

// Slash menu on the worksheet or in the detail window; returns when MenuLeave is set.
void MenuLoop();
// Runs the command of MenuCurrentItem and applies what follows it.
void RunMenuAction();
// Rows 1 and 2 for the current group and item.
void DrawMenuBar();
// Shown on row 2 in place of the help line at the next drawing of the menu bar.
void SetMenuNote(const char* text);
// A No/Yes choice drawn as the menu draws a group: the two words on row 1, the help
// line of the current one on row 2. Left, Right, Home and End move; N or Y, or Enter
// on the current word, choose; Esc is No. It starts on No. True for Yes.
bool AskNoYes(const char* noHelp, const char* yesHelp);
// Column of an item of the current group on row 1.
int MenuItemColumn(int item);
// Group that holds an item (0 for none).
int MenuGroupOfItem(int item);
// True for an item whose command is the colour dialog of its ColorRange.
bool OpensColorDialog(int item);

void ResetMenuState();
