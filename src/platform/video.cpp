#include "platform/video.h"

#include "platform/backend.h"

namespace {
uint8_t g_memory[kScreenCells * 2];
int g_cursorRow = 0;
int g_cursorColumn = 0;
bool g_mono = false;
}  // namespace

uint8_t* DisplayMemory() { return g_memory; }

int BiosVideoMode() { return g_mono ? 7 : 3; }

void SetMonochromeAdapter(bool mono) { g_mono = mono; }

void BiosSetCursor(int row, int column) {
  g_cursorRow = row;
  g_cursorColumn = column;
}

void BiosGetCursor(int& row, int& column) {
  row = g_cursorRow;
  column = g_cursorColumn;
}

void PresentDisplay() { CurrentBackend().Present(g_memory, g_cursorRow, g_cursorColumn); }
