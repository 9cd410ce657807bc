#include "compute/formcells.h"

#include "compute/framework.h"
#include "model/entrylist.h"
#include "startup/state.h"

namespace {

constexpr int kForm1040 = 1;
constexpr int16_t kIdentificationSources[] = {6, 7, 9, 10, 12};

}  // namespace

double NumberOnForm(int kind, int item) {
  const Position saved = CurrentPosition;
  CurrentPosition = {static_cast<int16_t>(kind), 1, static_cast<int16_t>(item), 1};
  const double value = GetValue(item);
  CurrentPosition = saved;
  return value;
}

bool CellOnForm(int kind, int item) {
  const Position saved = CurrentPosition;
  CurrentPosition = {static_cast<int16_t>(kind), 1, static_cast<int16_t>(item), 1};
  const bool exists = CellExists(item);
  CurrentPosition = saved;
  return exists;
}

void StoreOnForm(int kind, int item, double value) {
  const Position saved = CurrentPosition;
  CurrentPosition = {static_cast<int16_t>(kind), 1, static_cast<int16_t>(item), 1};
  StoreNumber(value);
  CurrentPosition = saved;
}

void CopyReturnIdentification(const int16_t* destinations, int count) {
  const Position saved = CurrentPosition;
  for (int i = 0; i < count; ++i) {
    CurrentPosition = {kForm1040, 1, kIdentificationSources[i], 1};
    const EntryNode* source = FindCell(kIdentificationSources[i]);
    CurrentPosition = saved;
    CopyCellTo(saved.form, destinations[i], source);
  }
  CurrentPosition = saved;
}

double WholeDollars(double value) {
  Accumulator = value;
  RoundToDollar();
  return Accumulator;
}

void StoreItemsWithDecimals(const int16_t* list, int decimals) {
  NumberDecimals = static_cast<int16_t>(decimals);
  StoreItems(list);
  NumberDecimals = 0;
}
