#include "platform/speaker.h"

#include "platform/backend.h"

namespace {
bool g_on = false;
}

// The terminal has one sound: the bell rings when the speaker is switched on.
void PlatformSpeakerOn(uint16_t /*divisor*/) {
  if (!g_on) CurrentBackend().Bell();
  g_on = true;
}

void PlatformSpeakerOff() { g_on = false; }
