#include "compute/formcopies.h"

#include <cctype>
#include <cstdio>

#include "compute/framework.h"
#include "entry/detail.h"
#include "entry/detailtable.h"
#include "model/entrylist.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "startup/state.h"

namespace {

constexpr uint8_t kSlotMenuSecond = 41;  // "Menubar second line"
constexpr int kProgressRow = 2;
constexpr int kCopyColumn = 24;
constexpr size_t kNameLimit = 79;  // a name must be shorter

int CompareCopy(const EntryNode& node, int kind, int copy) {
  if (node.form != kind) return node.form < kind ? -1 : 1;
  if (node.mult != copy) return node.mult < copy ? -1 : 1;
  return 0;
}

std::string TextOfItem(int item) {
  const EntryNode* node = FindCell(item);
  if (node == nullptr || IsDetailLine(*node)) return std::string();
  return CellShownText(node->value);
}

// Moves the position to copy 1 of another form; the saved position is put back by
// the destructor. CurrentNode is left where the last search ended.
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

}  // namespace

CopyFound LocateFormCopy(int kind, int copy) {
  PositionOnFormCopy(kind, copy);
  EntryNode* node = CurrentNode;
  // The search ends on the copy's first entry or next to its place.
  while (node != nullptr && CompareCopy(*node, kind, copy) < 0) node = node->next;
  while (node != nullptr && node->prev != nullptr && CompareCopy(*node->prev, kind, copy) >= 0) node = node->prev;
  if (node == nullptr || node->form != kind) return CopyFound::End;
  FormAnchor = CurrentNode = node;
  return node->mult == copy ? CopyFound::Present : CopyFound::Gap;
}

void ShowComputingCopy(int copy) {
  char text[8];
  std::snprintf(text, sizeof text, "%d", copy);
  GotoXY(kCopyColumn, kProgressRow);
  PutString(text, ColorSlots[kSlotMenuSecond]);
}

void ReadOwnerNames(OwnerNames* names) {
  OnOtherForm place(1, 1);
  names->yourNumber = TextOfItem(7);
  names->spouseNumber = TextOfItem(10);
  names->yourFirst = TextOfItem(201);
  names->yourLast = TextOfItem(202);
  names->spouseFirst = TextOfItem(204);
  names->spouseLast = TextOfItem(205);
}

char OwnerCodeOfCopy(int item, int copy, char previous) {
  const std::string text = TextOfItem(item);
  const char code = static_cast<char>(std::toupper(static_cast<unsigned char>(text.empty() ? ' ' : text[0])));
  if (code == 'T' || code == 'S') return code;
  if (copy <= 1) return 'T';
  return previous == 'T' ? 'S' : 'T';
}

void StoreTextCell(int item, const char* text) {
  CurrentPosition.item = static_cast<int16_t>(item);
  FindCurrentCell();
  CellValue record;
  MakeTextValue(&record, 't', text);
  StoreCellValue(record);
}

void WriteOwnerName(const OwnerNames& names, char code) {
  const bool spouse = code == 'S';
  const std::string& first = spouse ? names.spouseFirst : names.yourFirst;
  const std::string& last = spouse && !names.spouseLast.empty() ? names.spouseLast : names.yourLast;
  std::string name = first;
  if (!last.empty()) {
    if (!name.empty()) name += ' ';
    name += last;
  }
  if (!name.empty() && name.size() < kNameLimit) StoreTextCell(3, name.c_str());
  const std::string& number = spouse ? names.spouseNumber : names.yourNumber;
  if (!number.empty()) StoreTextCell(4, number.c_str());
}

double NumberOf(int form, int item) {
  OnOtherForm place(form, item);
  return GetValue(item);
}

const EntryNode* CellOf(int form, int item) {
  OnOtherForm place(form, item);
  const EntryNode* node = FindCell(item);
  return node != nullptr && !IsDetailLine(*node) ? node : nullptr;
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
  FindCurrentCell();
  if (text != nullptr) PutText(CurrentNode, static_cast<int16_t>(item), text);
  else DeleteItem(CurrentNode, static_cast<int16_t>(item));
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
  if (schedule < 1 || schedule > kDetailScheduleCount) return 0;
  const DetailSchedule& record = DetailScheduleTable[schedule];
  CurrentPosition.item = static_cast<int16_t>(record.storageItem);
  CurrentPosition.sub = 1;
  EntryNode* node = FindCurrentCell();
  if (node != nullptr && CompareKeys(KeyOf(*node), CurrentKey()) < 0) node = node->next;
  int count = 0;
  for (; node != nullptr && node->form == CurrentPosition.form && node->mult == CurrentPosition.mult &&
         node->item == record.storageItem && node->sub < kTotalsLine && count < room;
       node = node->next) {
    CurrentNode = node;
    if (IsDetailLine(*node)) subs[count++] = node->sub;
  }
  return count;
}

EntryNode* ScheduleLine(int schedule, int sub) {
  if (schedule < 1 || schedule > kDetailScheduleCount) return nullptr;
  CurrentPosition.item = static_cast<int16_t>(DetailScheduleTable[schedule].storageItem);
  CurrentPosition.sub = static_cast<int16_t>(sub);
  EntryNode* node = FindCurrentCell();
  const bool found = IsCurrentKey(node) && IsDetailLine(*node);
  CurrentPosition.sub = 1;
  return found ? node : nullptr;
}

double LineColumnNumber(const EntryNode* line, int column) {
  if (line == nullptr) return 0;
  const CellValue* value = DetailColumn(*line, column);
  return value != nullptr ? CellNumber(*value) : 0.0;
}

void StoreScheduleColumn(int schedule, int sub, int column, double value) {
  if (schedule < 1 || schedule > kDetailScheduleCount) return;
  const DetailSchedule& record = DetailScheduleTable[schedule];
  CurrentPosition.item = static_cast<int16_t>(record.storageItem);
  CurrentPosition.sub = static_cast<int16_t>(sub);
  FindCurrentCell();
  DetailWindow.column = static_cast<int16_t>(column);
  DetailWindow.columnCount = record.columnCount;
  if (value == 0) {
    EraseDetailColumn();
  } else {
    CellValue cell;
    MakeNumberValue(&cell, value, FormatNumber(value));
    StoreColumnRecord(cell);
  }
  CurrentPosition.sub = 1;
}
