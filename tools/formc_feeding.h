// Which form cells a detail schedule feeds, as the form description compiler
// checks the sources: the item ranges of the program's own schedule table, less
// the amounts typed on the form lines where a schedule's own lines print.
#pragma once
#include "model/detailtable.h"

namespace formc {

struct UnfedCell {
  int form;
  int item;
};
inline constexpr UnfedCell kUnfedCells[] = {{4, 76}, {4, 78}, {4, 80}, {4, 82}, {4, 84},
                                            {7, 73}, {7, 77}, {7, 79}};

// The schedule (1-based number) that feeds a cell, or 0.
inline int FeedingScheduleNumber(int form, int item) {
  for (const UnfedCell& c : kUnfedCells)
    if (c.form == form && c.item == item) return 0;
  for (int s = 1; s <= kDetailScheduleCount; ++s) {
    const DetailSchedule& r = DetailScheduleTable[s];
    if (r.form == form && item >= r.firstItem && item <= r.lastItem) return s;
  }
  return 0;
}

}  // namespace formc
