// The computations name items by number only: each number they read or write must
// be a cell of a fitting kind in the form description file the build makes. The
// fixture loads that file and checks lists of items against it.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "model/descriptions.h"

// Cell kind letters that fit a use.
constexpr const char* kAmounts = "nNpP";
constexpr const char* kRatios = "nNpPrR";
constexpr const char* kBoxes = "byBY";
constexpr const char* kTexts = "tTcCoO";
constexpr const char* kNumbers = "tTsS";
constexpr const char* kCarryCodes = "aA";
constexpr const char* kDates = "vV";

// The items first to last.
inline std::vector<int> Range(int first, int last) {
  std::vector<int> items;
  for (int item = first; item <= last; ++item) items.push_back(item);
  return items;
}

// The lists one after another.
inline std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> items;
  for (const auto& part : parts) items.insert(items.end(), part.begin(), part.end());
  return items;
}

// A list of two numbers is the range between them, any other list its items.
inline std::vector<int> Items(std::initializer_list<std::initializer_list<int>> ranges) {
  std::vector<int> items;
  for (const auto& range : ranges) {
    const int* bounds = range.begin();
    if (range.size() == 2)
      for (int item = bounds[0]; item <= bounds[1]; ++item) items.push_back(item);
    else
      items.insert(items.end(), range.begin(), range.end());
  }
  return items;
}

class DescribedItemsTest : public testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldDir_ = cwd;
    ASSERT_EQ(chdir(PARVEL_BUILD_DIR), 0);
    ASSERT_FALSE(ReadDescriptions());
    for (const DescriptionNode* p = DescriptionList; p != nullptr; p = p->next) cells_[p->form][p->item] = p;
  }
  void TearDown() override {
    ResetDescriptionState();
    ASSERT_EQ(chdir(oldDir_.c_str()), 0);
  }
  bool Described(int form) const { return cells_.count(form) != 0 && !cells_.at(form).empty(); }
  // Checks that every item is a cell whose kind letter is one of `kinds`.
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
  // An amount cell another form writes into, once its form is described.
  void ExpectCarried(int form, const std::vector<int>& items) {
    if (Described(form)) ExpectCells(form, items, kAmounts);
  }
  std::map<int, std::map<int, const DescriptionNode*>> cells_;
  std::string oldDir_;
};
