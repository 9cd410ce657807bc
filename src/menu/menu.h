// The slash menu: the command tree, its bar on rows 1 and 2, and its key loop.
#pragma once
#include <cstdint>

constexpr int kMenuItemCount = 105;
constexpr int kMenuGroupCount = 26;

struct MenuItem {
  const char* label;
  const char* help;      // null: row 2 shows the labels of the submenu
  uint8_t submenu;       // group opened by Enter or the hot letter; 0 runs a command
  uint8_t hot;           // index of the hot letter in the label
  uint16_t helpContext;  // help page for F1 while the item is current
};

struct MenuGroup {
  uint16_t first;
  uint16_t last;
  uint16_t current;  // kept while the program runs
  uint16_t parent;   // 0: Esc leaves the menu
};

// Items 1 to 105 and groups 1 to 26; entry 0 of each holds nothing.
extern const MenuItem MenuItems[kMenuItemCount + 1];
extern MenuGroup MenuGroups[kMenuGroupCount + 1];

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

// The Color group: its first and last dialog item, and the slot range of each.
constexpr int kColorGroup = 4;
constexpr int kFirstColorItem = 24;
constexpr int kLastColorItem = 30;
struct ColorRange {
  uint8_t first;
  uint8_t last;
  uint8_t block;
};
extern const ColorRange ColorItemRanges[kLastColorItem - kFirstColorItem + 1];

void ResetMenuState();
