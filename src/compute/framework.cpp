#include "compute/framework.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "compute/form1040.h"
#include "compute/scheduleD.h"
#include "model/carrycode.h"
#include "model/detailline.h"
#include "model/detailtable.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "model/messages.h"
#include "model/position.h"

double ItemValues[kItemValueCount];
double Accumulator = 0.0;
int16_t FilingStatusIndex = 0;
int16_t NumberDecimals = 0;
int16_t FormComputedSinceSubPart = 0;

const char* const SubPartNames[7] = {"omitted", "entire", "page 1", "taxable income", "tax", "credits", "other taxes"};

namespace {

ComputeProgress SilentProgress;
ComputeProgress* Progress = &SilentProgress;

bool HasCopies(int kind) { return FormTypeOf(kind).maxMultiples > 0; }

bool InCurrentCopy(const EntryNode& node) {
  if (node.form != CurrentPosition.form) return false;
  return !HasCopies(node.form) || node.mult == CurrentPosition.mult;
}

// A detail line's columns are freed with it.
void DeleteCurrentCell() {
  if (!IsCurrentKey(CurrentNode)) return;
  if (IsDetailLine(*CurrentNode)) FreeDetailColumns(CurrentNode);
  DeleteValue();
}

void StoreNumberAtCurrent(double value) {
  FindCurrentCell();
  if (value == 0.0) {
    DeleteCurrentCell();
    return;
  }
  CellValue record;
  MakeNumberValue(&record, value, FormatNumber(value));
  if (const Notice notice = StoreNotice(StoreCellValue(record))) Progress->Report(notice);
}

// Column `column` of `count` of the detail line at CurrentPosition.
void StoreLineColumn(int column, int count, const CellValue& record) {
  if (const Notice notice = StoreDetailColumn(column, count, record)) Progress->Report(notice);
}

// The destination of a carry-code cell; false when it names a place outside the
// list's keys (the record may come from a client file). A detail column is taken
// with its schedule's column count, whatever the record says.
bool ReadCarryTarget(const CellValue& value, CarryDestination* target) {
  if (!ReadCarryDestination(value, target)) return false;
  const int form = static_cast<int8_t>(target->form);
  const int mult = static_cast<int8_t>(target->mult);
  if (form < 1 || form > 40 || mult < 1 || mult > 99) return false;
  if (!HasCopies(form)) target->mult = 1;
  if (target->item < 1 || target->item > 999) return false;
  if (target->schedule == 0) return target->sub == 1;
  if (target->schedule < 0 || target->schedule > kDetailScheduleCount) return false;
  if (target->sub < 1 || target->sub > kTotalsLine) return false;
  target->columnCount = DetailScheduleTable[target->schedule].columnCount;
  return target->column >= 0 && target->column < target->columnCount;
}

bool IsNumeric(const CellValue& value) { return value.kind == 'n' || value.kind == 'f'; }

}  // namespace

// ---------------------------------------------------------------------------
// Searching

EntryNode* FindCurrentCell() { return CurrentNode = FindNear(CurrentNode); }

EntryNode* FindFromAnchor() {
  const int kind = CurrentPosition.form;
  if (EntryNode* start = CopyStartNode(kind, CurrentPosition.mult)) return FindForward(start);
  EntryNode* anchor = FormAnchor;
  if (EntryList.tail != nullptr && EntryList.tail->form < kind) return EntryList.tail;  // nothing from here on
  if (anchor == nullptr) return FindForward(EntryList.head);
  if (CompareKeys(KeyOf(*anchor), CurrentKey()) <= 0) return FindForward(anchor);
  // Behind the anchor: walk back to a kind not far below it, else on from the head.
  if (anchor->form / 2 < kind) return FindBackward(anchor);
  return FindForward(EntryList.head);
}

void PositionOnFormCopy(int kind, int mult) {
  CurrentPosition.form = static_cast<int16_t>(kind);
  CurrentPosition.mult = static_cast<int16_t>(HasCopies(kind) ? mult : 1);
  CurrentPosition.item = 1;
  CurrentPosition.sub = 1;
  FormAnchor = CurrentNode = FindFromAnchor();
}

EntryNode* FindCell(int item) {
  CurrentPosition.item = static_cast<int16_t>(item);
  return IsCurrentKey(FindCurrentCell()) ? CurrentNode : nullptr;
}

// ---------------------------------------------------------------------------
// Items

void LoadItems(int first, int last) {
  for (int item = first; item <= last; ++item) ItemValues[item] = 0.0;
  CurrentPosition.item = static_cast<int16_t>(first);
  EntryNode* node = FindCurrentCell();
  // The search may end on the last node before the range.
  if (node != nullptr && CompareKeys(KeyOf(*node), CurrentKey()) < 0) node = node->next;
  while (node != nullptr && InCurrentCopy(*node) && node->item <= last) {
    if (node->item >= first && IsNumeric(node->value)) ItemValues[node->item] = CellNumber(node->value);
    CurrentNode = node;
    node = node->next;
  }
  if (node != nullptr) CurrentNode = node;
}

bool CellExists(int item) { return FindCell(item) != nullptr; }

double GetValue(int item) {
  const EntryNode* node = FindCell(item);
  Accumulator = node != nullptr ? CellNumber(node->value) : 0.0;
  return Accumulator;
}

void StoreItems(StoreList list) {
  for (const int16_t* item = list; *item != 0; ++item) {
    CurrentPosition.item = *item;
    StoreNumberAtCurrent(ItemValues[*item]);
  }
}

void StoreCount(int count, int item) {
  CurrentPosition.item = static_cast<int16_t>(item);
  StoreNumber(static_cast<int16_t>(count));
}

void StoreNumber(double value) { StoreNumberAtCurrent(value); }

void CopyCellTo(int kind, int item, const EntryNode* source) {
  const Position saved = CurrentPosition;
  CurrentPosition.form = static_cast<int16_t>(kind);
  // A kind without copies keeps all its entries in copy 1.
  if (!HasCopies(kind)) CurrentPosition.mult = 1;
  CurrentPosition.item = static_cast<int16_t>(item);
  FindCurrentCell();
  if (source != nullptr && !IsDetailLine(*source)) {
    CellValue record;
    CopyCellValue(&record, source->value);
    if (const Notice notice = StoreNotice(StoreCellValue(record))) Progress->Report(notice);
  } else {
    DeleteCurrentCell();
  }
  CurrentPosition.form = saved.form;
  CurrentPosition.mult = saved.mult;
}

void ApplyCarryCode(int valueItem, int carryItem) {
  const EntryNode* source = FindCell(valueItem);
  if (source != nullptr && IsDetailLine(*source)) source = nullptr;
  const EntryNode* carry = FindCell(carryItem);
  CarryDestination target{};
  if (carry == nullptr || !ReadCarryTarget(carry->value, &target)) return;
  CellValue record;
  if (source != nullptr) CopyCellValue(&record, source->value);

  const int16_t savedForm = CurrentPosition.form;
  const int16_t savedMult = CurrentPosition.mult;
  CurrentPosition = {target.form, target.mult, target.item, target.sub};
  FindCurrentCell();
  if (target.schedule != 0) {
    if (source != nullptr) StoreLineColumn(target.column, target.columnCount, record);
    else EraseDetailColumnAt(target.column);
  } else if (source != nullptr) {
    if (const Notice notice = StoreNotice(StoreCellValue(record))) Progress->Report(notice);
  } else {
    DeleteCurrentCell();
  }
  CurrentPosition.form = savedForm;
  CurrentPosition.mult = savedMult;
  CurrentPosition.sub = 1;
}

void ApplySumList(SumList list) {
  const int16_t* p = list;
  while (*p != 0) {
    const int target = *p++;
    double sum = 0.0;
    for (; *p != 0; ++p) sum += *p > 0 ? ItemValues[*p] : -ItemValues[-*p];
    ItemValues[target] = sum;
    ++p;
  }
}

void ApplyMinList(MinList list) {
  for (const int16_t* p = list; *p != 0; p += 3) {
    double value = ItemValues[p[1]];
    if (ItemValues[p[2]] < value) value = ItemValues[p[2]];
    if (value < 0.0) value = 0.0;
    ItemValues[p[0]] = value;
  }
}

// ---------------------------------------------------------------------------
// Detail schedules

void TotalDetailSchedules(int first, int count) {
  for (int s = first, handled = 0; handled < count && s >= 1 && s <= kDetailScheduleCount; ++s, ++handled) {
    const DetailSchedule& schedule = DetailScheduleTable[s];
    if (schedule.form != CurrentPosition.form) return;
    const int columns = schedule.columnCount;
    int firstNumeric = 0;
    while (firstNumeric < columns && schedule.columnKinds[firstNumeric] != 'n') ++firstNumeric;
    if (firstNumeric == columns) continue;

    double totals[kMaxDetailColumns] = {};
    CurrentPosition.item = static_cast<int16_t>(schedule.storageItem);
    CurrentPosition.sub = 1;
    EntryNode* node = FindCurrentCell();
    if (node != nullptr && CompareKeys(KeyOf(*node), CurrentKey()) < 0) node = node->next;
    for (; node != nullptr && InCurrentCopy(*node) && node->item == schedule.storageItem && node->sub < kTotalsLine;
         node = node->next) {
      CurrentNode = node;
      if (!IsDetailLine(*node)) continue;
      for (int c = firstNumeric; c < columns; ++c) {
        if (schedule.columnKinds[c] != 'n') continue;
        const CellValue* column = DetailColumn(*node, c);
        if (column != nullptr) totals[c] += CellNumber(*column);
      }
    }
    if (node != nullptr) CurrentNode = node;

    CurrentPosition.sub = kTotalsLine;
    FindCurrentCell();
    for (int c = firstNumeric; c < columns; ++c) {
      if (schedule.columnKinds[c] != 'n') continue;
      if (totals[c] == 0.0) {
        EraseDetailColumnAt(c);
      } else {
        CellValue record;
        MakeNumberValue(&record, totals[c], FormatNumber(totals[c]));
        StoreLineColumn(c, columns, record);
      }
      if (schedule.targetItems[c] != 0) ItemValues[schedule.targetItems[c]] = totals[c];
    }
    CurrentPosition.sub = 1;
  }
  CurrentPosition.sub = 1;
}

void SplitWagesBySpouse(int schedule, int yoursItem, int spouseItem, int codeColumn, int amountColumn) {
  if (schedule < 1 || schedule > kDetailScheduleCount) return;
  const DetailSchedule& record = DetailScheduleTable[schedule];
  if (record.form != CurrentPosition.form) return;
  ItemValues[yoursItem] = 0.0;
  ItemValues[spouseItem] = 0.0;
  CurrentPosition.item = static_cast<int16_t>(record.storageItem);
  CurrentPosition.sub = 1;
  EntryNode* node = FindCurrentCell();
  if (node != nullptr && CompareKeys(KeyOf(*node), CurrentKey()) < 0) node = node->next;
  for (; node != nullptr && InCurrentCopy(*node) && node->item == record.storageItem && node->sub < kTotalsLine;
       node = node->next) {
    CurrentNode = node;
    if (!IsDetailLine(*node)) continue;
    const CellValue* amount = DetailColumn(*node, amountColumn);
    if (amount == nullptr) continue;
    const CellValue* code = DetailColumn(*node, codeColumn);
    char letter = 'T';
    if (code != nullptr) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(CellShownText(*code)[0])));
    ItemValues[letter == 'S' ? spouseItem : yoursItem] += CellNumber(*amount);
  }
  if (node != nullptr) CurrentNode = node;
  CurrentPosition.sub = 1;
}

// ---------------------------------------------------------------------------
// Numbers

void RoundToDollar() {
  if (Accumulator > 0.0) Accumulator += 0.5;
  else if (Accumulator < 0.0) Accumulator -= 0.5;
  Accumulator = std::trunc(Accumulator);
}

void TruncateToDollar() { Accumulator = std::trunc(Accumulator); }

// The integer part of a value below 1E+13 whose fraction is below 0.99 is what the
// 15-digit form cut at its point shows: rounding to 15 digits keeps at least two
// decimals there and cannot carry into the integer part.
bool FormatWholePart(double value, char* text) {
  const double magnitude = std::fabs(value);
  if (!(magnitude < 1e13)) return false;
  auto number = static_cast<uint64_t>(magnitude);  // the whole part: below 1E+13, exact
  if (magnitude - static_cast<double>(number) >= 0.99) return false;
  // Two digits at a time from the end of a buffer.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char digits[24];
  char* first = digits + sizeof digits;
  while (number >= 100) {
    const auto pair = static_cast<unsigned>(number % 100) * 2;
    number /= 100;
    *--first = kPairs[pair + 1];
    *--first = kPairs[pair];
  }
  if (number >= 10) {
    *--first = kPairs[number * 2 + 1];
    *--first = kPairs[number * 2];
  } else {
    *--first = static_cast<char>('0' + number);
  }
  char* out = text;
  if (value < 0) *out++ = '-';
  while (first < digits + sizeof digits) *out++ = *first++;
  *out = '\0';
  return true;
}

const char* FormatNumber(double value) {
  static char text[64];
  if (value == 0.0) {
    text[0] = '\0';
    return text;
  }
  if (NumberDecimals <= 0 && FormatWholePart(value, text)) return text;
  std::snprintf(text, sizeof text, "%.15G", value);
  const char* exponent = std::strchr(text, 'E');
  bool writtenOut = false;
  if (exponent != nullptr && exponent[1] == '-') {
    // Below 0.0001 the point of the exponent form is not the value's: write it out.
    std::snprintf(text, sizeof text, "%.30f", value);
    writtenOut = true;
  } else if (exponent != nullptr) {
    return text;  // 1E+15 and up: no fraction to cut
  }
  char* point = std::strchr(text, '.');
  if (point == nullptr) return text;
  char* end = point + 1;
  for (int i = 0; i < NumberDecimals && *end != '\0'; ++i) ++end;
  *end = '\0';
  if (writtenOut)
    while (end > point + 1 && end[-1] == '0') *--end = '\0';
  if (end == point + 1) *point = '\0';
  return text;
}

// ---------------------------------------------------------------------------
// Dispatch and order

void ComputeForm() {
  const int kind = CurrentPosition.form;
  if (kind < 1 || kind > 40) return;
  const FormComputationEntry& entry = FormComputationTable[kind];
  if (!entry.computed) {
    Progress->Report({Message::NotComputed, FormTypeOf(kind).name});
    return;
  }
  if (entry.run == nullptr) return;
  Progress->Computing("computing ", FormTypeOf(kind).name);
  entry.run();
  Progress->Done();
}

void ComputeFormKind(int kind) {
  PositionOnFormCopy(kind, 1);
  if (CurrentNode == nullptr || CurrentNode->form != kind) return;
  FormComputedSinceSubPart = 1;
  ComputeForm();
}

void ComputeSubPart(int part) {
  PositionOnFormCopy(1, 1);
  Progress->Computing("computing 1040 sub part ", SubPartNames[part >= 0 && part <= 6 ? part : 0]);
  using SubPart = void (*)();
  static constexpr SubPart kSubParts[5] = {ComputePageOne, ComputeTaxableIncome, ComputeTax, ComputeCredits,
                                           ComputeOtherTaxes};
  if (part >= 2 && part <= 6) {
    for (int p = part - 2; p < 5; ++p) {
      CurrentPosition.sub = 1;
      kSubParts[p]();
    }
  }
  ComputeForm1040();
  FormComputedSinceSubPart = 0;
  Progress->Done();
}

void ComputeSubPartIfChanged(int part) {
  if (FormComputedSinceSubPart != 0) ComputeSubPart(part);
}

void ComputeEntireReturn() {
  FormComputedSinceSubPart = 0;
  ComputeFormKind(40);  // 1  optional schedules
  ComputeFormKind(20);  // 2  Form 4562
  ComputeFormKind(37);  // 3  Form 8606
  ComputeFormKind(31);  // 4  Form 8082
  ComputeFormKind(32);  // 5  Form 8271
  ComputeFormKind(28);  // 6  Form 6198
  ComputeFormKind(3);   // 7  Schedule B
  ComputeFormKind(4);   // 8  Schedule C
  ComputeFormKind(7);   // 9  Schedule F
  ComputeFormKind(12);  // 10 Form 2119
  ComputeFormKind(30);  // 11 Form 6252
  ComputeFormKind(22);  // 12 Form 4797
  ComputeFormKind(5);   // 13 Schedule D
  ComputeFormKind(6);   // 14 Schedule E
  ComputeFormKind(24);  // 15 Form 4952
  ComputeSubPart(2);    // 16 page 1: total income, adjusted gross income
  ComputeFormKind(11);  // 17 Form 2106
  ComputeFormKind(17);  // 18 Form 3903
  ComputeSubPartIfChanged(2);  // 19
  ComputeFormKind(21);  // 20 Form 4684
  ComputeFormKind(2);   // 21 Schedule A
  ComputeSubPart(3);    // 22 taxable income
  ComputeCapitalLossCarryover();  // Schedule D's carryovers, by taxable income
  ComputeSubPart(4);    // 23 tax
  ComputeFormKind(38);  // 24 Form 8615
  ComputeFormKind(14);  // 25 Form 2441
  ComputeFormKind(29);  // 26 Form 6251
  ComputeSubPartIfChanged(5);  // 27
  ComputeFormKind(16);  // 28 Form 3800
  ComputeSubPart(5);    // 29 credits
  ComputeFormKind(9);   // 30 Schedule SE
  ComputeFormKind(19);  // 31 Form 4255
  ComputeSubPart(6);    // 32 other taxes, payments, refund or amount owed
  ComputeFormKind(13);  // 33 Form 2210
}

// ---------------------------------------------------------------------------
// Entry point

void RunComputation(int scope, ComputeProgress& progress) {
  const ProgressScope running(progress);
  CurrentPosition.item = 1;
  CurrentPosition.sub = 1;
  if (scope == 1) CurrentPosition.form = kEntireReturn;
  DetermineFilingStatus();
  CurrentPosition.item = 1;
  CurrentPosition.sub = 1;
  const int kind = CurrentPosition.form;
  if (kind == kEntireReturn) {
    ComputeEntireReturn();
  } else if (kind >= 1 && kind <= 40 && HasCopies(kind)) {
    PositionOnFormCopy(kind, 1);
    ComputeForm();
  } else if (kind >= 1 && kind <= 40) {
    PositionOnFormCopy(kind, 1);
    if (CurrentNode != nullptr && CurrentNode->form == kind) ComputeForm();
  }
}

void RunComputation(int scope) { RunComputation(scope, SilentProgress); }

ComputeProgress& RunningProgress() { return *Progress; }

ProgressScope::ProgressScope(ComputeProgress& progress) : saved_(Progress) { Progress = &progress; }

ProgressScope::~ProgressScope() { Progress = saved_; }

void ResetComputeState() {
  for (double& value : ItemValues) value = 0.0;
  Accumulator = 0.0;
  FilingStatusIndex = 0;
  NumberDecimals = 0;
  FormComputedSinceSubPart = 0;
}
