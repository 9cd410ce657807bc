// The items the computations of Forms 2106 to 8615 and 1040X read and write must
// be cells of a fitting kind in the built form description file (checked once a
// form is described).
#include "described_items.h"

namespace {

using FormItems = DescribedItemsTest;

TEST_F(FormItems, Form2106) {
  if (!Described(11)) GTEST_SKIP() << "Form 2106 is not described yet";
  ExpectCells(11, Items({{11, 11}, {13, 13}, {15, 15}, {17, 20}, {24, 25}, {27, 28}, {30, 30}, {33, 34}, {37, 40},
                         {42, 42}, {44, 48}, {50, 50}, {57, 58}, {60, 61}, {70, 71}, {73, 74},
                         {91, 93, 95, 96, 97}, {99, 102}, {104, 107}, {109, 110}, {112, 113}, {115, 116},
                         {125, 127}, {132, 134}, {139, 140}, {143, 144}}),
              kAmounts);
  ExpectCells(11, {63, 64}, kRatios);
  ExpectCells(11, {3, 137}, kTexts);
  ExpectCells(11, {4}, kNumbers);
  ExpectCells(11, {141, 142}, kCarryCodes);
}

TEST_F(FormItems, Form2119) {
  if (!Described(12)) GTEST_SKIP() << "Form 2119 is not described yet";
  ExpectCells(12, Items({{37, 40}, {43}, {49}, {51}, {53, 55}, {59}, {61, 62}}), kAmounts);
  ExpectCells(12, {15, 28, 44}, kBoxes);
  ExpectCells(12, {64}, kCarryCodes);
  ExpectCells(12, {3, 6, 9}, kTexts);
  ExpectCells(12, {4, 7}, kNumbers);
}

TEST_F(FormItems, Form2210) {
  if (!Described(13)) GTEST_SKIP() << "Form 2210 is not described yet";
  ExpectCells(13, Items({{4, 11}, {13, 13}, {15, 17}, {24, 27}, {31, 34}, {36, 41}, {43, 45}, {47, 50}, {53, 55},
                         {58, 61}, {63, 66}, {73, 76}, {84, 86}, {90, 92}, {100, 102}, {106, 108}, {116, 119},
                         {122, 125}, {129, 129}, {131, 132}, {136, 136}}),
              kAmounts);
  ExpectCells(13, {22, 138}, kBoxes);
}

TEST_F(FormItems, Form2441) {
  if (!Described(14)) GTEST_SKIP() << "Form 2441 is not described yet";
  ExpectCells(14, {4, 7, 8, 10, 12, 14, 18, 21, 23, 24, 25}, kAmounts);
  ExpectCells(14, {17}, kRatios);
  ExpectCells(14, {26}, kBoxes);
}

TEST_F(FormItems, Form2688) {
  if (!Described(15)) GTEST_SKIP() << "Form 2688 is not described yet";
  ExpectCells(15, {4, 7, 10}, kTexts);
  ExpectCells(15, {5, 8}, kNumbers);
}

TEST_F(FormItems, Form3800) {
  if (!Described(16)) GTEST_SKIP() << "Form 3800 is not described yet";
  ExpectCells(16, Items({{3, 8}, {10, 12}, {17}, {22, 23}, {27}, {31}, {33, 34}, {37}, {39}}), kAmounts);
}

TEST_F(FormItems, Form3903) {
  if (!Described(17)) GTEST_SKIP() << "Form 3903 is not described yet";
  ExpectCells(17, Items({{2, 4}, {7}, {9, 12}, {14, 17}, {19, 22}, {27}, {31}, {33}, {36}, {38}, {41}, {45}}),
              kAmounts);
}

TEST_F(FormItems, Form4255) {
  if (!Described(19)) GTEST_SKIP() << "Form 4255 is not described yet";
  ExpectCells(19, Items({{22, 25}, {36, 39}, {41, 44}, {60, 64}, {66, 67}, {70}, {72}}), kAmounts);
  ExpectCells(19, Items({{14, 17}, {31, 34}, {55, 58}}), kRatios);
}

TEST_F(FormItems, Form4562) {
  if (!Described(20)) GTEST_SKIP() << "Form 4562 is not described yet";
  ExpectCells(20, Items({{10, 13}, {15, 16}, {27, 32, 37, 42, 47, 52, 57, 62, 67, 72, 77}, {78, 79}, {81, 82},
                         {85, 94, 97, 98, 99}, {119, 120}, {122, 123}, {125}, {127}, {135, 140}, {142, 147},
                         {149, 154}, {156, 161}}),
              kAmounts);
  ExpectCells(20, {223, 224}, kCarryCodes);
}

TEST_F(FormItems, Form4797) {
  if (!Described(22)) GTEST_SKIP() << "Form 4797 is not described yet";
  ExpectCells(22, Items({{11, 20}, {22, 22}, {26, 27}, {37, 47}, {49, 52}, {55, 56}, {76, 95}, {97, 104},
                         {107, 110}, {112, 115}, {117, 120}, {126, 137}, {143, 150}, {153, 160}, {163, 170},
                         {172, 172}, {174, 174}, {176, 176}, {186, 191}, {193, 193}}),
              kAmounts);
}

TEST_F(FormItems, Form4868) {
  if (!Described(23)) GTEST_SKIP() << "Form 4868 is not described yet";
  ExpectCells(23, Items({{20, 25}}), kAmounts);
  ExpectCells(23, {32}, kBoxes);
  ExpectCells(23, {4, 7, 10}, kTexts);
  ExpectCells(23, {5, 8}, kNumbers);
}

TEST_F(FormItems, Form6251) {
  if (!Described(29)) GTEST_SKIP() << "Form 6251 is not described yet";
  ExpectCells(29, Items({{2, 4}, {6, 26}, {28, 34}, {36, 43}, {45, 53}, {55, 56}}), kAmounts);
}

TEST_F(FormItems, Form8606) {
  if (!Described(37)) GTEST_SKIP() << "Form 8606 is not described yet";
  ExpectCells(37, {12, 14, 16, 17, 19, 21, 23, 24, 26, 27, 28, 30, 32, 34, 35, 38, 39}, kAmounts);
  ExpectCells(37, {36}, kRatios);
  ExpectCells(37, {3, 41}, kTexts);
  ExpectCells(37, {4}, kNumbers);
}

TEST_F(FormItems, Form8615) {
  if (!Described(38)) GTEST_SKIP() << "Form 8615 is not described yet";
  ExpectCells(38, Items({{16, 16}, {18, 18}, {20, 22}, {25, 25}, {27, 28}, {30, 32}, {34, 36}, {38, 39}, {41, 41},
                         {44, 44}, {46, 50}, {52, 53}, {55, 55}}),
              kAmounts);
  ExpectCells(38, {40}, kRatios);
  ExpectCells(38, {6, 8, 9}, kBoxes);
}

TEST_F(FormItems, Form8082) {
  if (!Described(31)) GTEST_SKIP() << "Form 8082 is not described yet";
  std::vector<int> items;
  for (int item = 38; item <= 104; item += 6) items.insert(items.end(), {item - 2, item - 1, item});
  ExpectCells(31, items, kAmounts);
}

TEST_F(FormItems, Form8271) {
  if (!Described(32)) GTEST_SKIP() << "Form 8271 is not described yet";
  ExpectCells(32, {3}, kTexts);
  ExpectCells(32, {4}, kNumbers);
}

TEST_F(FormItems, Form1040X) {
  if (!Described(39)) GTEST_SKIP() << "Form 1040X is not described yet";
  ExpectCells(39, Items({{48, 68}, {70, 93}, {95, 100}, {102, 105}, {126, 134}, {136, 144}, {147, 149}}), kAmounts);
  ExpectCells(39, {6, 9, 12}, kTexts);
  ExpectCells(39, {7, 10}, kNumbers);
}

}  // namespace
