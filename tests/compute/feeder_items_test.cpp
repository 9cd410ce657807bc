// The items the computations of Forms 4684, 4952, 6198, 6252 and the optional
// schedules read and write must be cells of a fitting kind in the built form
// description file, also the cells they carry into on other forms (checked once
// that form is described).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "model/descriptions.h"

namespace {

constexpr const char* kAmounts = "nNpP";
constexpr const char* kRatios = "nNpPrR";
constexpr const char* kBoxes = "byBY";
constexpr const char* kCarry = "aA";

std::vector<int> Range(int first, int last) {
  std::vector<int> items;
  for (int item = first; item <= last; ++item) items.push_back(item);
  return items;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> items;
  for (const auto& part : parts) items.insert(items.end(), part.begin(), part.end());
  return items;
}

class FeederFormItems : public testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldDir_ = cwd;
    ASSERT_EQ(chdir(PARVEL_BUILD_DIR), 0);
    ASSERT_EQ(LoadDescriptions(), 0);
    for (const DescriptionNode* p = DescriptionList; p != nullptr; p = p->next) cells_[p->form][p->item] = p;
  }
  void TearDown() override {
    ResetDescriptionState();
    ASSERT_EQ(chdir(oldDir_.c_str()), 0);
  }
  bool Described(int form) const { return cells_.count(form) != 0 && !cells_.at(form).empty(); }
  void ExpectCells(int form, const std::vector<int>& items, const char* kinds) {
    ASSERT_TRUE(Described(form)) << "form " << form;
    for (int item : items) {
      auto it = cells_[form].find(item);
      ASSERT_NE(it, cells_[form].end()) << "form " << form << " item " << item;
      const DescriptionNode* node = it->second;
      EXPECT_GT(node->cellWidth, 0) << "form " << form << " item " << item;
      EXPECT_NE(std::strchr(kinds, node->cellKind), nullptr)
          << "form " << form << " item " << item << " kind " << static_cast<char>(node->cellKind);
    }
  }
  // A cell another form writes into, once its form is described.
  void ExpectCarried(int form, const std::vector<int>& items) {
    if (Described(form)) ExpectCells(form, items, kAmounts);
  }
  std::map<int, std::map<int, const DescriptionNode*>> cells_;
  std::string oldDir_;
};

TEST_F(FeederFormItems, Form4684) {
  ExpectCells(21,
              Join({Range(12, 19), Range(23, 26), Range(28, 31), Range(33, 36), Range(38, 41), Range(43, 46),
                    Range(48, 51), {53, 55, 57, 58, 59, 62, 63, 64, 67}, Range(80, 87), Range(92, 116),
                    Range(123, 125), Range(127, 132), {134, 136, 138}, Range(140, 142), Range(144, 150),
                    {153, 154, 156}}),
              kAmounts);
  ExpectCells(21, {158, 159, 160}, kCarry);
  ExpectCarried(22, {16, 45, 46});
  ExpectCarried(2, {39});
  ExpectCarried(1, {114});
}

TEST_F(FeederFormItems, Form4952) {
  ExpectCells(24, Join({{6, 8, 10}, Range(11, 12), {14, 15, 17}, Range(19, 27), {29, 31, 32}, Range(34, 38), {40, 41}}), kAmounts);
  ExpectCells(24, {42}, kCarry);
}

TEST_F(FeederFormItems, Form6198) {
  ExpectCells(28, Join({{6, 9, 10, 11, 13, 15, 17}, Range(20, 24), {27}, Range(29, 32), {35, 36},
                        {39, 40, 41, 43, 45, 46, 47, 49, 51, 53, 56}}),
              kAmounts);
  ExpectCells(28, {58}, kCarry);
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
  ExpectCells(40, {35, 36, 37}, kCarry);
}

}  // namespace
