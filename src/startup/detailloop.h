// The detail window opened on the current cell, with its key loop.
#pragma once

// F6 on the worksheet: the window for the current cell; returns when it closes.
void OpenDetailWindow();
// The F6 key of the worksheet: OpenDetailWindow, then the worksheet position
// put back when the window asked for a repaint in place.
void OpenDetailWindowFromWorksheet();
