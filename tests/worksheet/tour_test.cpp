// A tour of every form of the built description file through the worksheet keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "entry/detail.h"
#include "entry/detailtable.h"
#include "model/descriptions.h"
#include "model/formtypes.h"
#include "platform/headless.h"
#include "support/forms.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "startup/startup.h"
#include "startup/state.h"
#include "worksheet/view.h"

namespace {

class FormTour : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadBuiltDescriptions());
    ShowFirstForm();
  }
  static void Key(uint8_t scan) {
    KeyChar = 0;
    KeyScan = scan;
    DispatchKey();
  }
  static std::string Trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
};

}  // namespace

TEST_F(FormTour, F8VisitsEveryFormInListOrderAndCtrlEndReachesItsLastItem) {
  for (int position = 1; position <= kFormListCount; ++position) {
    const int kind = FormKindAtPosition(position);
    ASSERT_EQ(CurrentPosition.form, kind);
    const std::string name = FormTypeOf(kind).name;
    EXPECT_EQ(ScreenText(13, 0, static_cast<int>(name.size())), name);
    EXPECT_NE(Trimmed(ScreenRow(4)), "") << name;
    EXPECT_EQ(ScreenAttr(CursorColumn, CursorRow), ColorSlots[5]) << name << ": first cell highlighted";
    Key(Scan::CtrlEnd);
    int last = 0;
    for (const DescriptionNode* p = FormDescriptionIndex[kind]; p != nullptr && p->form == kind; p = p->next)
      if (p->cellWidth > 0 && p->item <= LastItem) last = p->item;
    EXPECT_EQ(CurrentPosition.item, last) << name;
    Key(Scan::F8);
  }
  EXPECT_EQ(CurrentPosition.form, 40) << "F8 on the last form stays";
}

TEST_F(FormTour, LaterCopiesShowTheirOwnExtents) {
  CurrentPosition = {6, 2, 1, 1};
  ShowFormTop();
  EXPECT_EQ(LastLine, 45);
  Key(Scan::CtrlEnd);
  EXPECT_LE(CursorLine, 45);
  EXPECT_LE(CurrentPosition.item, 134);
  CurrentPosition = {22, 2, 1, 1};
  ShowFormTop();
  EXPECT_EQ(TopLine, 40);  // row 4 shows line 41, where item 58 begins the copy
  const DescriptionNode* first = FormDescriptionIndex[22];
  while (first->item < 58) first = first->next;
  while (first->cellWidth == 0) first = first->next;
  EXPECT_EQ(CurrentPosition.item, first->item) << "the first cell at or after item 58";
}

TEST_F(FormTour, F6FindsTheScheduleOfEveryCellItServesAndNoOther) {
  for (int form = 1; form <= 40; ++form) {
    for (const DescriptionNode* p = FormDescriptionIndex[form]; p != nullptr && p->form == form; p = p->next) {
      if (p->cellWidth == 0) continue;
      bool inRange = false;
      for (int s = 1; s <= kDetailScheduleCount; ++s) {
        const DetailSchedule& d = DetailScheduleTable[s];
        inRange |= d.form == form && p->item >= d.firstItem && p->item <= d.lastItem;
      }
      CurrentPosition = {static_cast<int16_t>(form), 1, p->item, 1};
      const bool found = FindDetailSchedule() != 0;
      if (std::isupper(p->cellKind)) {
        EXPECT_TRUE(found) << "form " << form << " item " << p->item;
      }
      if (!inRange) {
        EXPECT_FALSE(found) << "form " << form << " item " << p->item;
      }
    }
  }
  // On the screen: F6 on a plain cell gives message 54.
  CurrentPosition = {1, 1, 1, 1};
  ShowFirstForm();
  PushKey(13, Scan::Enter);
  Key(Scan::F6);
  const std::string message = "A supporting detail schedule is not available for this field";
  EXPECT_EQ(ScreenText(0, 1, static_cast<int>(message.size())), message);
}

// The first screen of every form, kept as a fixture so that a change to a form's
// look shows in review. PARVEL_UPDATE_FIXTURES=1 writes the fixture anew.
TEST_F(FormTour, FirstScreensMatchTheirFixture) {
  std::string screens;
  for (int position = 1; position <= kFormListCount; ++position) {
    CurrentPosition = {static_cast<int16_t>(FormKindAtPosition(position)), 1, 1, 1};
    ShowFormTop();
    screens += "== " + std::string(FormTypeOf(CurrentPosition.form).name) + "\n";
    for (int row = 4; row < 24; ++row) {
      std::string text = Trimmed(ScreenRow(row));
      for (char& c : text)
        if (static_cast<unsigned char>(c) == 0xC4) c = '-';
      screens += text + "\n";
    }
  }
  const std::string path = std::string(PARVEL_SOURCE_DIR) + "/tests/worksheet/form_screens.txt";
  if (std::getenv("PARVEL_UPDATE_FIXTURES") != nullptr) std::ofstream(path, std::ios::binary) << screens;
  std::ifstream in(path, std::ios::binary);
  std::string fixture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(screens, fixture);
}
