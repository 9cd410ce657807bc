// The items the computations of Forms 4684, 4952, 6198, 6252 and the optional
// schedules read and write must be cells of a fitting kind in the built form
// description file, also the cells they carry into on other forms (checked once
// that form is described).
#include "described_items.h"

namespace {

using FeederFormItems = DescribedItemsTest;

TEST_F(FeederFormItems, Form4684) {
  ExpectCells(21,
              Join({Range(12, 19), Range(23, 26), Range(28, 31), Range(33, 36), Range(38, 41), Range(43, 46),
                    Range(48, 51), {53, 55, 57, 58, 59, 62, 63, 64, 67}, Range(80, 87), Range(92, 116),
                    Range(123, 125), Range(127, 132), {134, 136, 138}, Range(140, 142), Range(144, 150),
                    {153, 154, 156}}),
              kAmounts);
  ExpectCells(21, {158, 159, 160}, kCarryCodes);
  ExpectCarried(22, {16, 45, 46});
  ExpectCarried(2, {39});
  ExpectCarried(1, {114});
}

TEST_F(FeederFormItems, Form4952) {
  ExpectCells(24, Join({{6, 8, 10}, Range(11, 12), {14, 15, 17}, Range(19, 27), {29, 31, 32}, Range(34, 38), {40, 41}}), kAmounts);
  ExpectCells(24, {42}, kCarryCodes);
}

TEST_F(FeederFormItems, Form6198) {
  ExpectCells(28, Join({{6, 9, 10, 11, 13, 15, 17}, Range(20, 24), {27}, Range(29, 32), {35, 36},
                        {39, 40, 41, 43, 45, 46, 47, 49, 51, 53, 56}}),
              kAmounts);
  ExpectCells(28, {58}, kCarryCodes);
}

TEST_F(FeederFormItems, Form6252) {
  ExpectCells(30, Join({{14, 16, 17}, Range(18, 24), {26, 27, 28, 29, 32, 33, 34, 36, 37, 38, 39}, Range(56, 63)}),
              kAmounts);
  ExpectCells(30, {31}, kRatios);
  ExpectCells(30, {66, 68}, kBoxes);
  ExpectCarried(5, {27, 54});
  ExpectCarried(22, {17, 47});
}

TEST_F(FeederFormItems, OptionalSchedules) {
  ExpectCells(40, {21, 31, 32}, kAmounts);
  ExpectCells(40, {35, 36, 37}, kCarryCodes);
}

}  // namespace
