// BIOS keyboard services.
#pragma once
#include <cstdint>

// Keyboard status byte bits (BIOS 0040:0017).
constexpr uint8_t kKbInsert = 0x80;
constexpr uint8_t kKbCapsLock = 0x40;
constexpr uint8_t kKbNumLock = 0x20;

// True when a key is waiting; never blocks.
bool BiosKeyAvailable();
// The same, waiting a little for a key first: for a loop that only waits for keys.
bool BiosWaitForKey();
// Waits for a key: low byte the character, high byte the scan code.
uint16_t BiosReadKey();
// The keyboard status byte.
uint8_t BiosKeyboardFlags();

// Makes a BIOS key word from character and scan code.
constexpr uint16_t KeyWord(uint8_t ch, uint8_t scan) { return static_cast<uint16_t>(scan << 8 | ch); }

// Scan codes of the keys the program reads.
namespace Scan {
constexpr uint8_t Esc = 0x01, Backspace = 0x0E, Tab = 0x0F, Enter = 0x1C, Space = 0x39;
constexpr uint8_t F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F, F6 = 0x40, F7 = 0x41,
                  F8 = 0x42, F9 = 0x43, F10 = 0x44;
constexpr uint8_t Home = 0x47, Up = 0x48, PgUp = 0x49, Left = 0x4B, Right = 0x4D, End = 0x4F,
                  Down = 0x50, PgDn = 0x51, Ins = 0x52, Del = 0x53;
constexpr uint8_t CtrlLeft = 0x73, CtrlRight = 0x74, CtrlEnd = 0x75, CtrlPgDn = 0x76,
                  CtrlHome = 0x77, CtrlPgUp = 0x84;
}  // namespace Scan

// Characters of the keys the program reads that are not printable (the low byte of a key word).
namespace Ascii {
constexpr uint8_t Backspace = 8, Enter = 13, Esc = 27;
}  // namespace Ascii

// A character that a key types into a value or a search: blank to "}".
constexpr bool IsTypedChar(int ch) { return ch >= ' ' && ch <= '}'; }

// Scan code that a PC keyboard gives for a printable character (0 when none).
uint8_t ScanCodeForChar(uint8_t ch);

// Insert state back to off (program reset).
void ResetInsertState();
