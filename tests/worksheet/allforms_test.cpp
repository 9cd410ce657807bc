// Every form of the built description file, walked with the cursor keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "model/descriptions.h"
#include "model/formtypes.h"
#include "platform/headless.h"
#include "support/forms.h"
#include "console/state.h"
#include "worksheet/movement.h"
#include "worksheet/view.h"

namespace {

// One test instance for each form kind in the list at the end, run against the built description
// file.
class AllForms : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadBuiltDescriptions());
  }
  // The items of the copy's cells, as the description gives them.
  static std::set<int> CellItems(int kind, int mult) {
    const FormExtent& extent = FormExtentOf(kind, mult);
    std::set<int> items;
    // The records of all forms are linked in one chain, so the walk stops at the first record of
    // another form. Records of width 0 are text and hold no cell.
    for (const DescriptionNode* p = FormDescriptionIndex[kind]; p != nullptr && p->form == kind; p = p->next)
      if (p->cellWidth > 0 && p->item >= extent.firstItem && p->item <= extent.lastItem) items.insert(p->item);
    return items;
  }
};

}  // namespace

TEST_P(AllForms, RightVisitsEveryCellAndTheOtherKeysStayOnCells) {
  const int kind = GetParam();
  const int copies = FormTypeOf(kind).maxMultiples > 1 ? 2 : 1;
  for (int mult = 1; mult <= copies; ++mult) {
    CurrentPosition = {static_cast<int16_t>(kind), static_cast<int16_t>(mult), 1, 1};
    ShowFormTop();
    ASSERT_NE(CurrentDescription, nullptr) << "kind " << kind;
    std::set<int> expected = CellItems(kind, mult);
    std::set<int> visited;
    // One step more than there are cells: the extra MoveRight on the last cell must not lead to an
    // item outside the expected set.
    for (size_t i = 0; i <= expected.size(); ++i) {
      visited.insert(CurrentPosition.item);
      ASSERT_GT(CurrentDescription->cellWidth, 0);
      ASSERT_EQ(CursorColumn, CellColumnOf(CurrentDescription));
      // TopLine is the line just above the visible ones, so the screen shows TopLine + 1 to
      // TopLine + kFormRows.
      ASSERT_GE(CursorLine, TopLine + 1);
      ASSERT_LE(CursorLine, TopLine + kFormRows);
      MoveRight();
    }
    EXPECT_EQ(visited, expected) << "kind " << kind << " copy " << mult;
    MoveFormEnd();
    // The set is sorted, so its last element is the highest item with a cell.
    EXPECT_EQ(CurrentPosition.item, *expected.rbegin()) << "kind " << kind << " copy " << mult;
    // Every key keeps the cursor on a cell of the copy and on the screen.
    void (*const moves[])() = {MoveUp,        PageUp,      MoveDown,    PageDown,
                               MoveLeft,      MoveScreenTop, MoveScreenEnd, MoveFormTop,
                               MoveFormEnd,   PageDown,    MoveUp};
    constexpr size_t kMoves = sizeof moves / sizeof moves[0];
    for (size_t round = 0; round < 30; ++round) {
      for (size_t k = 0; k < kMoves; ++k) {
        // Shifting the start by the round changes which keys meet where rounds join: round 0 ends
        // with the MoveUp at index 10 and round 1 begins with the PageUp at index 1.
        moves[(k + round) % kMoves]();
        ASSERT_TRUE(expected.count(CurrentPosition.item)) << "kind " << kind << " item " << CurrentPosition.item;
        ASSERT_GE(CursorLine, TopLine + 1);
        ASSERT_LE(CursorLine, TopLine + kFormRows);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ScreenForms, AllForms, testing::Values(1, 2, 3, 4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24, 28, 29, 30, 31, 32, 37, 38, 39, 40),
                         [](const testing::TestParamInfo<int>& info) {
                           // Names the instances by form kind, such as kind22, instead of by their
                           // place in the list.
                           return "kind" + std::to_string(info.param);
                         });
