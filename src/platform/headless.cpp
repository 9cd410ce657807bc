#include "platform/headless.h"

#include "platform/keyboard.h"
#include "platform/video.h"

namespace {
// A program polling an empty script this often is waiting for a key that will never come.
constexpr long kIdlePollLimit = 200000;
}

void HeadlessBackend::Present(const uint8_t*, int, int) { ++presents_; }

void HeadlessBackend::ApplyFlagEvents() {
  while (!events_.empty() && events_.front().isFlags) {
    flags_ = static_cast<uint8_t>(events_.front().value);
    events_.pop_front();
  }
}

bool HeadlessBackend::KeyAvailable() {
  ApplyFlagEvents();
  if (!events_.empty()) {
    idlePolls_ = 0;
    return true;
  }
  if (++idlePolls_ > kIdlePollLimit) {
    idlePolls_ = 0;
    throw HeadlessKeysExhausted();
  }
  return false;
}

uint16_t HeadlessBackend::ReadKey() {
  ApplyFlagEvents();
  idlePolls_ = 0;
  if (events_.empty()) throw HeadlessKeysExhausted();
  uint16_t word = events_.front().value;
  events_.pop_front();
  return word;
}

uint8_t HeadlessBackend::KeyboardFlags() { return flags_; }

void HeadlessBackend::Reset() {
  events_.clear();
  flags_ = 0;
  bells_ = presents_ = suspends_ = resumes_ = 0;
  idlePolls_ = 0;
}

void HeadlessBackend::PushKey(uint16_t word) { events_.push_back({false, word}); }
void HeadlessBackend::PushFlags(uint8_t flags) { events_.push_back({true, flags}); }

HeadlessBackend& Headless() {
  static HeadlessBackend instance;
  return instance;
}

void PushText(const std::string& text) {
  for (unsigned char ch : text) Headless().PushKey(KeyWord(ch, ScanCodeForChar(ch)));
}

void PushKey(uint8_t ch, uint8_t scan) { Headless().PushKey(KeyWord(ch, scan)); }

void PushScan(uint8_t scan) { Headless().PushKey(KeyWord(0, scan)); }

std::string ScreenText(int column, int row, int width) {
  std::string out;
  const uint8_t* mem = DisplayMemory();
  for (int i = 0; i < width; ++i) {
    int cell = row * kScreenColumns + column + i;
    if (cell < 0 || cell >= kScreenCells) break;
    out.push_back(static_cast<char>(mem[cell * 2]));
  }
  return out;
}

std::string ScreenRow(int row) { return ScreenText(0, row, kScreenColumns); }

uint8_t ScreenChar(int column, int row) { return DisplayMemory()[(row * kScreenColumns + column) * 2]; }

uint8_t ScreenAttr(int column, int row) {
  return DisplayMemory()[(row * kScreenColumns + column) * 2 + 1];
}

int HardwareCursorRow() {
  int r, c;
  BiosGetCursor(r, c);
  return r;
}

int HardwareCursorColumn() {
  int r, c;
  BiosGetCursor(r, c);
  return c;
}
