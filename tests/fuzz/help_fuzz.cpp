// The help viewer on the bytes of a help file: a topic read through the viewer's reader
// and walked with keys. Input: the topic, the number of keys and the keys (one byte
// each), then the file.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "help/help.h"
#include "platform/headless.h"
#include "platform/keyboard.h"

namespace {

void PushViewerKey(uint8_t choice) {
  static const uint8_t kScans[] = {Scan::Right, Scan::Left,    Scan::Down,     Scan::Up,
                                   Scan::PgDn,  Scan::PgUp,    Scan::CtrlEnd,  Scan::CtrlHome,
                                   Scan::Home,  Scan::End,     Scan::F1,       Scan::F2};
  constexpr unsigned kScanCount = sizeof kScans;
  if (choice % 16 < kScanCount) {
    PushScan(kScans[choice % 16]);
  } else if (choice % 16 < kScanCount + 2) {
    PushKey(13, Scan::Enter);
  } else {
    PushKey(static_cast<uint8_t>('A' + choice / 16), 0);  // a letter search
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup("help");
  if (size < 2) return 0;
  // Topics past the index are reached too: the viewer refuses them.
  const int topic = data[0] % 32;
  const size_t keys = data[1] % 24;
  if (size < 2 + keys) return 0;
  Headless().Reset();
  for (size_t k = 0; k < keys; ++k) PushViewerKey(data[2 + k]);
  PushKey(27, Scan::Esc);
  for (int i = 0; i < 4; ++i) PushKey(13, Scan::Enter);
  try {
    HelpViewerOnBytes(topic, data + 2 + keys, size - 2 - keys);
  } catch (const HeadlessKeysExhausted&) {
    // The viewer ended with the keys; a message took the Esc. Not a fault of its own.
  }
  ResetHelpState();
  return 0;
}
