#include "model/settings.h"

#include <cstring>

#include "platform/equipment.h"
#include "screen/colors.h"
#include "screen/video.h"

// Per form kind 1 to 40 in order: page 1 horizontal, horizontal increment, vertical,
// vertical increment; the same for page 2 of a two-page form.
const uint8_t DefaultTabTable[kTabTableUsedBytes] = {
    1, 0, 3, 4, 2, 0, 1, 13,  // Form 1040: its values on the lines of the printed 1988 form
    3, 0, 8, 0,  // Schedule A
    3, 0, 5, 0,  // Schedule B
    2, 0, 8, 9, 1, 0, 3, 0,  // Schedule C
    2, 0, 8, 40, 1, 0, 5, 0,  // Schedule D
    1, 0, 8, 0, 2, 0, 5, 0,  // Schedule E
    2, 0, 7, 40, 2, 0, 2, 45,  // Schedule F
    4, 0, 2, 0, 0, 0, 2, 0,  // Schedule R
    2, 0, 8, 0, 1, 0, 5, 0,  // Schedule SE
    4, 0, 2, 0, 0, 0, 2, 0,  // Form 1116
    1, 0, 8, 0, 1, 0, 3, 0,  // Form 2106
    1, 0, 7, 25,  // Form 2119
    1, 0, 9, 0, 1, 0, 3, 0,  // Form 2210
    1, 0, 8, 0,  // Form 2441
    1, 0, 8, 0,  // Form 2688
    1, 0, 8, 0,  // Form 3800
    3, 0, 8, 0,  // Form 3903
    1, 0, 2, 0,  // Form 4136
    2, 0, 7, 0,  // Form 4255
    3, 0, 8, 25, 1, 0, 3, 25,  // Form 4562
    1, 0, 9, 0, 1, 0, 4, 0,  // Form 4684
    1, 0, 8, 12, 1, 0, 3, 17,  // Form 4797
    1, 0, 6, 0,  // Form 4868
    1, 0, 8, 0,  // Form 4952
    1, 0, 8, 0,  // Form 4972
    1, 0, 2, 0,  // Form 5695
    1, 0, 2, 0,  // Form 5884
    3, 0, 7, 33,  // Form 6198
    1, 0, 7, 0,  // Form 6251
    1, 0, 8, 25,  // Form 6252
    1, 0, 8, 0,  // Form 8082
    1, 0, 8, 0,  // Form 8271
    1, 0, 4, 0,  // Form 8275
    1, 0, 5, 0, 1, 0, 2, 0,  // Form 8283
    1, 0, 5, 0,  // Form 8582
    1, 0, 5, 0, 1, 0, 2, 0,  // Form 8598
    4, 0, 8, 0,  // Form 8606
    4, 0, 21, 25,  // Form 8615
    3, 0, 6, 38, 1, 0, 2, 17,  // Form 1040X
    4, 0, 0, 0,  // Schedule
};
const uint8_t AlternateTabTable[kTabTableUsedBytes] = {
    2, 0, 2, 5, 2, 0, 0, 0,  // Form 1040
    1, 0, 5, 0,  // Schedule A
    1, 0, 2, 7,  // Schedule B
    1, 0, 0, 0, 1, 0, 0, 0,  // Schedule C
    1, 0, 5, 40, 1, 0, 2, 0,  // Schedule D
    1, 0, 5, 5, 1, 0, 2, 0,  // Schedule E
    1, 0, 5, 10, 1, 0, 0, 0,  // Schedule F
    1, 0, 0, 0, 1, 0, 0, 0,  // Schedule R
    1, 0, 0, 0, 1, 0, 0, 0,  // Schedule SE
    1, 0, 0, 0, 1, 0, 0, 0,  // Form 1116
    1, 0, 0, 0, 1, 0, 0, 0,  // Form 2106
    1, 0, 0, 0,  // Form 2119
    1, 0, 0, 0, 1, 0, 0, 30,  // Form 2210
    1, 0, 0, 0,  // Form 2441
    1, 0, 0, 0,  // Form 2688
    1, 0, 0, 0,  // Form 3800
    1, 0, 0, 0,  // Form 3903
    1, 0, 0, 0,  // Form 4136
    2, 0, 4, 0,  // Form 4255
    2, 0, 5, 0, 2, 0, 0, 0,  // Form 4562
    2, 0, 0, 0, 2, 0, 0, 0,  // Form 4684
    2, 0, 4, 40, 2, 0, 0, 5,  // Form 4797
    1, 0, 0, 0,  // Form 4868
    1, 0, 5, 0,  // Form 4952
    1, 0, 0, 0,  // Form 4972
    1, 0, 0, 0,  // Form 5695
    1, 0, 0, 0,  // Form 5884
    1, 0, 0, 0,  // Form 6198
    1, 0, 4, 45,  // Form 6251
    1, 0, 0, 0,  // Form 6252
    1, 0, 0, 0,  // Form 8082
    1, 0, 0, 0,  // Form 8271
    3, 0, 0, 0,  // Form 8275
    1, 0, 0, 0, 1, 0, 0, 0,  // Form 8283
    4, 0, 5, 26,  // Form 8582
    1, 0, 0, 0, 1, 0, 0, 0,  // Form 8598
    1, 0, 0, 0,  // Form 8606
    1, 0, 0, 0,  // Form 8615
    1, 0, 0, 0, 1, 0, 0, 0,  // Form 1040X
    4, 0, 0, 0,  // Schedule
};
// First byte of each form kind's tabs; kind 0 shares Form 1040's.
const uint16_t TabOffset[kTabOffsetCount] = {
    0,   0,   8,   12,  16,  24,  32,  40,  48,  56,  64,  72,  80,  84,
    92,  96,  100, 104, 108, 112, 116, 124, 132, 140, 144, 148, 152, 156,
    160, 164, 168, 172, 176, 180, 184, 192, 196, 204, 208, 212, 220,
};

uint8_t TabTable[kTabTableBytes];
int16_t PrintMode = 1;
int16_t PrintDestination = 1;
int16_t PauseBetweenForms = 1;
int16_t HpActive = 0;
int16_t PageLength = 66;
int16_t PrintDelay = 13;
int16_t ComputeKeyScope = 1;
int16_t AutoCompute = 0;
int16_t TravelMode = 1;
int16_t DescriptionReadBlocks = 8;
int16_t ClientBufferBlocks = 8;
char WorkingDirectory[kDirectoryTextBytes] = "";
int16_t PrinterCount = 0;

void RestoreDefaultSettings() {
  LoadColorDefaults(!MonochromeDisplay());
  PrinterCount = static_cast<int16_t>((BiosEquipmentWord() >> 14) & 3);
  std::memcpy(TabTable, DefaultTabTable, kTabTableUsedBytes);
  std::memset(TabTable + kTabTableUsedBytes, 0, kTabTableBytes - kTabTableUsedBytes);
  PrintMode = 1;
  PrintDestination = 1;
  PauseBetweenForms = 1;
  ComputeKeyScope = 1;
  AutoCompute = 0;
  HpActive = 0;
  PageLength = 66;
  TravelMode = 1;
  DescriptionReadBlocks = kDefaultBufferBlocks;
  ClientBufferBlocks = kDefaultBufferBlocks;
  PrintDelay = 13;
}
