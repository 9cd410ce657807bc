#include "compute/form1040.h"

#include <cmath>
#include <cstring>
#include <string>

#include "compute/formcopies.h"
#include "compute/framework.h"
#include "model/entrylist.h"
#include "model/position.h"

const RateScheduleRow RateScheduleTable[4][4] = {
    {{0, 0, 0.15}, {17850, 2677.50, 0.28}, {43150, 9761.50, 0.33}, {89560, 25076.80, 0.28}},
    {{0, 0, 0.15}, {29750, 4462.50, 0.28}, {71900, 16264.50, 0.33}, {149250, 41790, 0.28}},
    {{0, 0, 0.15}, {14875, 2231.25, 0.28}, {35950, 8132.25, 0.33}, {113300, 33657.75, 0.28}},
    {{0, 0, 0.15}, {23900, 3585, 0.28}, {61650, 14155, 0.33}, {123790, 34661.20, 0.28}},
};

const int16_t StandardDeductionTable[4][5] = {
    {3000, 3750, 4500, 3000, 3000},
    {5000, 5600, 6200, 6800, 7400},
    {2500, 3100, 3700, 4300, 4900},
    {4400, 5150, 5900, 4400, 4400},
};

namespace {

constexpr double kExemptionAmount = 1950;
constexpr double kPhaseOutRate = 0.05;
constexpr double kPhaseOutPerExemption = 546;
constexpr double kTaxTableLimit = 50000;
constexpr int kDependentMinimum = 500;
constexpr int kNameLineLimit = 79;

constexpr int16_t kPageOneSums[] = {
    79,  43,  56,  69,  0,                                                                        //
    102, 81,  82,  84,  85,  86,  87,  88,  89,  90,  92,  94,  95,  96,  97,  99,  101, 0,       //
    112, 103, 104, 105, 106, 107, 108, 111, 0,                                                    //
    114, 102, -112, 0,                                                                            //
    115, 114, 0,                                                                                  //
    0};
constexpr int16_t kPageOneStores[] = {79, 81, 101, 102, 112, 114, 115, 132, 165, 206, 207, 0};

constexpr int16_t kTaxableIncomeSums[] = {131, 115, -128, 0, 133, 131, -132, 0, 0};
constexpr int16_t kTaxableIncomeStores[] = {128, 129, 131, 133, 0};

constexpr int16_t kTaxSums[] = {143, 141, 142, 0, 144, 140, 143, 0, 0};
constexpr int16_t kTaxStores[] = {140, 143, 144, 0};

constexpr int16_t kCreditSums[] = {152, 149, 150, 0, 154, 145, 146, 147, 152, 153, 0, 155, 144, -154, 0, 0};
constexpr int16_t kCreditStores[] = {152, 154, 155, 0};

constexpr int16_t kOtherTaxSums[] = {
    160, 158, 159, 0,                                //
    163, 155, 156, 157, 160, 161, 162, 0,            //
    172, 165, 166, 167, 168, 169, 170, 171, 0,       //
    173, 163, -172, 0,                               //
    0};
constexpr int16_t kOtherTaxStores[] = {160, 163, 172, 173, 174, 175, 177, 0};

int CountCells(std::initializer_list<int> items) {
  int count = 0;
  for (int item : items)
    if (CellExists(item)) ++count;
  return count;
}

// The shown text of a Form 1040 cell, or null when it has none.
const char* CellText(int item) {
  const EntryNode* node = FindCell(item);
  return node != nullptr && !IsDetailLine(*node) ? CellShownText(node->value) : nullptr;
}

void BuildNameLine() {
  const char* first = CellText(201);
  const char* last = CellText(202);
  const char* spouseFirst = CellText(204);
  const char* spouseLast = CellText(205);
  std::string line;
  if (first != nullptr) line.append(first).append(" ");
  if (spouseFirst != nullptr) {
    if (spouseLast != nullptr && last != nullptr) line.append(last).append(" ");
    line.append("& ").append(spouseFirst).append(" ");
    if (spouseLast != nullptr) line.append(spouseLast);
    else if (last != nullptr) line.append(last);
  } else if (last != nullptr) {
    line.append(last);
  }
  if (line.empty() || line.size() >= kNameLineLimit) return;
  FindCell(6);
  PutText(CurrentNode, 6, line.c_str());
}

void PutMark(int item, bool marked) {
  FindCell(item);
  if (marked) PutText(CurrentNode, static_cast<int16_t>(item), "X");
  else DeleteItem(CurrentNode, static_cast<int16_t>(item));
}

}  // namespace

void DetermineFilingStatus() {
  const Position saved = CurrentPosition;
  EntryNode* savedNode = CurrentNode;
  CurrentPosition = {1, 1, 1, 1};
  FilingStatusIndex = 1;
  static constexpr int kBoxes[4] = {19, 21, 23, 25};
  for (int status = 0; status < 4; ++status)
    if (CellExists(kBoxes[status])) {
      FilingStatusIndex = static_cast<int16_t>(status);
      break;
    }
  CurrentPosition = saved;
  CurrentNode = savedNode;
}

void ComputePageOne() {
  LoadItems(43, 111);
  const int boxes = CountCells({30, 34});
  StoreCount(boxes, 32);  // before the walk over the schedule lines behind item 207
  BuildNameLine();
  SplitWagesBySpouse(1, 206, 207, 1, 2);
  TotalDetailSchedules(1, 99);
  ApplySumList(kPageOneSums);
  ItemValues[79] += boxes;
  ItemValues[132] = ItemValues[79] * kExemptionAmount;
  StoreItems(kPageOneStores);
}

int16_t DependentStandardDeduction(int16_t amount, int16_t boxes) {
  double earned = GetValue(81) + GetValue(87) + GetValue(96);
  if (earned < kDependentMinimum) earned = kDependentMinimum;
  if (earned > amount) earned = amount;
  const int perBox = FilingStatusIndex == 0 || FilingStatusIndex == 3 ? 750 : 600;
  double result = earned + static_cast<double>(boxes) * perBox;
  if (result > amount) result = amount;
  return static_cast<int16_t>(std::trunc(result));
}

void ComputeTaxableIncome() {
  LoadItems(115, 132);
  const int boxes = CountCells({116, 117, 118, 119});
  StoreCount(boxes, 121);
  double standard = 0;
  if (!CellExists(125)) {
    const int status = FilingStatusIndex >= 0 && FilingStatusIndex <= 3 ? FilingStatusIndex : 1;
    int16_t amount = StandardDeductionTable[status][boxes];
    if (CellExists(122)) amount = DependentStandardDeduction(amount, static_cast<int16_t>(boxes));
    standard = amount;
  }
  if (standard >= ItemValues[129]) {
    ItemValues[128] = standard;
    ItemValues[129] = 0;
  } else {
    ItemValues[128] = ItemValues[129];
  }
  ApplySumList(kTaxableIncomeSums);
  if (ItemValues[133] < 0) ItemValues[133] = 0;
  StoreItems(kTaxableIncomeStores);
}

void TaxByRateSchedule(double exemptions) {
  const int status = FilingStatusIndex >= 0 && FilingStatusIndex <= 3 ? FilingStatusIndex : 1;
  const RateScheduleRow* rows = RateScheduleTable[status];
  const double income = Accumulator;
  int row = 3;
  while (row > 0 && !(rows[row].threshold < income)) --row;
  const double tax = (income - rows[row].threshold) * rows[row].rate + rows[row].baseTax;
  double phaseOut = 0;
  if (row == 3) {
    phaseOut = (income - rows[3].threshold) * kPhaseOutRate;
    const double cap = kPhaseOutPerExemption * exemptions;
    if (cap < phaseOut) phaseOut = cap;
    if (phaseOut < 0) phaseOut = 0;
  }
  Accumulator = tax + phaseOut;
  RoundToDollar();
}

void TaxFromTable() {
  const double income = Accumulator;
  const double exemptions = GetValue(79);  // GetValue leaves the cell's number in Accumulator
  Accumulator = income;
  TaxFromTable(exemptions);
}

void TaxFromTable(double exemptions) {
  const double income = Accumulator;
  if (income < kTaxTableLimit) {
    if (income < 5) Accumulator = 2.5;
    else if (income < 15) Accumulator = 10;
    else if (income < 25) Accumulator = 20;
    else if (income < 3000) Accumulator = std::floor(income / 25) * 25 + 12.5;
    else Accumulator = std::floor(income / 50) * 50 + 25;
  }
  TaxByRateSchedule(exemptions);
}

void ComputeTax() {
  LoadItems(133, 142);
  const double income = ItemValues[133];
  const bool fromTable = income < kTaxTableLimit;
  PutMark(137, fromTable);
  PutMark(138, !fromTable);
  Accumulator = income;
  TaxFromTable();
  double tax = Accumulator;
  if (ItemValues[139] > 0) {
    if (ItemValues[139] > tax) {
      tax = ItemValues[139];
      PutMark(137, false);
      PutMark(138, false);
    } else {
      PutMark(139, false);
    }
  }
  ItemValues[140] = tax;
  ApplySumList(kTaxSums);
  StoreItems(kTaxStores);
}

void ComputeCredits() {
  LoadItems(144, 153);
  ApplySumList(kCreditSums);
  if (ItemValues[155] < 0) ItemValues[155] = 0;
  StoreItems(kCreditStores);
}

namespace {

constexpr double kCreditRate = 0.14;
constexpr double kMaximumCredit = 873.60;  // 14% of 6,240
constexpr double kCreditPhaseOutStart = 9840;
constexpr double kCreditPhaseOutRate = 0.10;
constexpr double kCreditIncomeLimit = 18576;
constexpr double kCreditRowWidth = 50;
constexpr double kFirstPhaseOutRow = 9850;  // the first row whose midpoint lies above 9,840

// The credit of the table row that holds the amount, figured at the row's midpoint.
double EarnedIncomeCreditOfRow(double amount) {
  const double midpoint = std::floor(amount / kCreditRowWidth) * kCreditRowWidth + kCreditRowWidth / 2;
  double credit = midpoint * kCreditRate;
  if (credit > kMaximumCredit) credit = kMaximumCredit;
  if (midpoint > kCreditPhaseOutStart) credit -= (midpoint - kCreditPhaseOutStart) * kCreditPhaseOutRate;
  if (!(credit > 0)) return 0;
  Accumulator = credit;
  RoundToDollar();
  return Accumulator;
}

}  // namespace

double EarnedIncomeCredit(double earned, double income) {
  if (!(earned > 0) || !(earned < kCreditIncomeLimit) || !(income < kCreditIncomeLimit)) return 0;
  double credit = EarnedIncomeCreditOfRow(earned);
  if (income >= kFirstPhaseOutRow) {
    const double byIncome = EarnedIncomeCreditOfRow(income);
    if (byIncome < credit) credit = byIncome;
  }
  return credit;
}

namespace {

// Line 56 when the preparer typed nothing there: the credit of a return with a
// child living with the taxpayer (line 6c), not married filing separately. The
// computed credit is kept in item 208 as well, so that the next computation knows
// line 56 as its own and replaces it; any other value on line 56 was typed and
// stays. Earned income: wages and the net profits of Schedules C and F.
void ComputeEarnedIncomeCredit() {
  const EntryNode* line = FindCell(167);
  const EntryNode* mark = FindCell(208);
  const bool own = line != nullptr && mark != nullptr && !IsDetailLine(*line) && !IsDetailLine(*mark) &&
                   line->value.kind == 'n' && CellNumber(line->value) == CellNumber(mark->value);
  if (line != nullptr && !own) {
    if (mark != nullptr) DeleteItem(CurrentNode, 208);
    return;
  }
  double credit = 0;
  if (GetValue(43) > 0 && !CellExists(23)) {
    const double earned = GetValue(81) + NumberOf(4, 109) + NumberOf(4, 110) + NumberOf(7, 123) + NumberOf(7, 124);
    credit = EarnedIncomeCredit(earned, GetValue(114));
  }
  FindCell(167);
  StoreNumber(credit);
  FindCell(208);
  StoreNumber(credit);
}

}  // namespace

void ComputeOtherTaxes() {
  ComputeEarnedIncomeCredit();
  LoadItems(155, 175);
  if (ItemValues[175] < 0) ItemValues[175] = 0;
  ApplySumList(kOtherTaxSums);
  if (ItemValues[173] >= 0) {
    ItemValues[177] = ItemValues[173];
    ItemValues[173] = ItemValues[174] = ItemValues[175] = 0;
  } else {
    ItemValues[173] = -ItemValues[173];
    ItemValues[174] = ItemValues[173] - ItemValues[175];
    if (ItemValues[174] < 0) {
      ItemValues[175] = ItemValues[173];
      ItemValues[174] = 0;
    }
    ItemValues[177] = 0;
  }
  StoreItems(kOtherTaxStores);
  if (ItemValues[173] == 0 && ItemValues[177] == 0) {
    FindCell(177);
    PutNumberText(CurrentNode, 177, "None");
  }
}

void ComputeForm1040() {
  ComputePageOne();
  CurrentPosition.sub = 1;
  ComputeTaxableIncome();
  CurrentPosition.sub = 1;
  ComputeTax();
  CurrentPosition.sub = 1;
  ComputeCredits();
  CurrentPosition.sub = 1;
  ComputeOtherTaxes();
}
