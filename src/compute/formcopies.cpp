#include "compute/formcopies.h"

#include "compute/framework.h"
#include "model/detailtable.h"
#include "model/entrylist.h"
#include "model/position.h"

namespace {

// Moves the position to copy 1 of another form; the destructor puts the saved
// position back. CurrentNode is left where the last search ended.
class OnOtherForm {
 public:
  OnOtherForm(int form, int item) : saved_(CurrentPosition) {
    CurrentPosition = {static_cast<int16_t>(form), 1, static_cast<int16_t>(item), 1};
  }
  ~OnOtherForm() { CurrentPosition = saved_; }
  OnOtherForm(const OnOtherForm&) = delete;
  OnOtherForm& operator=(const OnOtherForm&) = delete;

 private:
  Position saved_;
};

bool ValidSchedule(int schedule) { return schedule >= 1 && schedule <= kDetailScheduleCount; }

}  // namespace

double NumberOf(int form, int item) {
  OnOtherForm place(form, item);
  return GetValue(item);
}

bool CellExistsOn(int form, int item) {
  OnOtherForm place(form, item);
  return CellExists(item);
}

void StoreNumberOn(int form, int item, double value) {
  OnOtherForm place(form, item);
  StoreNumber(value);
}

void StoreTextOn(int form, int item, const char* text) {
  OnOtherForm place(form, item);
  StoreTextItem(item, text);
}

double RoundedDollars(double value) {
  Accumulator = value;
  RoundToDollar();
  return Accumulator;
}

void StoreItemsWithDecimals(const int16_t* list, int decimals) {
  NumberDecimals = static_cast<int16_t>(decimals);
  StoreItems(list);
  NumberDecimals = 0;
}

int ScheduleLineSubs(int schedule, int16_t* subs, int room) {
  if (!ValidSchedule(schedule)) return 0;
  const DetailSchedule& record = DetailScheduleTable[schedule];
  int count = 0;
  for (EntryNode* node = FirstScheduleLine(record); IsScheduleLine(node, record) && count < room; node = node->next) {
    CurrentNode = node;
    if (IsDetailLine(*node)) subs[count++] = node->sub;
  }
  return count;
}

EntryNode* ScheduleLine(int schedule, int sub) {
  if (!ValidSchedule(schedule)) return nullptr;
  CurrentPosition.item = static_cast<int16_t>(DetailScheduleTable[schedule].storageItem);
  CurrentPosition.sub = static_cast<int16_t>(sub);
  EntryNode* node = FindCurrentCell();
  const bool found = IsCurrentKey(node) && IsDetailLine(*node);
  CurrentPosition.sub = 1;
  return found ? node : nullptr;
}

void CopyIdentification(const int16_t* destinations, int count) {
  static constexpr int16_t kSources[5] = {6, 7, 9, 10, 12};
  for (int i = 0; i < count && i < 5; ++i) {
    const EntryNode* source = nullptr;
    {
      OnOtherForm place(1, kSources[i]);
      source = FindCell(kSources[i]);
    }
    CopyCellTo(CurrentPosition.form, destinations[i], source);
  }
}
