// Display memory and the BIOS video services of page 0.
#pragma once
#include <cstdint>

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
constexpr int kScreenCells = kScreenColumns * kScreenRows;

// 80x25 cells, row after row, two bytes per cell: character (code page 437), attribute.
uint8_t* DisplayMemory();

// BIOS video mode: 7 for a monochrome adapter, 3 for colour text.
int BiosVideoMode();
// Forces the adapter kind (tests; the terminal back end sets it from the environment).
void SetMonochromeAdapter(bool mono);

void BiosSetCursor(int row, int column);
void BiosGetCursor(int& row, int& column);

// Hands display memory to the back end so that the screen shows it. The key
// services call this before they look for a key; long busy phases may call it too.
void PresentDisplay();
