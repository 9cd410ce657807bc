// The terminal's key decoder on the bytes a terminal sends.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "platform/keydecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int count = static_cast<int>(size < 4096 ? size : 4096);
  // As the bytes come while more may follow, and as the last bytes of a burst.
  for (bool final : {false, true}) {
    int at = 0;
    while (at < count) {
      const KeyDecode decoded = DecodeKey(data + at, count - at, final);
      if (decoded.status == KeyDecode::kIncomplete) {
        fuzz::Check(!final, "the last bytes of a burst always decode");
        break;
      }
      fuzz::Check(decoded.length >= 1 && decoded.length <= count - at, "a key takes bytes it has");
      at += decoded.length;
    }
  }
  return 0;
}
