#include "compute/scheduleE.h"

#include "compute/framework.h"
#include "compute/schedules.h"
#include "form_items/f1040.h"
#include "form_items/schedE.h"
#include "model/formtypes.h"

namespace {

constexpr int kScheduleE = form_items::schedE::kForm;
constexpr int kForm1040 = form_items::f1040::kForm;

// Scratch items: totals across the properties, then profits and losses.
constexpr int kFirstScratch = 250;
constexpr int kAcrossTotals = 5;  // 250 rents, 251 royalties, 252 items 57-59, 253 expenses, 254 depreciation
constexpr int kProfits = 255;
constexpr int kLosses = 256;

constexpr int16_t kCopySums[] = {
    250, 27, 28, 29, 0,                                                      //
    251, 31, 32, 33, 0,                                                      //
    252, 57, 58, 59, 0,                                                      //
    93,  36, 39, 42, 45, 48, 51, 57, 61, 64, 67, 73, 76, 79, 86, 0,          //
    94,  37, 40, 43, 46, 49, 52, 58, 62, 65, 68, 74, 77, 80, 87, 0,          //
    95,  38, 41, 44, 47, 50, 53, 59, 63, 66, 69, 75, 78, 81, 88, 0,          //
    253, 93, 94, 95, 0,                                                      //
    254, 101, 102, 103, 0,                                                   //
    105, 93, 101, 0,                                                         //
    106, 94, 102, 0,                                                         //
    107, 95, 103, 0,                                                         //
    114, 27, 31, -105, 0,                                                    //
    115, 28, 32, -106, 0,                                                    //
    116, 29, 33, -107, 0,                                                    //
    0};
constexpr int16_t kCopyStores[] = {86, 87, 88, 93, 94, 95, 105, 106, 107, 114, 115, 116, 132, 133, 134, 0};

constexpr int16_t kSummarySums[] = {
    30,  250, 0,                      //
    34,  251, 0,                      //
    60,  252, 0,                      //
    96,  253, 0,                      //
    104, 254, 0,                      //
    135, 255, 0,                      //
    136, 256, 0,                      //
    137, 135, 136, 0,                 //
    141, 137, 138, 0,                 //
    162, 158, 0,                      //
    163, 161, 0,                      //
    164, 157, 0,                      //
    165, 159, 0,                      //
    166, 160, 0,                      //
    167, 162, 163, 0,                 //
    168, 164, 165, 166, 0,            //
    170, 167, -168, 0,                //
    183, 180, 0,                      //
    184, 182, 0,                      //
    185, 179, 0,                      //
    186, 181, 0,                      //
    187, 183, 184, 0,                 //
    188, 185, 186, 0,                 //
    190, 187, -188, 0,                //
    199, 197, 198, 0,                 //
    203, 201, -202, 0,                //
    206, 141, 170, 190, 199, 203, 0,  //
    0};
constexpr int16_t kSummaryStores[] = {30,  34,  60,  96,  104, 135, 136, 137, 141, 157, 158, 159,
                                      160, 161, 162, 163, 164, 165, 166, 167, 168, 170, 179, 180,
                                      181, 182, 183, 184, 185, 186, 187, 188, 190, 199, 203, 206, 0};

// Per property: income or loss, the two amounts added to a loss, the loss.
struct Property {
  int16_t income;
  int16_t added1;
  int16_t added2;
  int16_t loss;
};
constexpr Property kProperties[3] = {{114, 117, 120, 132}, {115, 118, 121, 133}, {116, 119, 122, 134}};

}  // namespace

void ComputeScheduleE() {
  double* item = ItemValues;
  for (int i = kFirstScratch; i <= kLosses; ++i) item[i] = 0.0;
  // The totals column of copy 1 covers the properties of every copy.
  double across[kAcrossTotals] = {};

  ForEachFormCopy(kScheduleE, FormTypeOf(kScheduleE).maxMultiples, [&](int) {
    LoadItems(27, 122);
    TotalDetailSchedules(23, 1);
    ApplySumList(kCopySums);
    for (int i = 0; i < kAcrossTotals; ++i) across[i] += item[kFirstScratch + i];
    for (const Property& p : kProperties) {
      if (item[p.income] < 0) {
        item[p.loss] = item[p.income] + item[p.added1] + item[p.added2];
        item[kLosses] += item[p.loss];
      } else {
        item[p.loss] = 0;
        item[kProfits] += item[p.income];
      }
    }
    StoreItems(kCopyStores);
  });

  FindFormCopy(kScheduleE, 1);
  LoadItems(138, 138);
  LoadItems(197, 202);
  TotalDetailSchedules(25, 99);
  for (int i = 0; i < kAcrossTotals; ++i) item[kFirstScratch + i] = across[i];
  ApplySumList(kSummarySums);
  StoreItems(kSummaryStores);
  CopyCellTo(kForm1040, 95, FindCell(206));
}
