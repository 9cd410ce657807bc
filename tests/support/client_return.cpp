#include "support/client_return.h"

#include <random>
#include <vector>

#include "compute/compute_support.h"
#include "model/detailtable.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "support/large_return.h"

using namespace compute_test;

namespace {

// Schedules and forms a client may have, with the chance of each.
struct Possible {
  int form;
  double chance;
};
constexpr Possible kForms[] = {{2, 0.5}, {3, 0.6}, {4, 0.3}, {5, 0.35}, {6, 0.25}, {9, 0.25}, {11, 0.15},
                               {14, 0.2}, {20, 0.15}, {29, 0.05}, {13, 0.05}};

void FillCells(int form, std::mt19937& random, double share) {
  std::uniform_real_distribution<double> chance(0, 1);
  std::uniform_int_distribution<int> dollars(1, 40000);
  for (const DescriptionNode* node = FormDescriptionIndex[form]; node != nullptr && node->form == form;
       node = node->next) {
    if (node->cellWidth == 0 || chance(random) >= share) continue;
    if (node->cellKind == 'n') SetNumber(form, node->item, dollars(random));
    else if (node->cellKind == 't') SetText(form, node->item, "Client text", 't');
  }
}

void FillSchedules(int form, std::mt19937& random) {
  std::uniform_int_distribution<int> lines(0, 4);
  std::uniform_int_distribution<int> dollars(1, 30000);
  for (int s = 1; s <= kDetailScheduleCount; ++s) {
    const DetailSchedule& schedule = DetailScheduleTable[s];
    if (schedule.form != form) continue;
    const int count = lines(random);
    for (int line = 1; line <= count; ++line)
      for (int c = 0; c < schedule.columnCount; ++c) {
        if (schedule.columnKinds[c] == 'n') SetColumnNumber(form, schedule.storageItem, line, c, schedule.columnCount, dollars(random));
        else if (schedule.columnKinds[c] == 't') SetColumnText(form, schedule.storageItem, line, c, schedule.columnCount, "Payer");
      }
  }
}

}  // namespace

size_t BuildClientReturn(unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> chance(0, 1);
  static constexpr int kStatusBoxes[] = {19, 21, 23, 25};
  Check(1, kStatusBoxes[random() % 4]);
  Check(1, 30);
  SetText(1, 201, "Pat");
  SetText(1, 202, "Client");
  FillCells(1, random, 0.35);
  FillSchedules(1, random);
  for (const Possible& possible : kForms) {
    if (chance(random) >= possible.chance) continue;
    FillCells(possible.form, random, 0.4);
    FillSchedules(possible.form, random);
  }
  return CountEntries();
}
