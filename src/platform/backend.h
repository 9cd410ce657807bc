// The back end behind the platform services: a real terminal or the headless one.
#pragma once
#include <cstdint>

class Backend {
 public:
  virtual ~Backend() = default;
  virtual void Present(const uint8_t* memory, int cursorRow, int cursorColumn) = 0;
  // True when a key is waiting; never waits.
  virtual bool KeyAvailable() = 0;
  // The same, waiting up to timeoutMs for one; only a loop that has nothing else
  // to do but wait for a key calls it.
  virtual bool WaitForKey(int timeoutMs) {
    (void)timeoutMs;
    return KeyAvailable();
  }
  virtual uint16_t ReadKey() = 0;
  virtual uint8_t KeyboardFlags() = 0;
  virtual void Bell() = 0;
  // Around a child command: give the terminal back, then take it again.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  // A signal asked the program to end (it ends at its next key wait): a child command
  // that is running is ended first.
  virtual bool EndingRequested() { return false; }
};

Backend& CurrentBackend();
void SetBackend(Backend* backend);
