// Form 2210: underpayment of 1988 estimated tax and its penalty, carried to
// Form 1040 items 178 and 179.
#include <algorithm>

#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "model/detailtable.h"
#include "model/entrylist.h"

namespace {

constexpr int kPaymentSchedule = 31;
constexpr int kDateColumn = 0;
constexpr int kAmountColumn = 1;

// Due dates of the four installments and the ends of the three rate periods.
constexpr int16_t kDueDates[4] = {32248, 32309, 32401, 32523};  // 4/15/88, 6/15/88, 9/15/88, 1/15/89
constexpr int16_t kFirstPeriodEnd = 32416;                      // 9/30/88
constexpr int16_t kSecondPeriodEnd = 32508;                     // 12/31/88
constexpr int16_t kLastDay = 32613;                             // 4/15/89
constexpr int kSecondPeriodDays = kSecondPeriodEnd - kFirstPeriodEnd;  // 92
constexpr int16_t kRateChange = kSecondPeriodEnd + 90;         // 3/31/89, the last day at 11%
constexpr double kFirstRate = 0.10;
constexpr double kLaterRate = 0.11;
constexpr double kLastRate = 0.12;  // from April 1, 1989 (Rev. Rul. 89-36)
constexpr double kLeapYearDays = 366;
constexpr double kYearDays = 365;

constexpr double kRequiredPart = 0.9;
constexpr double kNoPenaltyBelow = 500;

// Per installment: payments, underpayment, days and penalty items of the three
// periods (0 where the installment has no such period).
constexpr int kPayments[4] = {31, 32, 33, 34};
constexpr int kUnderpaid[4] = {58, 59, 60, 61};
constexpr int kDays[4][3] = {{84, 100, 116}, {85, 101, 117}, {86, 102, 118}, {0, 0, 119}};
constexpr int kPenalties[4][3] = {{90, 106, 122}, {91, 107, 123}, {92, 108, 124}, {0, 0, 125}};
constexpr int16_t kPenaltyItems[] = {90, 91, 92, 106, 107, 108, 122, 123, 124, 125, 0};

constexpr int16_t kStores[] = {4,   5,   6,   7,   8,   9,   10,  11,  13,  15,  17,  24,  25,  26,  27,  31,  32,  33,
                               34,  36,  37,  38,  39,  40,  41,  43,  44,  45,  47,  48,  49,  50,  53,  54,  55,  58,
                               59,  60,  61,  63,  64,  65,  66,  73,  74,  75,  76,  84,  85,  86,  90,  91,  92,  100,
                               101, 102, 106, 107, 108, 116, 117, 118, 119, 122, 123, 124, 125, 129, 136, 0};

// The dated payments: the lines of the schedule and the withholding shares.
constexpr int kMaxPayments = 99 + 4;
struct Payment {
  int16_t date;
  double amount;
};
struct PaymentList {
  Payment pairs[kMaxPayments];
  int count = 0;
  void Add(int16_t date, double amount) {
    if (count < kMaxPayments) pairs[count++] = {date, amount};
  }
};

struct Withholding {
  bool spread = false;
  double shares[4] = {};
  bool placed[4] = {};
};

void PlaceShare(PaymentList* list, Withholding* withholding, int k) {
  withholding->placed[k] = true;
  list->Add(kDueDates[k], withholding->shares[k]);
  ItemValues[kPayments[k]] += withholding->shares[k];
}

// Items 31 to 34 and 136 from the schedule's lines and the withholding shares.
void BuildPaymentList(PaymentList* list, Withholding* withholding) {
  const DetailSchedule& schedule = DetailScheduleTable[kPaymentSchedule];
  EntryNode* node = FirstScheduleLine(schedule);
  for (; IsScheduleLine(node, schedule); node = node->next) {
    CurrentNode = node;
    if (!IsDetailLine(*node)) continue;
    const CellValue* amountCell = DetailColumn(*node, kAmountColumn);
    if (amountCell == nullptr) continue;
    const double amount = CellNumber(*amountCell);
    ItemValues[136] += amount;
    const CellValue* dateCell = DetailColumn(*node, kDateColumn);
    const int16_t date = dateCell != nullptr ? CellDayNumber(*dateCell) : 0;
    if (date <= 0) {
      list->Add(kLastDay, amount);  // counts for no installment
      continue;
    }
    for (int k = 0; k < 4; ++k)
      if (withholding->spread && date > kDueDates[k] && !withholding->placed[k]) PlaceShare(list, withholding, k);
    for (int k = 0; k < 4; ++k)
      if (date <= kDueDates[k]) {
        ItemValues[kPayments[k]] += amount;
        break;
      }
    list->Add(date, amount);
  }
  if (node != nullptr) CurrentNode = node;
  for (int k = 0; k < 4; ++k)
    if (withholding->spread && !withholding->placed[k]) PlaceShare(list, withholding, k);
  // The penalty takes the payments in date order, also when the lines are not.
  std::stable_sort(list->pairs, list->pairs + list->count,
                   [](const Payment& a, const Payment& b) { return a.date < b.date; });
}

// One installment's underpayment (positive) or overpayment, from what is paid.
void Installment(int required, double paid, int underpaid, int overpaid) {
  const double difference = ItemValues[required] - paid;
  ItemValues[underpaid] = difference > 0 ? difference : 0;
  ItemValues[overpaid] = difference > 0 ? 0 : -difference;
}

void InstallmentWorksheet() {
  ItemValues[47] = ItemValues[31];
  Installment(24, ItemValues[47], 58, 63);

  ItemValues[36] = ItemValues[63];
  ItemValues[39] = ItemValues[32] + ItemValues[36];
  ItemValues[43] = ItemValues[58];
  ItemValues[48] = ItemValues[39] - ItemValues[43];
  if (ItemValues[48] < 0) {
    ItemValues[53] = -ItemValues[48];
    ItemValues[48] = 0;
  }
  Installment(25, ItemValues[48], 59, 64);

  ItemValues[37] = ItemValues[64];
  ItemValues[40] = ItemValues[33] + ItemValues[37];
  ItemValues[44] = ItemValues[53] + ItemValues[59];
  ItemValues[49] = ItemValues[40] - ItemValues[44];
  if (ItemValues[49] < 0) {
    ItemValues[54] = -ItemValues[49];
    ItemValues[49] = 0;
  }
  Installment(26, ItemValues[49], 60, 65);

  ItemValues[38] = ItemValues[65];
  ItemValues[41] = ItemValues[34] + ItemValues[38];
  ItemValues[45] = ItemValues[54] + ItemValues[60];
  ItemValues[50] = ItemValues[41] - ItemValues[45];
  if (ItemValues[50] < 0) {
    ItemValues[55] = -ItemValues[50];
    ItemValues[50] = 0;
  }
  Installment(27, ItemValues[50], 61, 66);

  for (int k = 0; k < 4; ++k) ItemValues[73 + k] = ItemValues[kUnderpaid[k]];
}

// Adds the penalty on `amount` for `days` in one period of installment k.
void PeriodPenalty(int k, int period, double amount, int days, double rate, double yearDays) {
  if (ItemValues[kDays[k][period]] == 0) ItemValues[kDays[k][period]] = days;
  ItemValues[kPenalties[k][period]] += amount * days / yearDays * rate;
}

// The third period starts on January 1, 1989 (column (d) on its due date); its
// days through March 31, 1989 bear 11%, the later ones 12%.
void LastPeriodPenalty(int k, double amount, int days) {
  const int start = k < 3 ? kSecondPeriodEnd : kDueDates[k];
  days = std::min(days, kLastDay - start);
  const int earlier = std::clamp(kRateChange - start, 0, days);
  if (ItemValues[kDays[k][2]] == 0) ItemValues[kDays[k][2]] = days;
  ItemValues[kPenalties[k][2]] +=
      amount * earlier / kYearDays * kLaterRate + amount * (days - earlier) / kYearDays * kLastRate;
}

// Each underpayment bears the penalty until the later payments, taken in order,
// cover it, or until April 15, 1989.
void PenaltyByPeriods(PaymentList* list) {
  int next = 0;
  for (int k = 0; k < 4; ++k) {
    double unpaid = ItemValues[kUnderpaid[k]];
    if (unpaid == 0) continue;
    while (unpaid >= 1) {
      // Payments on or before the due date, and any that are not positive, are passed over.
      while (next < list->count && (list->pairs[next].date <= kDueDates[k] || !(list->pairs[next].amount > 0))) ++next;
      int days;
      double applied;
      if (next < list->count) {
        Payment& payment = list->pairs[next];
        days = payment.date - kDueDates[k];
        applied = Smaller(payment.amount, unpaid);
        payment.amount -= applied;
      } else {
        days = kLastDay - kDueDates[k];
        applied = unpaid;
      }
      if (k < 3) {
        int d = std::min(days, kFirstPeriodEnd - kDueDates[k]);
        PeriodPenalty(k, 0, applied, d, kFirstRate, kLeapYearDays);
        days -= d;
        if (days > 0) {
          d = std::min(days, kSecondPeriodDays);
          PeriodPenalty(k, 1, applied, d, kLaterRate, kLeapYearDays);
          days -= d;
        }
      }
      if (days > 0) LastPeriodPenalty(k, applied, days);
      unpaid -= applied;
    }
  }
  for (const int16_t* item = kPenaltyItems; *item != 0; ++item) ItemValues[*item] = RoundedDollars(ItemValues[*item]);
}

}  // namespace

void ComputeForm2210() {
  ItemValues[4] = NumberOf(1, 155);
  ItemValues[5] = NumberOf(1, 156) + NumberOf(1, 157) + NumberOf(1, 158);
  ItemValues[13] = NumberOf(1, 165) + NumberOf(1, 169);
  ItemValues[7] = NumberOf(1, 167);
  ItemValues[8] = NumberOf(1, 170);
  LoadItems(16, 16);
  LoadItems(24, 34);
  LoadItems(131, 132);
  const bool installmentsEntered = CellExists(22);
  const bool actualDates = CellExists(138);
  ItemValues[5] += ItemValues[131];
  ItemValues[13] += ItemValues[132];

  Withholding withholding;
  if (!actualDates && ItemValues[13] != 0) {
    withholding.spread = true;
    const double share = RoundedDollars(ItemValues[13] / 4);
    withholding.shares[0] = withholding.shares[1] = withholding.shares[2] = share;
    withholding.shares[3] = ItemValues[13] - 3 * share;
  }

  for (int item = 31; item <= 129; ++item) ItemValues[item] = 0;
  ItemValues[136] = 0;
  PaymentList list;
  BuildPaymentList(&list, &withholding);
  StoreLineNumber(DetailScheduleTable[kPaymentSchedule], kTotalsLine, kAmountColumn, ItemValues[136]);

  ItemValues[6] = ItemValues[5] + ItemValues[4];
  ItemValues[9] = ItemValues[7] + ItemValues[8];
  ItemValues[10] = ItemValues[6] - ItemValues[9];
  ItemValues[15] = ItemValues[10] - ItemValues[13];
  ItemValues[11] = RoundedDollars(ItemValues[10] * kRequiredPart);

  const bool penalty = !(ItemValues[15] < kNoPenaltyBelow);
  if (penalty) {
    ItemValues[17] = ItemValues[16] != 0 && ItemValues[16] < ItemValues[11] ? ItemValues[16] : ItemValues[11];
  } else {
    ItemValues[17] = 0;
    for (int item = 31; item <= 130; ++item) ItemValues[item] = 0;
  }
  // Computed installments follow the required payment, also when it is 0.
  if (!installmentsEntered) {
    const double quarter = RoundedDollars(ItemValues[17] / 4);
    ItemValues[24] = ItemValues[25] = ItemValues[26] = quarter;
    ItemValues[27] = ItemValues[17] - 3 * quarter;
  }
  if (penalty) {
    InstallmentWorksheet();
    PenaltyByPeriods(&list);
    double total = 0;
    for (const int16_t* item = kPenaltyItems; *item != 0; ++item) total += ItemValues[*item];
    ItemValues[129] = total;
  }

  StoreItems(kStores);
  StoreTextOn(1, 178, ItemValues[129] != 0 ? "X" : nullptr);
  CopyCellTo(1, 179, FindCell(129));
}
