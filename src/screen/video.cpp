#include "screen/video.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/speaker.h"
#include "platform/video.h"

namespace {

bool g_monochrome = false;

constexpr uint8_t kBlank = ' ';

int CursorCell() {
  int row, column;
  BiosGetCursor(row, column);
  return row * kScreenColumns + column;
}

// The cursor goes to the cell after a field. A field that reaches the end of
// the screen leaves it just past the last cell, where further writes are dropped.
void SetCursorCell(int cell) {
  if (cell < 0) cell = 0;
  if (cell > kScreenCells) cell = kScreenCells;
  BiosSetCursor(cell / kScreenColumns, cell % kScreenColumns);
}

void PokeCell(int cell, uint8_t ch, uint8_t attr) {
  if (cell < 0 || cell >= kScreenCells) return;
  uint8_t* mem = DisplayMemory();
  mem[cell * 2] = ch;
  mem[cell * 2 + 1] = attr;
}

// Writes count characters from the cursor on and moves the cursor after them.
void WriteField(const char* chars, int count, uint8_t attr) {
  if (count <= 0) return;
  int cell = CursorCell();
  for (int i = 0; i < count; ++i) PokeCell(cell + i, static_cast<uint8_t>(chars[i]), attr);
  SetCursorCell(cell + count);
}

int TextLength(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The layouts below fill exactly width characters of out.

void LayoutLeft(char* out, const char* text, int width) {
  int len = TextLength(text);
  for (int i = 0; i < width; ++i) out[i] = i < len ? text[i] : ' ';
}

void LayoutRight(char* out, const char* text, int width) {
  int len = TextLength(text);
  int pad = width - len;
  for (int i = 0; i < width; ++i) out[i] = i < pad ? ' ' : text[len - width + i];
}

void LayoutAmount(char* out, const char* digits, int width) {
  std::memset(out, ' ', width);
  if (!digits || !digits[0]) return;
  char mark = ' ';
  const char* chars = digits;
  if (digits[0] == '-') {
    mark = '>';
    ++chars;
  }
  int pos = width - 1;
  out[pos--] = mark;
  int i = TextLength(chars) - 1;
  int copied = 0;
  while (i >= 0 && pos >= 0) {
    out[pos--] = chars[i--];
    if (++copied % 3 == 0 && i >= 0 && pos >= 0) out[pos--] = ',';
  }
  if (mark == '>' && pos >= 0) out[pos] = '<';
}

// Numbers written with dashes after the given character counts and at most nine characters;
// a text that does not start with a digit is written as it stands.
void LayoutDashed(char* out, const char* text, int width, int dashAfterA, int dashAfterB) {
  std::memset(out, ' ', width);
  if (!text) return;
  bool number = IsDigit(text[0]);
  int pos = 0;
  for (int i = 0; text[i] && pos < width; ++i) {
    if (number && i == 9) break;
    if (number && i > 0 && (i == dashAfterA || i == dashAfterB)) {
      out[pos++] = '-';
      if (pos >= width) break;
    }
    out[pos++] = text[i];
  }
}

void LayoutSsn(char* out, const char* text, int width) { LayoutDashed(out, text, width, 3, 5); }
void LayoutEin(char* out, const char* text, int width) { LayoutDashed(out, text, width, 2, -1); }

void LayoutSpaced(char* out, const char* text, int width) {
  std::memset(out, ' ', width);
  if (!text) return;
  for (int i = 0; text[i] && 2 * i < width; ++i) out[2 * i] = text[i];
}

using Layout = void (*)(char*, const char*, int);

// A field wider than the screen is clipped anyway.
void PutLayout(Layout layout, const char* text, uint8_t attr, int width) {
  if (width <= 0) return;
  if (width > kScreenCells) width = kScreenCells;
  std::string field(width, ' ');
  layout(field.data(), text, width);
  WriteField(field.data(), width, attr);
}

void FormatLayout(Layout layout, char* buffer, const char* text, int width) {
  if (width < 0) width = 0;
  if (width > 0) layout(buffer, text, width);
  buffer[width] = '\0';
}

int ClampRow(int row) { return row < 0 ? 0 : row >= kScreenRows ? kScreenRows - 1 : row; }
int ClampColumn(int column) {
  return column < 0 ? 0 : column >= kScreenColumns ? kScreenColumns - 1 : column;
}

// Moves the columns left..right of rows top..bottom by lines (up when positive).
void ScrollBlock(int left, int top, int right, int bottom, int lines, uint8_t attr) {
  left = ClampColumn(left);
  right = ClampColumn(right);
  top = ClampRow(top);
  bottom = ClampRow(bottom);
  if (left > right || top > bottom) return;
  uint8_t* mem = DisplayMemory();
  int height = bottom - top + 1;
  int shift = lines < 0 ? -lines : lines;
  if (shift > height) shift = height;
  int bytes = (right - left + 1) * 2;
  auto rowStart = [&](int row) { return mem + (row * kScreenColumns + left) * 2; };
  auto blankRow = [&](int row) {
    for (int c = left; c <= right; ++c) PokeCell(row * kScreenColumns + c, kBlank, attr);
  };
  if (lines > 0) {
    for (int row = top; row + shift <= bottom; ++row) std::memmove(rowStart(row), rowStart(row + shift), bytes);
    for (int row = bottom - shift + 1; row <= bottom; ++row) blankRow(row);
  } else {
    for (int row = bottom; row - shift >= top; --row) std::memmove(rowStart(row), rowStart(row - shift), bytes);
    for (int row = top; row < top + shift; ++row) blankRow(row);
  }
}

}  // namespace

void PutString(const char* text, uint8_t attr) { WriteField(text, TextLength(text), attr); }

void PutStringKeyLetter(const char* text, uint8_t attr, uint8_t keyAttr, int index) {
  int len = TextLength(text);
  if (len == 0) return;
  int cell = CursorCell();
  for (int i = 0; i < len; ++i) PokeCell(cell + i, static_cast<uint8_t>(text[i]), i == index ? keyAttr : attr);
  SetCursorCell(cell + len);
}

void PutLeft(const char* text, uint8_t attr, int width) { PutLayout(LayoutLeft, text, attr, width); }
void PutRight(const char* text, uint8_t attr, int width) { PutLayout(LayoutRight, text, attr, width); }
void PutAmount(const char* digits, uint8_t attr, int width) { PutLayout(LayoutAmount, digits, attr, width); }
void PutSsn(const char* text, uint8_t attr, int width) { PutLayout(LayoutSsn, text, attr, width); }
void PutEin(const char* text, uint8_t attr, int width) { PutLayout(LayoutEin, text, attr, width); }
void PutSpaced(const char* text, uint8_t attr, int width) { PutLayout(LayoutSpaced, text, attr, width); }

void PutBlanks(int width, uint8_t attr) { PutRepeat(kBlank, attr, width); }

void PutRepeat(uint8_t ch, uint8_t attr, int count) {
  if (count <= 0) return;
  int cell = CursorCell();
  for (int i = 0; i < count && cell + i < kScreenCells; ++i) PokeCell(cell + i, ch, attr);
  SetCursorCell(cell + count);
}

void PutChar(uint8_t ch, uint8_t attr) { PutRepeat(ch, attr, 1); }

void PutFileStamp(uint16_t time, uint16_t date, uint8_t attr) {
  int month = (date >> 5) & 0x0F;
  int day = date & 0x1F;
  int year = ((date >> 9) + 80) % 100;
  int hours = time >> 11;
  int minutes = (time >> 5) & 0x3F;
  char stamp[16];
  std::snprintf(stamp, sizeof stamp, "%02d-%02d-%02d  %02d:%02d", month, day, year, hours, minutes);
  if (stamp[0] == '0') stamp[0] = ' ';
  if (stamp[10] == '0') stamp[10] = ' ';
  int cell = CursorCell();
  for (int i = 0; i < 15; ++i) PokeCell(cell + i, static_cast<uint8_t>(stamp[i]), attr);
  SetCursorCell(cell + 16);
}

void ClearToEol(uint8_t attr) {
  int row, column;
  BiosGetCursor(row, column);
  if (row < 0 || row >= kScreenRows) return;
  for (int c = column < 0 ? 0 : column; c < kScreenColumns; ++c) PokeCell(row * kScreenColumns + c, kBlank, attr);
}

void GotoXY(int column, int row) { BiosSetCursor(row, column); }

int WhereXY() {
  int row, column;
  BiosGetCursor(row, column);
  return row * 256 + column;
}

void ClearScreen(uint8_t attr) {
  for (int cell = 0; cell < kScreenCells; ++cell) PokeCell(cell, kBlank, attr);
  BiosSetCursor(0, 0);
}

void FillRect(int column, int row, int width, int height, uint8_t attr) {
  if (width <= 0 || height <= 0) return;
  for (int r = 0; r < height; ++r) {
    int start = (row + r) * kScreenColumns + column;
    for (int c = 0; c < width; ++c) PokeCell(start + c, kBlank, attr);
  }
  BiosSetCursor(row, column);
}

void DrawBox(int column, int row, int innerWidth, int innerHeight, uint8_t attr) {
  if (innerWidth <= 0 || innerHeight <= 0) return;
  auto line = [&](int r, uint8_t left, uint8_t fill, uint8_t right) {
    int start = r * kScreenColumns + column;
    PokeCell(start, left, attr);
    for (int c = 1; c <= innerWidth; ++c) PokeCell(start + c, fill, attr);
    PokeCell(start + innerWidth + 1, right, attr);
  };
  line(row, 0xDA, 0xC4, 0xBF);
  for (int r = 1; r <= innerHeight; ++r) {
    int start = (row + r) * kScreenColumns + column;
    PokeCell(start, 0xB3, attr);
    PokeCell(start + innerWidth + 1, 0xB3, attr);
  }
  line(row + innerHeight + 1, 0xC0, 0xC4, 0xD9);
  BiosSetCursor(row + 1, column + 1);
}

void DrawVLine(int column, int row, int count, uint8_t attr) {
  for (int r = 0; r < count; ++r) PokeCell((row + r) * kScreenColumns + column, 0xB3, attr);
}

void ScrollUp(int top, int bottom, int lines, uint8_t attr) {
  ScrollRectUp(0, top, kScreenColumns - 1, bottom, lines, attr);
}

void ScrollDown(int top, int bottom, int lines, uint8_t attr) {
  ScrollRectDown(0, top, kScreenColumns - 1, bottom, lines, attr);
}

void ScrollRectUp(int left, int top, int right, int bottom, int lines, uint8_t attr) {
  if (lines <= 0) return;
  ScrollBlock(left, top, right, bottom, lines, attr);
  BiosSetCursor(ClampRow(bottom), ClampColumn(left));
}

void ScrollRectDown(int left, int top, int right, int bottom, int lines, uint8_t attr) {
  if (lines <= 0) return;
  ScrollBlock(left, top, right, bottom, -lines, attr);
  BiosSetCursor(ClampRow(top), ClampColumn(left));
}

void SaveRect(uint8_t* buffer, int column, int row, int width, int height) {
  const uint8_t* mem = DisplayMemory();
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      int cell = (row + r) * kScreenColumns + column + c;
      bool inside = cell >= 0 && cell < kScreenCells;
      *buffer++ = inside ? mem[cell * 2] : kBlank;
      *buffer++ = inside ? mem[cell * 2 + 1] : 0x07;
    }
  }
}

void RestoreRect(const uint8_t* buffer, int column, int row, int width, int height) {
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      PokeCell((row + r) * kScreenColumns + column + c, buffer[0], buffer[1]);
      buffer += 2;
    }
  }
}

int DetectVideo() {
  int mode = BiosVideoMode();
  g_monochrome = mode == 7;
  return mode;
}

bool MonochromeDisplay() { return g_monochrome; }

void SpeakerOn(uint16_t divisor) { PlatformSpeakerOn(divisor); }
void SpeakerOff() { PlatformSpeakerOff(); }

void FormatAmount(char* buffer, const char* digits, int width) { FormatLayout(LayoutAmount, buffer, digits, width); }
void FormatRight(char* buffer, const char* text, int width) { FormatLayout(LayoutRight, buffer, text, width); }
void FormatLeft(char* buffer, const char* text, int width) { FormatLayout(LayoutLeft, buffer, text, width); }
void FormatSsn(char* buffer, const char* text, int width) { FormatLayout(LayoutSsn, buffer, text, width); }
void FormatEin(char* buffer, const char* text, int width) { FormatLayout(LayoutEin, buffer, text, width); }
void FormatSpaced(char* buffer, const char* text, int width) { FormatLayout(LayoutSpaced, buffer, text, width); }

void FormatFill(char* buffer, int count, char ch) {
  if (count <= 0) return;
  std::memset(buffer, ch, count);
  buffer[count] = '\0';
}
