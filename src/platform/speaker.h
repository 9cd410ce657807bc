// The PC speaker, as the terminal bell.
#pragma once
#include <cstdint>

void PlatformSpeakerOn(uint16_t divisor);
void PlatformSpeakerOff();
