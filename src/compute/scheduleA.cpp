#include "compute/scheduleA.h"

#include "compute/framework.h"
#include "form_items/f1040.h"
#include "form_items/schedA.h"
#include "model/entrylist.h"
#include "model/position.h"

using namespace form_items::schedA;
namespace f1040 = form_items::f1040;

namespace {

constexpr double kMedicalFloorRate = 0.075;
constexpr double kMiscellaneousFloorRate = 0.02;
constexpr double kPersonalInterestPart = 0.4;

// Each sum: the item, the items that make it (a minus sign subtracts one), 0; a last 0 ends the list.
constexpr int16_t kMedicalSums[] = {
    kTotalMedical,      kMedicalExpenses, kOtherMedical, 0,  //
    kDeductibleMedical, kTotalMedical,    -kMedicalFloor, 0,  //
    0};
constexpr int16_t kSectionSums[] = {
    kTotalTaxes, kStateLocalIncomeTaxes, kRealEstateTaxes, kOtherTaxes, 0,  //
    kTotalInterest, kMortgageInterestInstitutions, kMortgageInterestIndividuals, kPoints, kInvestmentInterest,
    kDeductiblePersonalInterest, 0,                                                 //
    kTotalGifts, kCashGifts, kOtherGifts, kGiftCarryover, 0,                        //
    kJobAndOtherExpenses, kEmployeeExpenses, kOtherExpenses, 0,                     //
    kDeductibleMiscellaneous, kJobAndOtherExpenses, -kMiscellaneousFloor, 0,        //
    0};
constexpr int16_t kTotalSums[] = {
    kTotalItemized, kDeductibleMedical, kTotalTaxes, kTotalInterest, kTotalGifts, kCasualtyLoss, kMovingExpenses,
    kDeductibleMiscellaneous, kOtherMiscellaneous, 0,  //
    0};
constexpr int16_t kStores[] = {
    kOtherMedical,       kTotalMedical,           kMedicalFloor,      kDeductibleMedical, kOtherTaxes,
    kTotalTaxes,         kInvestmentInterest,     kPersonalInterest,  kDeductiblePersonalInterest,
    kTotalInterest,      kCashGifts,              kOtherGifts,        kGiftCarryover,     kTotalGifts,
    kEmployeeExpenses,   kOtherExpenses,          kJobAndOtherExpenses, kMiscellaneousFloor,
    kDeductibleMiscellaneous, kOtherMiscellaneous, kTotalItemized,   0};

double Rounded(double value) {
  Accumulator = value;
  RoundToDollar();
  return Accumulator;
}

}  // namespace

void ComputeScheduleA() {
  const Position schedule = CurrentPosition;
  CurrentPosition = {f1040::kForm, 1, f1040::kAdjustedGrossIncome, 1};
  const double agi = GetValue(f1040::kAdjustedGrossIncome);
  CurrentPosition = schedule;

  double* item = ItemValues;
  LoadItems(kMedicalExpenses, kMovingExpenses);
  TotalDetailSchedules(3, 99);
  if (agi > 0) {
    item[kMedicalFloor] = Rounded(agi * kMedicalFloorRate);
    item[kMiscellaneousFloor] = Rounded(agi * kMiscellaneousFloorRate);
  } else {
    item[kMedicalFloor] = 0;
    item[kMiscellaneousFloor] = 0;
  }
  item[kDeductiblePersonalInterest] = Rounded(item[kPersonalInterest] * kPersonalInterestPart);
  ApplySumList(kMedicalSums);
  if (item[kDeductibleMedical] < 0) item[kDeductibleMedical] = 0;
  ApplySumList(kSectionSums);
  if (item[kDeductibleMiscellaneous] < 0) item[kDeductibleMiscellaneous] = 0;
  ApplySumList(kTotalSums);
  StoreItems(kStores);
  CopyCellTo(f1040::kForm, f1040::kItemizedDeductions, FindCell(kTotalItemized));
}
