// Key scripts for the headless keyboard, shared by the tests.
#pragma once
#include <cstdint>

#include "platform/headless.h"
#include "platform/keyboard.h"

inline void PushEnter() { PushKey(13, Scan::Enter); }
inline void PushEsc() { PushKey(27, Scan::Esc); }
inline void PushSpace() { PushKey(' ', Scan::Space); }
inline void PushBackspace() { PushKey(8, Scan::Backspace); }

// The key word of a typed character, as the keyboard hands it over.
inline uint16_t CharKey(char ch) {
  const auto code = static_cast<uint8_t>(ch);
  return KeyWord(code, ScanCodeForChar(code));
}

// Runs a routine on the keys pushed so far; true when it was still waiting for a key
// when they ran out (the screen then shows it as it stands).
template <typename F>
bool RunUntilKeysRunOut(F routine) {
  try {
    routine();
  } catch (const HeadlessKeysExhausted&) {
    return true;
  }
  return false;
}
