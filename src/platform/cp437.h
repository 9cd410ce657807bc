// Code page 437, the character set of the PC text screen, and Unicode.
#pragma once
#include <cstdint>

// The Unicode code point shown for a byte of display memory. Byte 0 gives 0
// (shown as a blank); bytes 0x01-0x1F and 0x7F give their screen glyphs.
char32_t Cp437ToUnicode(uint8_t byte);

// The byte that shows a code point, or -1 when code page 437 has none.
// ASCII maps to itself; a few look-alike code points (Greek beta for sharp s,
// micro sign, ohm sign, n-ary sum) give the byte of the glyph they resemble.
int UnicodeToCp437(char32_t codePoint);
