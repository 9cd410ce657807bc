// Form kinds: names, copies, pages, detail schedules, screen extents and list order.
#pragma once
#include <cstdint>

constexpr int kFormKindCount = 41;  // kinds 0 (filler) to 40
constexpr int kFormListCount = 30;  // kinds with a screen form

struct FormType {
  const char* name;              // at most 11 characters
  uint8_t maxMultiples;          // 0: one copy only; else the highest mult
  uint8_t pages;                 // 0: one page; 2: two pages
  uint16_t firstDetailSchedule;  // 1-based index into the detail schedule table; 0: none
};

extern const FormType FormTypeTable[kFormKindCount];

// The record of a kind; any kind outside 0 to 40 gets the filler record. Inline:
// the searches of the entry list ask it at every step.
inline const FormType& FormTypeOf(int kind) {
  return FormTypeTable[kind >= 0 && kind < kFormKindCount ? kind : 0];
}

struct FormExtent {
  int16_t lastItem;
  int16_t firstItem;
  int16_t lastLine;
  int16_t firstLine;
};

// [kind][0] copy 1, [kind][1] copies 2 and up. All zero: no screen form.
extern const FormExtent FormExtentTable[kFormKindCount][2];

// Extents of a copy: those of copy 1 for mult 1 (or below), of copies 2+ above it.
// A kind outside 0 to 40 gets all zeros.
const FormExtent& FormExtentOf(int kind, int mult);

// Position in the form list per kind, 1 to 30; 0 for a kind without a screen form.
extern const uint8_t FormListPosition[kFormKindCount];

// Kind to position; a kind without a position, or outside 0 to 40, gives 1.
int FormListPositionOf(int kind);
// Position to kind; a position outside 1 to 30 gives kind 1.
int FormKindAtPosition(int position);
