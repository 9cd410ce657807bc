// A tour of every form of the built description file through the worksheet keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "entry/detail.h"
#include "model/detailtable.h"
#include "model/descriptions.h"
#include "model/formtypes.h"
#include "platform/headless.h"
#include "support/forms.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "startup/startup.h"
#include "console/state.h"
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

namespace {

// The form rows 4 to 23 as text, rules drawn with '-'.
std::string FormRows() {
  std::string rows;
  for (int row = 4; row < 24; ++row) {
    std::string text = ScreenRow(row);
    text.erase(text.find_last_not_of(' ') + 1);
    for (char& c : text)
      if (static_cast<unsigned char>(c) == 0xC4) c = '-';
    rows += text + "\n";
  }
  return rows;
}

// Every screen of Form 1040 from its top, paged with PgDn to its last line.
std::vector<std::string> Form1040Screens() {
  CurrentPosition = {1, 1, 1, 1};
  ShowFormTop();
  std::vector<std::string> screens;
  for (int guard = 0; guard < 20; ++guard) {
    screens.push_back(FormRows());
    const int top = TopLine;
    KeyChar = 0;
    KeyScan = Scan::PgDn;
    DispatchKey();
    if (TopLine == top) break;
  }
  return screens;
}

}  // namespace

// The first screen of every form and every screen of Form 1040, kept as a
// fixture so that a change to a form's look shows in review.
// PARVEL_UPDATE_FIXTURES=1 writes the fixture anew.
TEST_F(FormTour, FirstScreensMatchTheirFixture) {
  std::string screens;
  for (int position = 1; position <= kFormListCount; ++position) {
    const int kind = FormKindAtPosition(position);
    if (kind == 1) {
      const std::vector<std::string> pages = Form1040Screens();
      for (size_t page = 0; page < pages.size(); ++page)
        screens += "== Form 1040" + (page == 0 ? std::string() : " screen " + std::to_string(page + 1)) + "\n" +
                   pages[page];
      continue;
    }
    CurrentPosition = {static_cast<int16_t>(kind), 1, 1, 1};
    ShowFormTop();
    screens += "== " + std::string(FormTypeOf(CurrentPosition.form).name) + "\n" + FormRows();
  }
  const std::string path = std::string(PARVEL_SOURCE_DIR) + "/tests/worksheet/form_screens.txt";
  if (std::getenv("PARVEL_UPDATE_FIXTURES") != nullptr) std::ofstream(path, std::ios::binary) << screens;
  std::ifstream in(path, std::ios::binary);
  std::string fixture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(screens, fixture);
}

// Every line number Form 1040 shows, at the start of a line or before an amount,
// is one the 1988 form has: lines 1 to 65 with their lettered parts, and no
// line 66 (the penalty row under line 65 has no number).
TEST_F(FormTour, Form1040ShowsOnlyThe1988LineNumbers) {
  std::set<std::string> lines;
  for (int line = 1; line <= 65; ++line) lines.insert(std::to_string(line));
  for (const char* lettered : {"6a", "6b", "6c", "6d", "6e", "8a", "8b", "16a", "16b", "17a", "17b", "21a", "21b",
                               "25a", "25b", "33a", "33b", "33c"})
    lines.insert(lettered);
  for (const char* whole : {"6", "8", "16", "17", "21", "25", "33"}) lines.erase(whole);

  // A number in the line-number column after the margin, or one that stands
  // right before an amount field.
  const std::regex atStart("^.{9}(\\d+[a-z]?)\\s");
  // Not a line number: the number of a form, a page or a line referred to.
  const std::regex reference("(Form|page|line|Schedule) \\d+[a-z]? *$");
  std::set<std::string> seen;
  int rows = 0;
  for (const std::string& screen : Form1040Screens()) {
    size_t from = 0;
    for (size_t end; (end = screen.find('\n', from)) != std::string::npos; from = end + 1) {
      const std::string row = screen.substr(from, end - from);
      ++rows;
      std::smatch m;
      if (std::regex_search(row, m, atStart)) {
        seen.insert(m[1]);
        EXPECT_TRUE(lines.count(m[1])) << "line " << m[1] << " in: " << row;
      }
      // The amount fields are blank on an empty return: the number before the
      // last field is the last word of the row's text up to column 66.
      const std::string left = row.substr(0, std::min<size_t>(row.size(), 66));
      if (std::regex_search(left, m, std::regex("\\s(\\d+[a-z]?) *$")) && !std::regex_search(left, reference)) {
        seen.insert(m[1]);
        EXPECT_TRUE(lines.count(m[1])) << "line " << m[1] << " in: " << row;
      }
    }
  }
  EXPECT_GT(rows, 120);
  for (const char* expected : {"7", "31", "38", "56", "65"}) EXPECT_TRUE(seen.count(expected)) << expected;
  EXPECT_FALSE(seen.count("66"));
}
