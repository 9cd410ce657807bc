// The user settings the program runs with: print, computation and travel settings,
// buffer sizes, the per-form print offsets and the defaults file's layout.
#pragma once
#include <cstdint>

#include "platform/dos.h"

// A remembered drive and directory ("C:\DIR\SUB") and its terminator.
constexpr int kDirectoryTextBytes = kDosPathChars + 1;

constexpr int kTabTableBytes = 400;
constexpr int kTabTableUsedBytes = 224;
constexpr int kTabOffsetCount = 41;

// Per-form print offsets: 4 bytes a page from each form kind's TabOffset.
extern uint8_t TabTable[kTabTableBytes];
extern const uint8_t DefaultTabTable[kTabTableUsedBytes];
extern const uint8_t AlternateTabTable[kTabTableUsedBytes];
extern const uint16_t TabOffset[kTabOffsetCount];

// Print settings.
extern int16_t PrintMode;          // 0 fill-in, 1 overlay, 2 laser substitute, 3 simulated
extern int16_t PrintDestination;   // 1 printer, 0 screen
extern int16_t PauseBetweenForms;  // 1 prompt before and after every page
extern int16_t HpActive;           // 1 LaserJet II sequences and dot offsets
extern int16_t PageLength;         // printed lines per page
extern int16_t PrintDelay;         // busy-wait length of the print output
// Computation and travel.
extern int16_t ComputeKeyScope;    // 1 entire return, 0 current form
extern int16_t AutoCompute;        // compute after every accepted entry
extern int16_t TravelMode;         // F7/F8: 1 to the next form kind
// Buffer sizes in 512-byte units.
extern int16_t DescriptionReadBlocks;
extern int16_t ClientBufferBlocks;
// The directory the program works in.
extern char WorkingDirectory[kDirectoryTextBytes];
// Not saved: printers in the equipment list, 0 to 3.
extern int16_t PrinterCount;

// Defaults file layout.
constexpr int kDefaultsTextOffset = 540;
constexpr int kDefaultsTextCount = 6;       // Form 1040 items 191 to 196
constexpr int16_t kDefaultsFirstItem = 191;
constexpr int kDefaultsMaxBlocks = 40;      // larger buffer sizes load as kDefaultBufferBlocks
constexpr int16_t kDefaultBufferBlocks = 8;
extern const char kDefaultsFileName[];      // "taxconfg.cfg"

// Every setting but the directories to its program default, the colour defaults of
// the adapter, the printer count.
void RestoreDefaultSettings();
