#include "compute/form1040.h"

#include <cmath>
#include <cstring>
#include <string>

#include "compute/formcopies.h"
#include "compute/framework.h"
#include "form_items/f1040.h"
#include "form_items/schedC.h"
#include "form_items/schedF.h"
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

using namespace form_items::f1040;

namespace {

constexpr double kAmountPerExemption = 1950;
constexpr double kPhaseOutRate = 0.05;
constexpr double kPhaseOutPerExemption = 546;
constexpr double kTaxTableLimit = 50000;
constexpr int kDependentMinimum = 500;
constexpr int kNameLineLimit = 79;

// Each sum: the item, the items that make it (a minus sign subtracts one), 0; a last 0 ends the list.
constexpr int16_t kPageOneSums[] = {
    kTotalExemptions, kChildrenWithYou, kChildrenNotWithYou, kOtherDependents, 0,  //
    kTotalIncome, kWages, kTaxableInterest, kDividends, kStateTaxRefunds, kAlimonyReceived, kBusinessIncome,
    kCapitalGain, kCapitalGainDistributions, kOtherGains, kTaxableIraDistributions, kTaxablePensions,
    kRentsRoyaltiesPartnerships, kFarmIncome, kUnemployment, kTaxableSocialSecurity, kOtherIncome, 0,  //
    kTotalAdjustments, kReimbursedExpenses, kYourIra, kSpouseIra, kHealthInsurance, kKeoghSep,
    kEarlyWithdrawalPenalty, kAlimonyPaid, 0,                                   //
    kAdjustedGrossIncome, kTotalIncome, -kTotalAdjustments, 0,                  //
    kPageTwoAgi, kAdjustedGrossIncome, 0,                                       //
    0};
constexpr int16_t kPageOneStores[] = {
    kTotalExemptions, kWages,           kOtherIncome, kTotalIncome, kTotalAdjustments, kAdjustedGrossIncome,
    kPageTwoAgi,      kExemptionAmount, kWithheld,    kYourWages,   kSpouseWages,      0};

constexpr int16_t kTaxableIncomeSums[] = {
    kAgiLessDeduction, kPageTwoAgi,       -kDeduction,       0,  //
    kTaxableIncome,    kAgiLessDeduction, -kExemptionAmount, 0,  //
    0};
constexpr int16_t kTaxableIncomeStores[] = {kDeduction, kItemizedDeductions, kAgiLessDeduction, kTaxableIncome, 0};

constexpr int16_t kTaxSums[] = {
    kAdditionalTaxes,  kForm4970Tax, kForm4972Tax,     0,  //
    kTaxBeforeCredits, kTax,         kAdditionalTaxes, 0,  //
    0};
constexpr int16_t kTaxStores[] = {kTax, kAdditionalTaxes, kTaxBeforeCredits, 0};

constexpr int16_t kCreditSums[] = {
    kGeneralBusinessCredit, kForm3800Credit, kOtherBusinessCredit, 0,  //
    kTotalCredits, kChildCareCredit, kElderlyCredit, kForeignTaxCredit, kGeneralBusinessCredit,
    kPriorYearMinimumTax, 0,                                           //
    kTaxAfterCredits, kTaxBeforeCredits, -kTotalCredits, 0,            //
    0};
constexpr int16_t kCreditStores[] = {kGeneralBusinessCredit, kTotalCredits, kTaxAfterCredits, 0};

constexpr int16_t kOtherTaxSums[] = {
    kRecaptureTaxes, kForm4255Recapture, kForm8611Recapture, 0,  //
    kTotalTax, kTaxAfterCredits, kSelfEmploymentTax, kAlternativeMinimumTax, kRecaptureTaxes,
    kTipsSocialSecurityTax, kIraPlanTax, 0,                      //
    kTotalPayments, kWithheld, kEstimatedPayments, kEarnedIncomeCredit, kExtensionPayment,
    kExcessSocialSecurity, kFuelsCredit, kRegulatedInvestmentCredit, 0,  //
    kOverpaid, kTotalTax, -kTotalPayments, 0,                    //
    0};
constexpr int16_t kOtherTaxStores[] = {
    kRecaptureTaxes, kTotalTax, kTotalPayments, kOverpaid, kRefunded, kAppliedToEstimatedTax, kAmountYouOwe, 0};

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
  const char* first = CellText(kYourFirstName);
  const char* last = CellText(kYourLastName);
  const char* spouseFirst = CellText(kSpouseFirstName);
  const char* spouseLast = CellText(kSpouseLastName);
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
  FindCell(kNameLine);
  if (const Notice notice = StoreNotice(PutText(CurrentNode, kNameLine, line.c_str())))
    RunningProgress().Report(notice);
}

void PutMark(int item, bool marked) {
  FindCell(item);
  if (!marked) {
    DeleteItem(CurrentNode, static_cast<int16_t>(item));
    return;
  }
  if (const Notice notice = StoreNotice(PutText(CurrentNode, static_cast<int16_t>(item), "X")))
    RunningProgress().Report(notice);
}

}  // namespace

void DetermineFilingStatus() {
  const Position saved = CurrentPosition;
  EntryNode* savedNode = CurrentNode;
  CurrentPosition = {kForm, 1, 1, 1};
  FilingStatusIndex = 1;
  static constexpr int kBoxes[4] = {kSingle, kMarriedJoint, kMarriedSeparate, kHeadOfHousehold};
  for (int status = 0; status < 4; ++status)
    if (CellExists(kBoxes[status])) {
      FilingStatusIndex = static_cast<int16_t>(status);
      break;
    }
  CurrentPosition = saved;
  CurrentNode = savedNode;
}

void ComputePageOne() {
  LoadItems(kChildrenWithYou, kAlimonyPaid);
  const int boxes = CountCells({kYourselfBox, kSpouseBox});
  StoreCount(boxes, kBoxesChecked);  // before the walk over the wage schedule lines behind kSpouseWages
  BuildNameLine();
  SplitWagesBySpouse(1, kYourWages, kSpouseWages, 1, 2);
  TotalDetailSchedules(1, 99);
  ApplySumList(kPageOneSums);
  ItemValues[kTotalExemptions] += boxes;
  ItemValues[kExemptionAmount] = ItemValues[kTotalExemptions] * kAmountPerExemption;
  StoreItems(kPageOneStores);
}

int16_t DependentStandardDeduction(int16_t amount, int16_t boxes) {
  double earned = GetValue(kWages) + GetValue(kBusinessIncome) + GetValue(kFarmIncome);
  if (earned < kDependentMinimum) earned = kDependentMinimum;
  if (earned > amount) earned = amount;
  const int perBox = FilingStatusIndex == 0 || FilingStatusIndex == 3 ? 750 : 600;
  double result = earned + static_cast<double>(boxes) * perBox;
  if (result > amount) result = amount;
  return static_cast<int16_t>(std::trunc(result));
}

void ComputeTaxableIncome() {
  LoadItems(kPageTwoAgi, kExemptionAmount);
  const int boxes = CountCells({kYouOver65, kYouBlind, kSpouseOver65, kSpouseBlind});
  StoreCount(boxes, kAgeBlindBoxes);
  double standard = 0;
  if (!CellExists(kSeparateOrDualStatus)) {
    const int status = FilingStatusIndex >= 0 && FilingStatusIndex <= 3 ? FilingStatusIndex : 1;
    int16_t amount = StandardDeductionTable[status][boxes];
    if (CellExists(kClaimedAsDependent)) amount = DependentStandardDeduction(amount, static_cast<int16_t>(boxes));
    standard = amount;
  }
  if (standard >= ItemValues[kItemizedDeductions]) {
    ItemValues[kDeduction] = standard;
    ItemValues[kItemizedDeductions] = 0;
  } else {
    ItemValues[kDeduction] = ItemValues[kItemizedDeductions];
  }
  ApplySumList(kTaxableIncomeSums);
  if (ItemValues[kTaxableIncome] < 0) ItemValues[kTaxableIncome] = 0;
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
  const double exemptions = GetValue(kTotalExemptions);  // GetValue leaves the cell's number in Accumulator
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
  LoadItems(kTaxableIncome, kForm4972Tax);
  const double income = ItemValues[kTaxableIncome];
  const bool fromTable = income < kTaxTableLimit;
  PutMark(kFromTaxTable, fromTable);
  PutMark(kFromRateSchedules, !fromTable);
  Accumulator = income;
  TaxFromTable();
  double tax = Accumulator;
  if (ItemValues[kFromForm8615] > 0) {
    if (ItemValues[kFromForm8615] > tax) {
      tax = ItemValues[kFromForm8615];
      PutMark(kFromTaxTable, false);
      PutMark(kFromRateSchedules, false);
    } else {
      PutMark(kFromForm8615, false);
    }
  }
  ItemValues[kTax] = tax;
  ApplySumList(kTaxSums);
  StoreItems(kTaxStores);
}

void ComputeCredits() {
  LoadItems(kTaxBeforeCredits, kPriorYearMinimumTax);
  ApplySumList(kCreditSums);
  if (ItemValues[kTaxAfterCredits] < 0) ItemValues[kTaxAfterCredits] = 0;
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
// computed credit is kept in item kOwnEarnedIncomeCredit as well, so that the next computation knows
// line 56 as its own and replaces it; any other value on line 56 was typed and
// stays. Earned income: wages and the net profits of Schedules C and F.
void ComputeEarnedIncomeCredit() {
  const EntryNode* line = FindCell(kEarnedIncomeCredit);
  const EntryNode* mark = FindCell(kOwnEarnedIncomeCredit);
  const bool own = line != nullptr && mark != nullptr && !IsDetailLine(*line) && !IsDetailLine(*mark) &&
                   line->value.kind == 'n' && CellNumber(line->value) == CellNumber(mark->value);
  if (line != nullptr && !own) {
    if (mark != nullptr) DeleteItem(CurrentNode, kOwnEarnedIncomeCredit);
    return;
  }
  double credit = 0;
  if (GetValue(kChildrenWithYou) > 0 && !CellExists(kMarriedSeparate)) {
    namespace schedC = form_items::schedC;
    namespace schedF = form_items::schedF;
    const double earned = GetValue(kWages) + NumberOf(schedC::kForm, schedC::kYourNetProfit) +
                          NumberOf(schedC::kForm, schedC::kSpouseNetProfit) +
                          NumberOf(schedF::kForm, schedF::kYourNetFarmProfit) +
                          NumberOf(schedF::kForm, schedF::kSpouseNetFarmProfit);
    credit = EarnedIncomeCredit(earned, GetValue(kAdjustedGrossIncome));
  }
  FindCell(kEarnedIncomeCredit);
  StoreNumber(credit);
  FindCell(kOwnEarnedIncomeCredit);
  StoreNumber(credit);
}

}  // namespace

void ComputeOtherTaxes() {
  ComputeEarnedIncomeCredit();
  LoadItems(kTaxAfterCredits, kAppliedToEstimatedTax);
  double* item = ItemValues;
  if (item[kAppliedToEstimatedTax] < 0) item[kAppliedToEstimatedTax] = 0;
  ApplySumList(kOtherTaxSums);
  if (item[kOverpaid] >= 0) {  // line 53 less line 61: the amount owed
    item[kAmountYouOwe] = item[kOverpaid];
    item[kOverpaid] = item[kRefunded] = item[kAppliedToEstimatedTax] = 0;
  } else {
    item[kOverpaid] = -item[kOverpaid];
    item[kRefunded] = item[kOverpaid] - item[kAppliedToEstimatedTax];
    if (item[kRefunded] < 0) {
      item[kAppliedToEstimatedTax] = item[kOverpaid];
      item[kRefunded] = 0;
    }
    item[kAmountYouOwe] = 0;
  }
  StoreItems(kOtherTaxStores);
  if (item[kOverpaid] == 0 && item[kAmountYouOwe] == 0) {
    FindCell(kAmountYouOwe);
    if (const Notice notice = StoreNotice(PutNumberText(CurrentNode, kAmountYouOwe, "None")))
      RunningProgress().Report(notice);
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
