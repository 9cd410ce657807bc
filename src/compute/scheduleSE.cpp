/*
 * Collects both persons' wages, business profit and farm profit from the other forms, then figures
 * the tax on each copy for the person it belongs to. On a copy, earnings are settled first, then
 * the room left under the wage base, then the tax at one rate or in two parts. The figures are
 * worked out in the long-section items and repeated in the short section when that one applies.
 * The owner totals of Schedules C and F must be current before this runs.
 */
#include "compute/scheduleSE.h"

#include "compute/framework.h"
#include "compute/schedules.h"
#include "form_items/f1040.h"
#include "form_items/schedC.h"
#include "form_items/schedF.h"
#include "form_items/schedSE.h"
#include "model/formtypes.h"
#include "model/position.h"

using namespace form_items::schedSE;
namespace f1040 = form_items::f1040;
namespace schedC = form_items::schedC;
namespace schedF = form_items::schedF;

namespace {

constexpr int kScheduleSE = kForm;

// One limit shared by the farm and nonfarm optional amounts, not one for each.
constexpr double kOptionalLimit = 1600;
constexpr double kMinimumEarnings = 400;
constexpr double kWageBase = 45000;
// The two part rates below add up to this rate, so the split changes the tax only where the parts
// cover different earnings.
constexpr double kRate = 0.1302;
constexpr double kFirstPartRate = 0.1051;
constexpr double kSecondPartRate = 0.0251;

constexpr int16_t kShortStores[] = {kShortFarmProfit,   kShortNonfarmProfit, kShortNetEarnings, kShortWages,
                                    kShortWageBaseLeft, kShortEarningsTaxed, kShortTax,         0};
constexpr int16_t kLongStores[] = {kFarmProfit,  kNonfarmProfit, kFarmEarnings, kNonfarmEarnings, kNetEarnings,
                                   kWages,       kTotalWages,    kWageBaseLeft, kEarningsAndChurchIncome,
                                   kEarningsTaxed, kTax,         kOptionalLeft, 0};
// Short-section item and the long-section item it repeats.
constexpr int16_t kShortSection[][2] = {
    {kShortFarmProfit, kFarmEarnings}, {kShortNonfarmProfit, kNonfarmEarnings}, {kShortNetEarnings, kNetEarnings},
    {kShortWages, kTotalWages},        {kShortWageBaseLeft, kWageBaseLeft},     {kShortEarningsTaxed, kEarningsTaxed},
    {kShortTax, kTax}};

// One person's amounts from the other forms.
struct Person {
  double wages;
  double business;
  double farm;
};

// Leaves the position on copy 1 of the form it read, so all calls are made before the walk over
// the copies begins.
double ValueOf(int form, int item) {
  CurrentPosition = {static_cast<int16_t>(form), 1, static_cast<int16_t>(item), 1};
  return GetValue(item);
}

double Smaller(double a, double b) { return b < a ? b : a; }
double NotBelowZero(double value) { return value < 0 ? 0 : value; }

// RoundToDollar works on the shared Accumulator, so the value passes through it and its former
// content is lost.
double Rounded(double value) {
  Accumulator = value;
  RoundToDollar();
  return Accumulator;
}

}  // namespace

void ComputeScheduleSE() {
  Person people[2];  // 0 the taxpayer, 1 the spouse
  people[0].wages = ValueOf(f1040::kForm, f1040::kYourWages);
  people[1].wages = ValueOf(f1040::kForm, f1040::kSpouseWages);
  people[0].business = ValueOf(schedC::kForm, schedC::kYourNetProfit);
  people[1].business = ValueOf(schedC::kForm, schedC::kSpouseNetProfit);
  people[0].farm = ValueOf(schedF::kForm, schedF::kYourNetFarmProfit);
  people[1].farm = ValueOf(schedF::kForm, schedF::kSpouseNetFarmProfit);
  ReturnIdentity identity;
  ReadReturnIdentity(&identity);

  double total = 0.0;
  char previous = 0;
  double* item = ItemValues;
  ForEachFormCopy(kScheduleSE, FormTypeOf(kScheduleSE).maxMultiples, [&](int copy) {
    bool longSection = CellExists(kUseLongSchedule);
    LoadItems(kWages, kChurchIncome);
    LoadItems(kFarmOptional, kOtherNonfarmProfit);

    // The code given to the copy before decides an uncoded one: two uncoded copies become T and
    // then S.
    const char code = OwnerCodeOfCopy(kOwner, copy, previous);
    previous = code;
    WriteOwnerIdentity(identity, code);

    // An amount in one of these items forces the long section even when the form does not ask for
    // it.
    for (int entered : {kUnreportedTips, kMedicareWages, kChurchIncome, kFarmOptional, kNonfarmOptional})
      if (item[entered] != 0) longSection = true;

    // With this cell present, the wages stay as loaded from the copy and nothing is taken from the
    // other forms.
    if (CellExists(kTypedAmountsOnly)) {
      item[kFarmProfit] = item[kOtherFarmProfit];
      item[kNonfarmProfit] = item[kOtherNonfarmProfit];
    } else {
      const Person& person = people[code == 'S' ? 1 : 0];
      item[kFarmProfit] = item[kOtherFarmProfit] + person.farm;
      item[kNonfarmProfit] = item[kOtherNonfarmProfit] + person.business;
      item[kWages] = person.wages;
    }
    item[kWages] = NotBelowZero(item[kWages] - item[kMedicareWages] - item[kChurchIncome]);

    if (item[kFarmOptional] > kOptionalLimit) item[kFarmOptional] = kOptionalLimit;
    // A farm amount of 1200 leaves 400, so a nonfarm amount of 900 is cut to 400.
    item[kOptionalLeft] = kOptionalLimit - item[kFarmOptional];
    if (item[kNonfarmOptional] > item[kOptionalLeft]) item[kNonfarmOptional] = item[kOptionalLeft];
    item[kFarmEarnings] = item[kFarmOptional] > item[kFarmProfit] ? item[kFarmOptional] : item[kFarmProfit];
    item[kNonfarmEarnings] =
        item[kNonfarmOptional] > item[kNonfarmProfit] ? item[kNonfarmOptional] : item[kNonfarmProfit];
    item[kNetEarnings] = item[kFarmEarnings] + item[kNonfarmEarnings];
    item[kTotalWages] = item[kWages] + item[kUnreportedTips];
    item[kEarningsAndChurchIncome] = item[kNetEarnings] + item[kChurchIncome];

    // Earnings of exactly 400 are taxed. Medicare wages or church income lead to the computation
    // even below that.
    if (item[kNetEarnings] < kMinimumEarnings && item[kMedicareWages] == 0 && item[kChurchIncome] == 0) {
      // No tax; the room under the wage base is not figured either (a result left
      // from an earlier computation would stay in the cell).
      item[kNetEarnings] = item[kWageBaseLeft] = item[kEarningsAndChurchIncome] = item[kEarningsTaxed] = item[kTax] = 0;
    } else {
      // Total wages of 40000 leave 5000, so earnings of 12000 are taxed on 5000: 651 at the single
      // rate.
      item[kWageBaseLeft] = NotBelowZero(kWageBase - item[kTotalWages]);
      // A loss is no amount subject to the tax: the tax is never negative.
      item[kEarningsTaxed] = NotBelowZero(Smaller(item[kEarningsAndChurchIncome], item[kWageBaseLeft]));
      // Here Medicare wages reduce the room for the second part only. Earnings of 20000, other
      // wages of 10000 and Medicare wages of 20000 exceed the base together: the first part takes
      // 20000 (2102), the second only 15000 (376.50), 2478.50 before rounding.
      if (item[kMedicareWages] > 0 &&
          item[kNetEarnings] + item[kTotalWages] + item[kMedicareWages] + item[kChurchIncome] > kWageBase) {
        item[kEarningsTaxed] = 0;
        item[kEarningsForParts] = item[kNetEarnings] + item[kChurchIncome];
        item[kWageBaseLeftAfterMedicare] = NotBelowZero(item[kWageBaseLeft] - item[kMedicareWages]);
        item[kFirstPartTax] = NotBelowZero(Smaller(item[kEarningsForParts], item[kWageBaseLeft])) * kFirstPartRate;
        item[kSecondPartTax] =
            NotBelowZero(Smaller(item[kEarningsForParts], item[kWageBaseLeftAfterMedicare])) * kSecondPartRate;
        item[kTax] = Rounded(item[kFirstPartTax] + item[kSecondPartTax]);
      } else {
        item[kTax] = Rounded(item[kEarningsTaxed] * kRate);
      }
      // Adds the rounded tax, so the Form 1040 amount equals the sum of the copies' taxes.
      total += item[kTax];
    }

    // Runs after both tax branches so that it repeats final figures; zeros clear the short section
    // when the long one is used.
    for (const auto& pair : kShortSection) item[pair[0]] = longSection ? 0 : item[pair[1]];
    StoreItems(kShortStores);
    StoreItems(kLongStores);
  });

  CurrentPosition = {f1040::kForm, 1, f1040::kSelfEmploymentTax, 1};
  StoreNumber(total);
}
