// Headless back end: a scripted key queue and display memory that tests read.
#pragma once
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>

#include "platform/backend.h"

// Thrown when the program waits for a key and the script has none left.
struct HeadlessKeysExhausted : std::runtime_error {
  HeadlessKeysExhausted() : std::runtime_error("headless key script exhausted") {}
};

class HeadlessBackend : public Backend {
 public:
  void Present(const uint8_t* memory, int cursorRow, int cursorColumn) override;
  bool KeyAvailable() override;
  uint16_t ReadKey() override;
  uint8_t KeyboardFlags() override;
  void Bell() override { ++bells_; }
  void Suspend() override { ++suspends_; }
  void Resume() override { ++resumes_; }

  void Reset();
  // Queue a BIOS key word, or a change of the keyboard status byte that takes
  // effect when the reader reaches it.
  void PushKey(uint16_t word);
  void PushFlags(uint8_t flags);
  int PendingKeys() const { return static_cast<int>(events_.size()); }
  void SetFlags(uint8_t flags) { flags_ = flags; }

  int bells() const { return bells_; }
  int presents() const { return presents_; }
  int suspends() const { return suspends_; }
  int resumes() const { return resumes_; }

 private:
  struct Event {
    bool isFlags;
    uint16_t value;
  };
  void ApplyFlagEvents();
  std::deque<Event> events_;
  uint8_t flags_ = 0;
  int bells_ = 0;
  int presents_ = 0;
  int suspends_ = 0;
  int resumes_ = 0;
  long idlePolls_ = 0;
};

HeadlessBackend& Headless();

// Key script helpers: plain text (each byte with its scan code), and named keys.
void PushText(const std::string& text);
void PushKey(uint8_t ch, uint8_t scan);
void PushScan(uint8_t scan);  // an extended key: character 0

// Display memory as tests see it.
std::string ScreenRow(int row);                        // 80 characters, code page 437 bytes
std::string ScreenText(int column, int row, int width);
uint8_t ScreenChar(int column, int row);
uint8_t ScreenAttr(int column, int row);
int HardwareCursorRow();
int HardwareCursorColumn();
