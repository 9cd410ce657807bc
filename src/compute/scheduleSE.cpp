#include "compute/scheduleSE.h"

#include "compute/framework.h"
#include "compute/schedules.h"
#include "model/formtypes.h"
#include "model/position.h"

namespace {

constexpr int kForm1040 = 1;
constexpr int kScheduleC = 4;
constexpr int kScheduleF = 7;
constexpr int kScheduleSE = 9;

constexpr double kOptionalLimit = 1600;
constexpr double kMinimumEarnings = 400;
constexpr double kWageBase = 45000;
constexpr double kRate = 0.1302;
constexpr double kFirstPartRate = 0.1051;
constexpr double kSecondPartRate = 0.0251;

constexpr int16_t kShortStores[] = {8, 10, 12, 16, 18, 19, 24, 0};
constexpr int16_t kLongStores[] = {34, 36, 37, 38, 40, 46, 49, 50, 55, 56, 60, 71, 0};
// Short-section item and the long-section item it repeats.
constexpr int16_t kShortSection[][2] = {{8, 37}, {10, 38}, {12, 40}, {16, 49}, {18, 50}, {19, 56}, {24, 60}};

// One person's amounts from the other forms.
struct Person {
  double wages;
  double business;
  double farm;
};

double ValueOf(int form, int item) {
  CurrentPosition = {static_cast<int16_t>(form), 1, static_cast<int16_t>(item), 1};
  return GetValue(item);
}

double Smaller(double a, double b) { return b < a ? b : a; }
double NotBelowZero(double value) { return value < 0 ? 0 : value; }

double Rounded(double value) {
  Accumulator = value;
  RoundToDollar();
  return Accumulator;
}

}  // namespace

void ComputeScheduleSE() {
  Person people[2];  // 0 the taxpayer, 1 the spouse
  people[0].wages = ValueOf(kForm1040, 206);
  people[1].wages = ValueOf(kForm1040, 207);
  people[0].business = ValueOf(kScheduleC, 109);
  people[1].business = ValueOf(kScheduleC, 110);
  people[0].farm = ValueOf(kScheduleF, 123);
  people[1].farm = ValueOf(kScheduleF, 124);
  ReturnIdentity identity;
  ReadReturnIdentity(&identity);

  double total = 0.0;
  char previous = 0;
  double* item = ItemValues;
  ForEachFormCopy(kScheduleSE, FormTypeOf(kScheduleSE).maxMultiples, [&](int copy) {
    bool longSection = CellExists(27);
    LoadItems(46, 54);
    LoadItems(70, 76);

    const char code = OwnerCodeOfCopy(77, copy, previous);
    previous = code;
    WriteOwnerIdentity(identity, code);

    for (int entered : {48, 52, 54, 70, 74})
      if (item[entered] != 0) longSection = true;

    if (CellExists(78)) {
      item[34] = item[75];
      item[36] = item[76];
    } else {
      const Person& person = people[code == 'S' ? 1 : 0];
      item[34] = item[75] + person.farm;
      item[36] = item[76] + person.business;
      item[46] = person.wages;
    }
    item[46] = NotBelowZero(item[46] - item[52] - item[54]);

    if (item[70] > kOptionalLimit) item[70] = kOptionalLimit;
    item[71] = kOptionalLimit - item[70];
    if (item[74] > item[71]) item[74] = item[71];
    item[37] = item[70] > item[34] ? item[70] : item[34];
    item[38] = item[74] > item[36] ? item[74] : item[36];
    item[40] = item[37] + item[38];
    item[49] = item[46] + item[48];
    item[55] = item[40] + item[54];

    if (item[40] < kMinimumEarnings && item[52] == 0 && item[54] == 0) {
      // No tax; the room under the wage base is not figured either (a result left
      // from an earlier computation would stay in the cell).
      item[40] = item[50] = item[55] = item[56] = item[60] = 0;
    } else {
      item[50] = NotBelowZero(kWageBase - item[49]);
      // A loss is no amount subject to the tax: the tax is never negative.
      item[56] = NotBelowZero(Smaller(item[55], item[50]));
      if (item[52] > 0 && item[40] + item[49] + item[52] + item[54] > kWageBase) {
        item[56] = 0;
        item[61] = item[40] + item[54];
        item[62] = NotBelowZero(item[50] - item[52]);
        item[63] = NotBelowZero(Smaller(item[61], item[50])) * kFirstPartRate;
        item[64] = NotBelowZero(Smaller(item[61], item[62])) * kSecondPartRate;
        item[60] = Rounded(item[63] + item[64]);
      } else {
        item[60] = Rounded(item[56] * kRate);
      }
      total += item[60];
    }

    for (const auto& pair : kShortSection) item[pair[0]] = longSection ? 0 : item[pair[1]];
    StoreItems(kShortStores);
    StoreItems(kLongStores);
  });

  CurrentPosition = {kForm1040, 1, 156, 1};
  StoreNumber(total);
}
