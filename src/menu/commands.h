// Commands that belong to the menu itself: the erase commands, Quit and the DOS shell.
#pragma once

// Erase > Cell: the detail window's current column, or the worksheet's current cell.
void EraseCell();
// Erase > Form > Yes: every entry of the current form copy.
void EraseForm();
// Erase > Return > Yes: every entry; Form 1040 from its top.
void EraseReturn();
// Quit > Yes: every entry freed and the session ended.
void QuitSession();
// The worksheet, or the open detail window, redrawn behind the menu after a change of
// colours or settings.
void RepaintBehindMenu();
// File > Operating: the command processor on a normal terminal, then the screen as it was.
void DosShell();
