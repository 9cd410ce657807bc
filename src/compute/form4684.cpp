/*
 * Figures casualty and theft gains and losses, for personal property in one section and business
 * or income property in another. Every copy runs both sections through the same four-column
 * helper; personal losses over the floor and personal gains accumulate across copies. Copy 1 then
 * receives the personal net result and a summary of short-term and long-term amounts, which is
 * built from its own loaded items. Results go on to Form 4797, to Schedule A and through carry
 * codes, so the summary must be complete and stored before those last steps.
 */
#include "compute/form4684.h"

#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/schedules.h"
#include "form_items/f1040.h"
#include "form_items/f4684.h"
#include "form_items/f4797.h"
#include "form_items/schedA.h"
#include "model/formtypes.h"

using namespace form_items::f4684;
namespace f1040 = form_items::f1040;
namespace schedA = form_items::schedA;

namespace {

constexpr int kForm4797 = form_items::f4797::kForm;
constexpr int kColumns = 4;  // properties A to D
constexpr double kCasualtyFloor = 100;
constexpr double kIncomeShare = 0.1;

constexpr int16_t kCopyStores[] = {kGainA, kGainB, kGainC, kGainD, kDeclineA, kDeclineB, kDeclineC, kDeclineD,
                                   kSmallerA, kSmallerB, kSmallerC, kSmallerD, kLossA, kLossB, kLossC, kLossD,
                                   kCasualtyLoss, kHundredDollarFloor, kLossOverFloor, kBusinessGainA, kBusinessGainB,
                                   kBusinessGainC, kBusinessGainD, kBusinessDeclineA, kBusinessDeclineB,
                                   kBusinessDeclineC, kBusinessDeclineD, kBusinessSmallerA, kBusinessSmallerB,
                                   kBusinessSmallerC, kBusinessSmallerD, kBusinessLossA, kBusinessLossB, kBusinessLossC,
                                   kBusinessLossD, kBusinessCasualtyLoss, 0};
// Groups run from detail to net: the business losses and gains must be summed before the
// short-term net, and both kinds of long-term loss before their total. A negative item number
// subtracts.
constexpr int16_t kSummarySums[] = {
    kShortBusinessLosses, kShortBusinessLoss1, kShortBusinessLoss2, 0,  //
    kShortIncomeLosses, kShortIncomeLoss1, kShortIncomeLoss2, 0,        //
    kShortGains, kShortGain1, kShortGain2, 0,                           //
    kShortTermNet, kShortGains, -kShortBusinessLosses, 0,               //
    kShortIncomeToScheduleA, kShortIncomeLosses, 0,                     //
    kLongBusinessLosses, kLongBusinessLoss1, kLongBusinessLoss2, 0,     //
    kLongIncomeLosses, kLongIncomeLoss1, kLongIncomeLoss2, 0,           //
    kLongGains, kForm4797CasualtyGains, kLongGain1, kLongGain2, 0,      //
    kLongLosses, kLongBusinessLosses, kLongIncomeLosses, 0,             //
    0};
constexpr int16_t kSummaryStores[] = {kAllCopiesLoss, kAllCopiesGain, kNetGain, kNetLoss, kTenPercentOfAgi,
                                      kDeductibleLoss, kShortBusinessLosses, kShortIncomeLosses, kShortGains,
                                      kShortTermNet, kShortIncomeToScheduleA, kLongBusinessLosses, kLongIncomeLosses,
                                      kLongGains, kLongLosses, kLongTermNet, kLongIncomeToScheduleA, kNetGainToForm4797,
                                      0};

// One block of four properties: basis, reimbursement, value before and after, and
// the results gain, decline, smaller of basis and decline, loss. Returns the sum of
// the losses; `gains` gets the sum of the gains. A loss is never below zero, so a
// reimbursement above the decline of one property does not cut another's loss.
double FigureProperties(int basis, int reimbursed, int before, int after, int gain, int decline, int smaller, int loss,
                        double* gains) {
  double* item = ItemValues;
  double total = 0;
  for (int k = 0; k < kColumns; ++k) {
    // The columns A to D must have consecutive item numbers in each row. A reimbursement equal to
    // the basis is no gain and takes the loss branch, where the loss comes out as zero.
    const double excess = item[reimbursed + k] - item[basis + k];
    if (excess > 0) {
      // A column with a gain has its decline, smaller amount and loss cleared, so it adds nothing
      // to the losses.
      item[gain + k] = excess;
      *gains += excess;
      item[decline + k] = item[smaller + k] = item[loss + k] = 0;
    } else {
      item[gain + k] = 0;
      item[decline + k] = item[before + k] - item[after + k];
      item[smaller + k] = Smaller(item[decline + k], item[basis + k]);
      // With a basis of 5,000, a value falling from 8,000 to 2,000 and a reimbursement of 1,000,
      // the decline is 6,000, the smaller amount 5,000 and the loss 4,000.
      item[loss + k] = NotBelowZero(item[smaller + k] - item[reimbursed + k]);
    }
    total += item[loss + k];
  }
  return total;
}

}  // namespace

void ComputeForm4684() {
  double* item = ItemValues;
  const double agi = NumberOf(f1040::kForm, f1040::kAdjustedGrossIncome);
  double losses = 0;  // line 13: line 12 of every copy
  double gains = 0;   // line 14: line 4 of every copy

  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [&](int) {
    LoadItems(kBasisA, kValueAfterD);
    item[kCasualtyLoss] = FigureProperties(
        kBasisA, kReimbursementA, kValueBeforeA, kValueAfterA, kGainA, kDeclineA, kSmallerA, kLossA, &gains);
    // The floor is taken once per copy, not per property, and never exceeds the loss: 4,000 leaves
    // 3,900, while 60 leaves zero.
    item[kHundredDollarFloor] = Smaller(item[kCasualtyLoss], kCasualtyFloor);
    item[kLossOverFloor] = item[kCasualtyLoss] - item[kHundredDollarFloor];
    losses += item[kLossOverFloor];

    LoadItems(kBusinessBasisA, kBusinessValueAfterD);
    // Starts again at zero on each copy, unlike the personal gains, which keep adding up in the
    // outer variable.
    double businessGains = 0;  // shown on each column's line 22 only
    item[kBusinessCasualtyLoss] =
        FigureProperties(kBusinessBasisA, kBusinessReimbursementA, kBusinessValueBeforeA, kBusinessValueAfterA,
                         kBusinessGainA, kBusinessDeclineA, kBusinessSmallerA, kBusinessLossA, &businessGains);
    StoreItems(kCopyStores);
  });

  // Lines 13 to 18 and the summary of Section B are figured on copy 1.
  FindFormCopy(kForm, 1);
  LoadItems(kShortBusinessLoss1, kShortGain2);
  LoadItems(kForm4797CasualtyGains, kLongGain2);
  item[kAllCopiesLoss] = losses;
  item[kAllCopiesGain] = gains;
  const double net = item[kAllCopiesLoss] - item[kAllCopiesGain];
  if (net > 0) {
    item[kNetGain] = 0;
    item[kNetLoss] = net;
    // Losses of 9,000 and gains of 1,000 net to 8,000; an income of 50,000 takes off 5,000 and
    // leaves 3,000 deductible. Zero or negative income takes off nothing.
    item[kTenPercentOfAgi] = agi > 0 ? RoundedDollars(agi * kIncomeShare) : 0;
    item[kDeductibleLoss] = NotBelowZero(item[kNetLoss] - item[kTenPercentOfAgi]);
  } else {
    item[kNetGain] = -net;
    item[kNetLoss] = item[kTenPercentOfAgi] = item[kDeductibleLoss] = 0;
  }

  ApplySumList(kSummarySums);
  if (item[kLongLosses] > item[kLongGains]) {
    // The income losses go to Schedule A separately, so only business losses are set against the
    // gains. Gains of 2,000, business losses of 1,500 and income losses of 1,000 give a net of
    // plus 500 here, although total losses exceed gains.
    item[kLongTermNet] = item[kLongGains] - item[kLongBusinessLosses];
    item[kLongIncomeToScheduleA] = item[kLongIncomeLosses];
    item[kNetGainToForm4797] = 0;
  } else {
    item[kLongTermNet] = item[kLongIncomeToScheduleA] = 0;
    item[kNetGainToForm4797] = item[kLongGains] - item[kLongLosses];
  }
  StoreItems(kSummaryStores);

  StoreNumberOn(kForm4797, form_items::f4797::kCasualtyGain, item[kNetGainToForm4797]);
  // Short-term and long-term results are not netted against each other: a short-term net of -700
  // and a long-term net of 500 store a loss of 700 and a gain of 500. Two results of the same sign
  // are added together.
  double loss = item[kShortTermNet] < 0 ? -item[kShortTermNet] : 0;
  double gain = item[kShortTermNet] >= 0 ? item[kShortTermNet] : 0;
  if (item[kLongTermNet] < 0) loss += -item[kLongTermNet];
  else gain += item[kLongTermNet];
  StoreNumberOn(kForm4797, form_items::f4797::kCasualtyNetLoss, loss);
  StoreNumberOn(kForm4797, form_items::f4797::kCasualtyNetGain, gain);
  StoreNumberOn(schedA::kForm, schedA::kCasualtyLoss, item[kDeductibleLoss]);

  // Positions on copy 1 again after the stores on the other forms, because the carried items were
  // stored on that copy.
  FindFormCopy(kForm, 1);
  ApplyCarryCode(kNetGain, kGainCarryCode);
  ApplyCarryCode(kShortIncomeToScheduleA, kShortTermCarryCode);
  ApplyCarryCode(kLongIncomeToScheduleA, kLongTermCarryCode);
}
