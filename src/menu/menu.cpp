/*
 * Draws the menu bar on rows 1 and 2 and turns keys into moves between items and groups or into
 * commands. MenuLoop draws the bar from MenuCurrentGroup and that group's current item, reads a
 * key, then moves, opens or closes a group, or calls RunMenuAction. The state is global, so a
 * command can steer the loop through MenuLeave and MenuAutoRun, or leave a line for row 2 with
 * SetMenuNote. AskNoYes is a small loop of its own with the same look.
 */
#include "menu/menu.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "files/clientfile.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/state.h"
#include "worksheet/movement.h"

namespace {

constexpr int kSlotPrompt = 0;         // line 3 - Data prompt
constexpr int kSlotMain = 37;          // Menubar main color
constexpr int kSlotWord = 38;          // Menubar highlighted word
constexpr int kSlotKey = 39;           // Menubar key letter
constexpr int kSlotWordKey = 40;       // Menubar highlighted key letter
constexpr int kSlotSecondLine = 41;    // Menubar second line


// An item with an unsaved-changes help line (Quit > Yes) shows it while the return has
// changes that no save holds.
const char* HelpLine(const MenuItem& item) {
  if (item.unsavedHelp != nullptr && ReturnChangedSinceSave()) return item.unsavedHelp;
  return item.help;
}

int UpperCase(int ch) { return (ch >= 'a' && ch <= 'z') ? ch - 'a' + 'A' : ch; }

// Group 0 is not valid: submenu and parent use 0 for none.
bool ValidGroup(int group) { return group >= 1 && group <= kMenuGroupCount; }

// A command's note for row 2, shown once.
std::string g_note;

// Row 2: a note, the help line, or the labels of the submenu joined by ", ".
void DrawSecondLine(const MenuItem& item) {
  char text[256];
  text[0] = '\0';
  // A note outranks the help line and is cleared here, so the next drawing shows the help again.
  if (!g_note.empty()) {
    std::snprintf(text, sizeof text, "%s", g_note.c_str());
    g_note.clear();
  } else if (item.help != nullptr) {
    std::snprintf(text, sizeof text, "%s", HelpLine(item));
  } else if (ValidGroup(item.submenu)) {
    const MenuGroup& sub = MenuGroups[item.submenu];
    size_t used = 0;
    for (int i = sub.first; i <= sub.last; ++i) {
      int n = std::snprintf(text + used, sizeof text - used, "%s%s", i == sub.first ? "" : ", ",
                            MenuItems[i].label);
      // The first label that does not fit ends the list; snprintf has already terminated the part
      // it wrote.
      if (n < 0 || static_cast<size_t>(n) >= sizeof text - used) break;
      used += static_cast<size_t>(n);
    }
  }
  GotoXY(0, 2);
  PutLeft(text, ColorSlots[kSlotSecondLine], kScreenColumns);
}

// Makes the item current in its group.
void SetCurrent(int item) {
  // Both are needed: MenuLoop reloads MenuCurrentItem from the group's current on each pass, so a
  // change to MenuCurrentItem alone would be lost. The group's copy also brings it back to the
  // same item when it is opened again.
  MenuCurrentItem = static_cast<int16_t>(item);
  MenuGroups[MenuCurrentGroup].current = static_cast<uint16_t>(item);
}

void OpenGroup(int group) {
  // The item is left to the next pass of MenuLoop, which takes it from the new group. A number out
  // of range leaves the group as it is.
  if (ValidGroup(group)) MenuCurrentGroup = static_cast<int16_t>(group);
}

}  // namespace

// Keeps a copy, so the caller's text need not outlive the call; null removes a waiting note.
void SetMenuNote(const char* text) { g_note = text ? text : ""; }

int MenuItemColumn(int item) {
  const MenuGroup& g = MenuGroups[MenuCurrentGroup];
  int column = 0;
  for (int i = g.first; i < item && i <= g.last; ++i) {
    // The 2 must match the blanks DrawMenuBar puts after a label. Behind labels of 4 and 5 letters
    // the third item starts in column 6 + 7 = 13.
    column += static_cast<int>(std::strlen(MenuItems[i].label)) + 2;
  }
  return column;
}

void DrawMenuBar() {
  if (!ValidGroup(MenuCurrentGroup)) MenuCurrentGroup = 1;
  const MenuGroup& g = MenuGroups[MenuCurrentGroup];
  int current = MenuCurrentItem;
  // MenuCurrentItem may still belong to another group; the group's own current item is drawn then.
  if (current < g.first || current > g.last) current = g.current;
  DrawSecondLine(MenuItems[current]);

  GotoXY(0, 1);
  for (int i = g.first; i <= g.last; ++i) {
    PutStringKeyLetter(MenuItems[i].label, ColorSlots[kSlotMain], ColorSlots[kSlotKey],
                       MenuItems[i].hot);
    PutBlanks(2, ColorSlots[kSlotMain]);
  }
  ClearToEol(ColorSlots[kSlotMain]);

  // The current item is drawn again in the highlight colours, over the ordinary drawing the loop
  // gave it.
  GotoXY(MenuItemColumn(current), 1);
  PutStringKeyLetter(MenuItems[current].label, ColorSlots[kSlotWord], ColorSlots[kSlotWordKey],
                     MenuItems[current].hot);
}

bool AskNoYes(const char* noHelp, const char* yesHelp) {
  const char* const labels[2] = {"No", "Yes"};
  const char* const helps[2] = {noHelp, yesHelp};
  const uint8_t* savedHints = KeyHintList;
  KeyHintList = HintsMenu;
  DrawKeyHints();
  int current = 0;
  for (;;) {
    GotoXY(0, 2);
    PutLeft(helps[current], ColorSlots[kSlotSecondLine], kScreenColumns);
    GotoXY(0, 1);
    int column = 0;
    for (int i = 0; i < 2; ++i) {
      // The low byte of WhereXY is the column. The cursor goes back there once the row is drawn,
      // so it stands on the current word.
      if (i == current) column = WhereXY() & 0xFF;
      PutStringKeyLetter(labels[i], ColorSlots[i == current ? kSlotWord : kSlotMain],
                         ColorSlots[i == current ? kSlotWordKey : kSlotKey], 0);
      PutBlanks(2, ColorSlots[kSlotMain]);
    }
    ClearToEol(ColorSlots[kSlotMain]);
    GotoXY(column, 1);
    ReadKey(0);
    if (KeyChar == 0) {
      if (KeyScan == Scan::Left || KeyScan == Scan::Right) current = 1 - current;
      else if (KeyScan == Scan::Home) current = 0;
      else if (KeyScan == Scan::End) current = 1;
      continue;
    }
    const int typed = UpperCase(KeyChar & 0xFF);
    // N, Y and Esc set the answer and end the loop at once. Enter takes the word already current,
    // and other characters are ignored.
    if (typed == 'N' || typed == Ascii::Esc) current = 0;
    else if (typed == 'Y') current = 1;
    else if (typed != Ascii::Enter) continue;
    break;
  }
  KeyHintList = savedHints;
  DrawKeyHints();
  return current == 1;
}

void MenuLoop() {
  const uint8_t* savedHints = KeyHintList;
  KeyHintList = HintsMenu;
  DrawKeyHints();

  MenuCurrentGroup = static_cast<int16_t>(ValidGroup(MenuReopenGroup) ? MenuReopenGroup : 1);
  // Used up here, so a request to reopen a group counts for one opening.
  MenuReopenGroup = 0;
  MenuLeave = 0;

  while (!MenuLeave) {
    // Taken anew on each pass, because the key or command before may have changed the group.
    MenuGroup& g = MenuGroups[MenuCurrentGroup];
    if (g.current < g.first || g.current > g.last) g.current = g.first;
    MenuCurrentItem = static_cast<int16_t>(g.current);
    DrawMenuBar();
    if (MenuAutoRun) {
      // Cleared before the command runs, so a command that sets it again gets another run on the
      // next pass.
      MenuAutoRun = 0;
      RunMenuAction();
      continue;
    }
    ReadKey(MenuItems[MenuCurrentItem].helpContext);
    int item = MenuCurrentItem;
    if (KeyChar == 0) {
      switch (KeyScan) {
        case Scan::Left: SetCurrent(item == g.first ? g.last : item - 1); break;
        case Scan::Right: SetCurrent(item == g.last ? g.first : item + 1); break;
        case Scan::Home: SetCurrent(g.first); break;
        case Scan::End: SetCurrent(g.last); break;
        case Scan::F7:
        case Scan::F8:
          if (KeyScan == Scan::F8) {
            TravelForward();
          } else {
            TravelBack();
          }
          // The menu closes after the move, and the next MenuLoop opens on this group again.
          MenuReopenGroup = MenuCurrentGroup;
          MenuLeave = 1;
          break;
        default: break;
      }
    } else if (KeyChar == Ascii::Enter) {
      if (MenuItems[item].submenu != 0) {
        OpenGroup(MenuItems[item].submenu);
      } else {
        RunMenuAction();
      }
    } else if (KeyChar == Ascii::Esc) {
      if (g.parent == 0) {
        MenuLeave = 1;
      } else {
        OpenGroup(g.parent);
      }
    } else {
      int typed = UpperCase(KeyChar & 0xFF);
      for (int i = g.first; i <= g.last; ++i) {
        const char* label = MenuItems[i].label;
        // A hot index at or past the end of the label means no letter can choose the item. Where
        // two items share a letter, the first in the group wins.
        if (MenuItems[i].hot >= std::strlen(label)) continue;
        if (UpperCase(static_cast<unsigned char>(label[MenuItems[i].hot])) != typed) continue;
        SetCurrent(i);
        if (MenuItems[i].submenu != 0) {
          OpenGroup(MenuItems[i].submenu);
        } else {
          // Moves the highlight to the chosen item before its command runs; a submenu is drawn by
          // the next pass instead.
          DrawMenuBar();
          RunMenuAction();
        }
        break;
      }
    }
  }

  GotoXY(0, 2);
  ClearToEol(ColorSlots[kSlotPrompt]);
  KeyHintList = savedHints;
  DrawKeyHints();
}
