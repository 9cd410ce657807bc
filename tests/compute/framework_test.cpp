#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <random>
#include <string>

#include "compute/compute_support.h"
#include "compute/form1040.h"
#include "compute/framework.h"
#include "model/carrycode.h"
#include "model/detailtable.h"
#include "model/entrylist.h"
#include "model/position.h"

using namespace compute_test;

namespace {

struct FormatCase {
  double value;
  int decimals;
  const char* text;
};

TEST(FormatNumber, CutsDecimalsInsteadOfRounding) {
  const FormatCase cases[] = {
      {99.999, 0, "99"},        {1234.99, 0, "1234"},       {-1234.99, 0, "-1234"},
      {0.0, 0, ""},             {1950, 0, "1950"},          {28522, 0, "28522"},
      {0.123456, 4, "0.1234"},  {1.10005, 2, "1.10"},       {12.5, 2, "12.5"},
      {7, 4, "7"},              {2.27e-13, 0, "0"},         {2.5e-5, 4, "0"},
      {1.234e-3, 4, "0.0012"},  {1e15, 0, "1E+15"},         {123456789012345.0, 0, "123456789012345"},
  };
  for (const FormatCase& c : cases) {
    NumberDecimals = static_cast<int16_t>(c.decimals);
    EXPECT_STREQ(FormatNumber(c.value), c.text) << c.value << " with " << c.decimals << " decimals";
  }
  NumberDecimals = 0;
}

// Whatever way the text is made, it is the 15-digit form cut at its point.
TEST(FormatNumber, AgreesWithTheFifteenDigitFormCutAtThePoint) {
  std::mt19937_64 random(1988);
  std::uniform_real_distribution<double> fraction(0.0, 1.0);
  const double scales[] = {1e-3, 1, 100, 1e5, 1e9, 1e12, 9.99e12, 1e13, 5e14};
  for (double scale : scales) {
    for (int i = 0; i < 2000; ++i) {
      double value = std::floor(fraction(random) * scale);
      switch (i % 4) {
        case 0: break;                                      // whole
        case 1: value += std::round(fraction(random) * 100) / 100; break;  // cents
        case 2: value += 0.99 + fraction(random) * 0.01; break;            // near the next whole
        case 3: value += fraction(random); break;
      }
      if (i % 2 == 1) value = -value;
      if (value == 0) continue;
      char reference[64];
      std::snprintf(reference, sizeof reference, "%.15G", value);
      if (std::strchr(reference, 'E') != nullptr) continue;
      if (char* point = std::strchr(reference, '.')) *point = '\0';
      ASSERT_STREQ(FormatNumber(value), reference) << std::setprecision(17) << value;
    }
  }
}

TEST(Rounding, HalfAwayFromZeroAndTruncation) {
  const double rounds[][2] = {{2.5, 3}, {-2.5, -3}, {2.49, 2}, {-2.49, -2}, {0, 0}, {1503.75, 1504}, {0.375, 0}};
  for (const auto& c : rounds) {
    Accumulator = c[0];
    RoundToDollar();
    EXPECT_EQ(Accumulator, c[1]) << c[0];
  }
  const double cuts[][2] = {{2.7, 2}, {-2.7, -2}, {12345.999, 12345}};
  for (const auto& c : cuts) {
    Accumulator = c[0];
    TruncateToDollar();
    EXPECT_EQ(Accumulator, c[1]) << c[0];
  }
}

TEST(ItemLists, SumGroupsUseEarlierTargetsAndMinClampsAtZero) {
  const int16_t sums[] = {114, 102, -112, 0, 115, 114, 0, 0};
  ItemValues[102] = 5000;
  ItemValues[112] = 1200.5;
  ItemValues[114] = 99;
  ApplySumList(sums);
  EXPECT_EQ(ItemValues[114], 3799.5);
  EXPECT_EQ(ItemValues[115], 3799.5);

  const int16_t mins[] = {10, 1, 2, 11, 3, 4, 0};
  ItemValues[1] = 500;
  ItemValues[2] = 300;
  ItemValues[3] = -20;
  ItemValues[4] = 40;
  ApplyMinList(mins);
  EXPECT_EQ(ItemValues[10], 300);
  EXPECT_EQ(ItemValues[11], 0);
}

// A small return: Schedule C copies 1 and 2 around the copy being loaded.
class LoadStore : public testing::Test {
 protected:
  void SetUp() override {
    SetNumber(1, 20, 1);
    SetNumber(4, 5, 111, 1);
    SetNumber(4, 9, 900, 1);
    SetNumber(4, 3, 30, 2);
    SetFormula(4, 5, 12.5, "10+2.5", 2);
    SetText(4, 6, "1234", 'T', 2);
    SetNumber(4, 8, 80, 2);
    SetNumber(4, 12, 120, 2);
    SetNumber(4, 5, 555, 3);
    for (double& value : ItemValues) value = -1;
    CurrentPosition = {4, 2, 1, 1};
    CurrentNode = EntryList.tail;  // searches start wherever the last one ended
  }
};

TEST_F(LoadStore, LoadItemsReadsNumbersOfTheCopyInRangeOnly) {
  LoadItems(4, 9);
  EXPECT_EQ(ItemValues[3], -1);   // below the range: untouched
  EXPECT_EQ(ItemValues[4], 0);    // cleared
  EXPECT_EQ(ItemValues[5], 12.5);  // formula
  EXPECT_EQ(ItemValues[6], 0);    // text
  EXPECT_EQ(ItemValues[7], 0);
  EXPECT_EQ(ItemValues[8], 80);
  EXPECT_EQ(ItemValues[9], 0);    // item 9 of copy 1 does not count
  EXPECT_EQ(ItemValues[12], -1);  // above the range
  ASSERT_NE(CurrentNode, nullptr);
  EXPECT_EQ(CurrentNode->item, 12);  // first entry past the range
}

TEST_F(LoadStore, StoreItemsStoresNumberCellsAndDeletesZeros) {
  LoadItems(1, 20);
  ItemValues[3] = 0;          // deletes
  ItemValues[8] = 1234.56;    // replaces
  ItemValues[10] = 77.7;      // new
  const int16_t stores[] = {3, 8, 10, 11, 0};
  StoreItems(stores);
  EXPECT_FALSE(Has(4, 3, 2));
  EXPECT_EQ(Number(4, 8, 2), 1234.56);
  EXPECT_EQ(Text(4, 8, 2), "1234");
  EXPECT_EQ(Node(4, 8, 2)->value.kind, 'n');
  EXPECT_EQ(Text(4, 10, 2), "77");
  EXPECT_FALSE(Has(4, 11, 2));
  EXPECT_EQ(Number(4, 9, 1), 900);
  bool ordered = false;
  ListImage(&ordered);
  EXPECT_TRUE(ordered);
  LoadItems(3, 3);
  EXPECT_EQ(ItemValues[3], 0);
}

TEST_F(LoadStore, GetValueCellExistsAndStoreCount) {
  EXPECT_EQ(GetValue(5), 12.5);
  EXPECT_EQ(Accumulator, 12.5);
  EXPECT_EQ(GetValue(6), 0);  // a text is no number
  EXPECT_TRUE(CellExists(6));
  EXPECT_FALSE(CellExists(7));
  StoreCount(3, 7);
  EXPECT_EQ(Text(4, 7, 2), "3");
  StoreCount(0, 7);
  EXPECT_FALSE(Has(4, 7, 2));
}

TEST_F(LoadStore, CopyCellToCopiesTheWholeRecordOrDeletes) {
  CopyCellTo(4, 40, FindCell(5));
  const EntryNode* copy = Node(4, 40, 2);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->value.kind, 'f');
  EXPECT_STREQ(CellFormulaText(copy->value), "10+2.5");
  EXPECT_EQ(CellNumber(copy->value), 12.5);
  EXPECT_EQ(CurrentPosition.form, 4);
  EXPECT_EQ(CurrentPosition.mult, 2);

  // Form 1040 has one copy: the result of copy 2 lands in its copy 1.
  CopyCellTo(1, 129, FindCell(8));
  EXPECT_EQ(Number(1, 129, 1), 80);
  EXPECT_FALSE(Has(1, 129, 2));
  CopyCellTo(1, 129, nullptr);
  EXPECT_FALSE(Has(1, 129, 1));
}

// A carry-code record naming (form, mult, item, sub) and optionally a detail column.
void SetCarry(int form, int item, int toForm, int toMult, int toItem, int toSub, int schedule = 0, int column = 0,
              int columnCount = 0) {
  At(form, 1, item);
  CarryDestination destination{};
  destination.form = static_cast<uint8_t>(toForm);
  destination.mult = static_cast<uint8_t>(toMult);
  destination.item = static_cast<int16_t>(toItem);
  destination.sub = static_cast<int16_t>(toSub);
  destination.schedule = static_cast<int16_t>(schedule);
  destination.column = static_cast<int16_t>(column);
  destination.columnCount = static_cast<int16_t>(columnCount);
  const std::string text = std::to_string(toForm) + "," + std::to_string(toMult) + "," + std::to_string(toItem) +
                           "," + std::to_string(toSub);
  CellValue record;
  record.kind = 'a';
  std::memcpy(record.payload, &destination, kCarryDestinationBytes);
  std::memcpy(record.payload + kCarryDestinationBytes, text.c_str(), text.size() + 1);
  record.length = static_cast<uint8_t>(27 + text.size());
  StoreCellValue(record);
}

TEST(CarryCode, CopiesToTheDestinationCellAndDeletesWithoutValue) {
  SetNumber(40, 21, 640);
  SetCarry(40, 22, 1, 1, 99, 1);
  CurrentPosition = {40, 1, 1, 1};
  ApplyCarryCode(21, 22);
  EXPECT_EQ(Number(1, 99), 640);
  EXPECT_EQ(CurrentPosition.form, 40);
  EXPECT_EQ(CurrentPosition.sub, 1);

  At(40, 1, 21);
  DeleteValue();
  CurrentPosition = {40, 1, 1, 1};
  ApplyCarryCode(21, 22);
  EXPECT_FALSE(Has(1, 99));
  bool ordered = false;
  ListImage(&ordered);
  EXPECT_TRUE(ordered);
}

TEST(CarryCode, ToADetailColumnAndWithoutCarryCell) {
  SetNumber(40, 21, 75);
  // Line 4 of Schedule A's cash contributions (schedule 7, stored under 108), column 1.
  SetCarry(40, 22, 2, 1, 108, 4, 7, 1, 2);
  CurrentPosition = {40, 1, 1, 1};
  ApplyCarryCode(21, 22);
  const CellValue* column = Column(2, 108, 4, 1);
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(CellNumber(*column), 75);
  EXPECT_EQ(Column(2, 108, 4, 0), nullptr);

  At(40, 1, 21);
  DeleteValue();
  CurrentPosition = {40, 1, 1, 1};
  ApplyCarryCode(21, 22);
  EXPECT_EQ(Node(2, 108, 1, 4), nullptr);  // the line had no other column

  // No carry code at item 23: nothing happens.
  SetNumber(40, 21, 75);
  CurrentPosition = {40, 1, 1, 1};
  ApplyCarryCode(21, 23);
  EXPECT_FALSE(Has(1, 99));
}

TEST(CarryCode, ADamagedDestinationIsIgnored) {
  SetNumber(40, 21, 640);
  SetCarry(40, 22, 77, 1, 99, 1);         // no such form
  SetCarry(40, 23, 1, 1, 99, 1, 7, 5, 9);  // column beyond the schedule's two
  CurrentPosition = {40, 1, 1, 1};
  ApplyCarryCode(21, 22);
  ApplyCarryCode(21, 23);
  bool ordered = false;
  std::vector<std::string> image = ListImage(&ordered);
  EXPECT_TRUE(ordered);
  EXPECT_EQ(image.size(), 3u);
}

TEST(DetailTotals, ColumnTotalsGoToTheTotalsLineAndTargets) {
  // Wages: code, wages, withheld, FICA.
  SetColumnNumber(1, 301, 1, 2, 5, 1000.40);
  SetColumnNumber(1, 301, 1, 3, 5, 100);
  SetColumnNumber(1, 301, 1, 4, 5, 75.10);
  SetColumnNumber(1, 301, 3, 2, 5, 2000.30);
  SetColumnText(1, 301, 3, 0, 5, "Acme");
  // Other income: an empty schedule, but an old totals line and a typed item 101.
  SetColumnNumber(1, 306, 100, 1, 2, 55);
  SetNumber(1, 101, 55);
  ItemValues[81] = ItemValues[165] = ItemValues[101] = -1;
  CurrentPosition = {1, 1, 1, 1};
  CurrentNode = EntryList.head;
  TotalDetailSchedules(1, 99);
  EXPECT_DOUBLE_EQ(ItemValues[81], 3000.70);
  EXPECT_EQ(ItemValues[165], 100);
  EXPECT_EQ(ItemValues[101], 0);
  const CellValue* wages = Column(1, 301, 100, 2);
  ASSERT_NE(wages, nullptr);
  EXPECT_STREQ(CellShownText(*wages), "3000");
  ASSERT_NE(Column(1, 301, 100, 4), nullptr);
  EXPECT_STREQ(CellShownText(*Column(1, 301, 100, 4)), "75");
  EXPECT_EQ(Column(1, 301, 100, 0), nullptr);
  EXPECT_EQ(Node(1, 306, 1, 100), nullptr);  // an empty schedule loses its totals line
  EXPECT_EQ(CurrentPosition.sub, 1);

  // A second run replaces the totals in place.
  SetColumnNumber(1, 301, 3, 2, 5, 10);
  TotalDetailSchedules(1, 1);
  EXPECT_STREQ(CellShownText(*Column(1, 301, 100, 2)), "1010");
  bool ordered = false;
  ListImage(&ordered);
  EXPECT_TRUE(ordered);
}

TEST(DetailTotals, StopsAtTheFirstScheduleOfAnotherForm) {
  SetColumnNumber(2, 100, 1, 1, 2, 10);  // Schedule A schedule 3
  SetColumnNumber(3, 100, 1, 1, 2, 20);  // Schedule B schedule 13
  CurrentPosition = {2, 1, 1, 1};
  ItemValues[5] = -1;
  TotalDetailSchedules(3, 99);
  EXPECT_EQ(ItemValues[8], 10);
  EXPECT_EQ(ItemValues[5], -1);
  EXPECT_EQ(Node(3, 100, 1, 100), nullptr);
}

TEST(SplitWages, SpouseCodeInEitherCaseAndMissingCode) {
  SetColumnText(1, 301, 1, 1, 5, "s");
  SetColumnNumber(1, 301, 1, 2, 5, 500);
  SetColumnText(1, 301, 2, 1, 5, "S");
  SetColumnNumber(1, 301, 2, 2, 5, 250);
  SetColumnNumber(1, 301, 3, 2, 5, 1000);  // no code
  SetColumnText(1, 301, 4, 1, 5, "t");
  SetColumnNumber(1, 301, 4, 2, 5, 40);
  SetColumnText(1, 301, 5, 1, 5, "s");     // no amount
  CurrentPosition = {1, 1, 1, 1};
  SplitWagesBySpouse(1, 206, 207, 1, 2);
  EXPECT_EQ(ItemValues[206], 1040);
  EXPECT_EQ(ItemValues[207], 750);
  EXPECT_EQ(CurrentPosition.sub, 1);
  // Only for the schedule's own form.
  CurrentPosition = {2, 1, 1, 1};
  ItemValues[206] = -1;
  SplitWagesBySpouse(1, 206, 207, 1, 2);
  EXPECT_EQ(ItemValues[206], -1);
}

TEST(ComputeForm, ScopeZeroOnForm1040RunsAllFiveSubParts) {
  Check(1, 19);
  SetNumber(1, 82, 20000);
  SetNumber(1, 166, 5000);
  CurrentPosition = {1, 1, 1, 1};
  RunComputation(0);
  EXPECT_EQ(Number(1, 114), 20000);
  EXPECT_EQ(Number(1, 133), 17000);
  EXPECT_GT(Number(1, 140), 0);
  EXPECT_TRUE(Has(1, 163));
  EXPECT_TRUE(Has(1, 173));  // overpaid
}

TEST(ComputeSubPart, ChangedFlagGatesTheRerun) {
  SetNumber(1, 145, 300);
  FormComputedSinceSubPart = 0;
  ComputeSubPartIfChanged(5);
  EXPECT_FALSE(Has(1, 154));
  FormComputedSinceSubPart = 1;
  ComputeSubPartIfChanged(5);
  EXPECT_EQ(Number(1, 154), 300);
  EXPECT_EQ(FormComputedSinceSubPart, 0);
}

TEST(ComputeSubPart, TwiceOverEqualsOnePass) {
  Check(1, 23);
  Check(1, 30);
  SetNumber(1, 43, 2);
  SetColumnNumber(1, 301, 1, 2, 5, 41000);
  SetColumnNumber(1, 301, 1, 3, 5, 6000);
  SetNumber(1, 82, 1234.56);
  SetNumber(1, 129, 2600);
  SetNumber(1, 145, 150);
  SetNumber(1, 156, 900);
  SetNumber(1, 175, 100);
  CurrentPosition = {1, 1, 1, 1};
  ComputeForm1040();
  bool ordered = false;
  const std::vector<std::string> once = ListImage(&ordered);
  EXPECT_TRUE(ordered);
  ComputeSubPart(2);
  EXPECT_EQ(ListImage(&ordered), once);
  EXPECT_TRUE(ordered);
}

}  // namespace

namespace {

// What a computation reports, one line per call.
class RecordedProgress final : public ComputeProgress {
 public:
  std::string log;
  void Computing(const char* first, const char* second) override { log += std::string(first) + second + "|"; }
  void CopyNumber(int copy) override { log += "copy " + std::to_string(copy) + "|"; }
  void Done() override { log += "done|"; }
  void Report(const Notice& notice) override { log += "message " + std::to_string(notice.code) + notice.extra + "|"; }
};

TEST(RunComputation, ReportsFormsCopiesAndMessagesToItsProgressOnly) {
  SetNumber(4, 35, 1000, 1);  // Schedule C, copies 1 and 3
  SetNumber(4, 35, 2500, 3);
  SetNumber(8, 5, 100);       // Schedule R: no computation
  struct Case {
    int form;
    const char* log;
  } cases[] = {
      {4, "computing Schedule C|copy 1|copy 3|done|"},
      {8, "message 17Schedule R|"},
  };
  for (const Case& c : cases) {
    RecordedProgress progress;
    CurrentPosition = {static_cast<int16_t>(c.form), 1, 1, 1};
    RunComputation(0, progress);
    EXPECT_EQ(progress.log, c.log) << c.form;
    EXPECT_NE(&RunningProgress(), &progress) << "installed only for the run";
  }
  EXPECT_EQ(Number(4, 97, 3), 2500);
  EXPECT_EQ(Number(8, 5), 100);

  // A form computation run under a ProgressScope reports to it, and after the scope
  // to nothing installed.
  RecordedProgress outside;
  {
    const ProgressScope running(outside);
    CurrentPosition = {4, 1, 1, 1};
    ComputeForm();
  }
  EXPECT_EQ(outside.log, "computing Schedule C|copy 1|copy 3|done|");
  EXPECT_NE(&RunningProgress(), &outside);
}

}  // namespace
