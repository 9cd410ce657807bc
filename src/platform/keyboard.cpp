#include "platform/keyboard.h"

#include "platform/backend.h"
#include "platform/video.h"

namespace {
// The Insert state is kept here: a terminal cannot report it, so it toggles on
// every Ins key read, as the BIOS does.
uint8_t g_insertBit = 0;
constexpr int kKeyWaitMs = 10;  // one wait of a key-reading loop
}  // namespace

bool BiosKeyAvailable() {
  PresentDisplay();
  return CurrentBackend().KeyAvailable();
}

bool BiosWaitForKey() {
  PresentDisplay();
  return CurrentBackend().WaitForKey(kKeyWaitMs);
}

uint16_t BiosReadKey() {
  PresentDisplay();
  uint16_t key = CurrentBackend().ReadKey();
  if ((key >> 8) == Scan::Ins && (key & 0xFF) == 0) g_insertBit ^= kKbInsert;
  return key;
}

uint8_t BiosKeyboardFlags() {
  return static_cast<uint8_t>((CurrentBackend().KeyboardFlags() & ~kKbInsert) | g_insertBit);
}

void ResetInsertState() { g_insertBit = 0; }

uint8_t ScanCodeForChar(uint8_t ch) {
  static const char* const kRows[] = {
      "\x02" "1!", "\x03" "2@", "\x04" "3#", "\x05" "4$", "\x06" "5%", "\x07" "6^",
      "\x08" "7&", "\x09" "8*", "\x0A" "9(", "\x0B" "0)", "\x0C" "-_", "\x0D" "=+",
      "\x10" "qQ", "\x11" "wW", "\x12" "eE", "\x13" "rR", "\x14" "tT", "\x15" "yY",
      "\x16" "uU", "\x17" "iI", "\x18" "oO", "\x19" "pP", "\x1A" "[{", "\x1B" "]}",
      "\x1E" "aA", "\x1F" "sS", "\x20" "dD", "\x21" "fF", "\x22" "gG", "\x23" "hH",
      "\x24" "jJ", "\x25" "kK", "\x26" "lL", "\x27" ";:", "\x28" "'\"", "\x29" "`~",
      "\x2B" "\\|", "\x2C" "zZ", "\x2D" "xX", "\x2E" "cC", "\x2F" "vV", "\x30" "bB",
      "\x31" "nN", "\x32" "mM", "\x33" ",<", "\x34" ".>", "\x35" "/?"};
  if (ch == ' ') return Scan::Space;
  if (ch == 13) return Scan::Enter;
  if (ch == 27) return Scan::Esc;
  if (ch == 8) return Scan::Backspace;
  if (ch == 9) return Scan::Tab;
  for (const char* row : kRows) {
    if (static_cast<uint8_t>(row[1]) == ch || static_cast<uint8_t>(row[2]) == ch)
      return static_cast<uint8_t>(row[0]);
  }
  return 0;
}
