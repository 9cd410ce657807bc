// The real terminal behind the platform services, driven with curses.
//
// Display memory is drawn as code page 437 characters in the PC colours (or as a
// monochrome adapter shows them); only cells that changed since the last
// Present are sent. Keys are read as raw bytes and decoded into PC BIOS key
// words. A terminal smaller than 80x25 shows a notice and the program waits in
// Present until it is large enough; a terminal that speaks CSI sequences is asked
// once to become 80x25 (CSI 8 ; 25 ; 80 t). A terminal type without cursor
// addressing is refused.
#pragma once
#include <cstdint>
#include <cstdio>
#include <deque>
#include <vector>

#include "platform/backend.h"
#include "platform/video.h"

typedef struct screen SCREEN;

class TerminalBackend : public Backend {
 public:
  // Opens curses for terminal type `termName` (null: $TERM) writing to `out` and
  // reading keys from `in`. With `monochrome` (or on a terminal without colours)
  // attributes are shown as a monochrome adapter shows them. ok() tells whether
  // the terminal could be opened.
  TerminalBackend(const char* termName, FILE* out, FILE* in, bool monochrome);
  ~TerminalBackend() override;  // gives the terminal back
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  bool ok() const { return screen_ != nullptr; }
  // The terminal type has no cursor addressing (as "dumb"): refused, ok() is false.
  bool noAddressing() const { return noAddressing_; }
  bool monochrome() const { return colors_ == 0; }
  // Foreground colours used: 16, 8 (bright ones as bold), or 0 (monochrome).
  int colors() const { return colors_; }
  void SetQuiet(bool quiet) { quiet_ = quiet; }

  void Present(const uint8_t* memory, int cursorRow, int cursorColumn) override;
  bool KeyAvailable() override;
  bool WaitForKey(int timeoutMs) override;
  uint16_t ReadKey() override;
  uint8_t KeyboardFlags() override { return 0; }  // a terminal cannot report Caps or Num Lock
  void Bell() override;
  void Suspend() override;
  void Resume() override;
  bool EndingRequested() override;

  // Looks at the terminal's size again (after SIGWINCH); a change repaints everything.
  void CheckSize();
  // Makes the next Present clear the terminal and send every cell.
  void ForceRepaint();

 private:
  struct Glyph {
    wchar_t ch;
    bool alternate;  // a line-drawing character of the terminal's alternate set
  };
  void BuildGlyphs();
  void SetCell(uint8_t ch, uint8_t attr, void* cell) const;
  bool TooSmall() const;
  void WaitForSize();
  void RequestSize();
  bool Fill(int timeoutMs);
  void Pump(int timeoutMs);
  [[noreturn]] void HangUp();

  SCREEN* screen_ = nullptr;
  int outFd_ = -1;
  int inFd_ = -1;
  bool inputClosed_ = false;
  int colors_ = 0;
  int colorPairs_ = 0;
  bool quiet_ = false;
  bool suspended_ = false;
  bool noAddressing_ = false;
  bool canAskSize_ = false;
  bool sizeRequested_ = false;
  Glyph glyphs_[256] = {};

  uint8_t shadow_[kScreenCells * 2] = {};
  bool shadowValid_ = false;
  bool clearFirst_ = false;
  int shownRow_ = -1, shownColumn_ = -1;
  int cursorVisible_ = -1;
  bool idle_ = false;
  const uint8_t* lastMemory_ = nullptr;
  int lastRow_ = 0, lastColumn_ = 0;

  std::vector<uint8_t> input_;
  std::deque<uint16_t> keys_;
};

// Opens the terminal on standard input and output and makes it the back end:
// monochrome when NO_COLOR is set (not empty), PARVEL_MONO=1, or the terminal
// has no colours (the video mode then reports a monochrome adapter); silent when
// PARVEL_QUIET=1. The terminal is given back by StopTerminal, at exit, and
// on SIGTERM, SIGHUP and SIGINT (the program then ends by that signal).
// Returns false, after a message on standard error, when there is no usable terminal.
bool StartTerminal();
void StopTerminal();
// The work to do before the program ends on SIGHUP or SIGTERM, or because the keyboard
// went away (null: none). It runs once, at the next key wait rather than inside the
// signal handler, while the terminal is still open; it must not wait for a key. A
// second, different signal, or a wait that does not come within five seconds, ends the
// program without it; the same signal again is ignored.
void SetEndingHook(void (*hook)());
// The open terminal, or null.
TerminalBackend* ActiveTerminal();
