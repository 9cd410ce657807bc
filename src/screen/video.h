// Direct writes to the text screen and the field formatters.
//
// Writers without a position start at the cursor. A width or count of 0 does
// nothing and leaves the cursor alone. Writes run on past the end of a row into
// the next one; nothing is written past the last cell of the screen.
#pragma once
#include <cstdint>

// Screen writers at the cursor.
void PutString(const char* text, uint8_t attr);
void PutStringKeyLetter(const char* text, uint8_t attr, uint8_t keyAttr, int index);
void PutLeft(const char* text, uint8_t attr, int width);
void PutRight(const char* text, uint8_t attr, int width);
void PutAmount(const char* digits, uint8_t attr, int width);
void PutSsn(const char* text, uint8_t attr, int width);
void PutEin(const char* text, uint8_t attr, int width);
void PutSpaced(const char* text, uint8_t attr, int width);
void PutBlanks(int width, uint8_t attr);
void PutRepeat(uint8_t ch, uint8_t attr, int count);
void PutChar(uint8_t ch, uint8_t attr);
void PutFileStamp(uint16_t time, uint16_t date, uint8_t attr);
void ClearToEol(uint8_t attr);

// Positioned operations.
void GotoXY(int column, int row);
int WhereXY();  // row * 256 + column
void ClearScreen(uint8_t attr);
void FillRect(int column, int row, int width, int height, uint8_t attr);
void DrawBox(int column, int row, int innerWidth, int innerHeight, uint8_t attr);
void DrawVLine(int column, int row, int count, uint8_t attr);
void ScrollUp(int top, int bottom, int lines, uint8_t attr);
void ScrollDown(int top, int bottom, int lines, uint8_t attr);
void ScrollRectUp(int left, int top, int right, int bottom, int lines, uint8_t attr);
void ScrollRectDown(int left, int top, int right, int bottom, int lines, uint8_t attr);
// Two bytes per cell (character, attribute); the buffer holds width * height * 2 bytes.
void SaveRect(uint8_t* buffer, int column, int row, int width, int height);
void RestoreRect(const uint8_t* buffer, int column, int row, int width, int height);
int DetectVideo();  // returns the BIOS video mode; 7 means monochrome
bool MonochromeDisplay();
void SpeakerOn(uint16_t divisor);
void SpeakerOff();

// Buffer formatters: exactly width characters and a zero (the buffer holds width + 1 bytes).
void FormatAmount(char* buffer, const char* digits, int width);
void FormatRight(char* buffer, const char* text, int width);
void FormatLeft(char* buffer, const char* text, int width);
void FormatSsn(char* buffer, const char* text, int width);
void FormatEin(char* buffer, const char* text, int width);
void FormatSpaced(char* buffer, const char* text, int width);
void FormatFill(char* buffer, int count, char ch);
