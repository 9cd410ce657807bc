// The computations name items by number only: each number must be a cell of the
// right kind in the form description file the build makes.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include <unistd.h>

#include "model/descriptions.h"

namespace {

class DescribedItems : public testing::Test {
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
  // Checks that every item is a cell whose kind letter is one of `kinds`.
  void ExpectCells(int form, std::initializer_list<int> items, const char* kinds) {
    for (int item : items) {
      auto it = cells_[form].find(item);
      ASSERT_NE(it, cells_[form].end()) << "form " << form << " item " << item;
      const DescriptionNode* node = it->second;
      EXPECT_GT(node->cellWidth, 0) << "form " << form << " item " << item;
      EXPECT_NE(std::strchr(kinds, node->cellKind), nullptr)
          << "form " << form << " item " << item << " kind " << static_cast<char>(node->cellKind);
    }
  }
  std::map<int, std::map<int, const DescriptionNode*>> cells_;
  std::string oldDir_;
};

TEST_F(DescribedItems, Form1040) {
  const char* amounts = "nNpP";
  // Written by the computation.
  ExpectCells(1, {32,  79,  81,  101, 102, 112, 114, 115, 121, 128, 129, 131, 132, 133, 139, 140, 143,
                  144, 152, 154, 155, 160, 163, 165, 172, 173, 174, 175, 177, 206, 207},
              amounts);
  // Read as amounts.
  ExpectCells(1, {43,  56,  69,  82,  84,  85,  86,  87,  88,  89,  90,  92,  94,  95,  96,  97,  99,  103,
                  104, 105, 106, 107, 108, 111, 141, 142, 145, 146, 147, 149, 150, 153, 156, 157, 158, 159,
                  161, 162, 166, 167, 168, 169, 170, 171},
              amounts);
  // Boxes: filing status, exemptions, age and blindness, dependent, no standard deduction, tax method.
  ExpectCells(1, {19, 21, 23, 25, 30, 34, 116, 117, 118, 119, 122, 125, 137, 138}, "byBY");
  // Names and the name line.
  ExpectCells(1, {6, 201, 202, 204, 205}, "tT");
}

TEST_F(DescribedItems, ScheduleA) {
  if (cells_[2].empty()) GTEST_SKIP() << "Schedule A is not described yet";
  ExpectCells(2, {3, 8, 9, 10, 11, 12, 13, 16, 17, 21, 25, 26, 27, 28, 29, 30, 34, 35, 36, 37, 39, 41, 45, 50, 51, 53,
                  54, 58, 61},
              "nNpP");
}

}  // namespace
