// The index of form copies beside the entry list: after every operation that links,
// unlinks or replaces nodes it names the first node of each copy present, and the
// start it gives a search is the first node at or after the copy's place.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "entry/detail.h"
#include "entry/store.h"
#include "menu/clientcommands.h"
#include "model/detailtable.h"
#include "files/clientfile.h"
#include "menu/commands.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "platform/headless.h"
#include "console/keyboard.h"
#include "console/state.h"
#include "support/dos_temp.h"
#include "support/entries.h"
#include "startup/reset.h"

namespace {

// Walks the list for the first node of every copy and the start of a search into
// it, and compares both with what the index answers.
testing::AssertionResult IndexMatchesList() {
  EntryNode* first[CopyIndex::kForms][CopyIndex::kCopies] = {};
  for (EntryNode* node = EntryList.head; node != nullptr; node = node->next)
    if (node->form >= 1 && node->form <= 40 && node->mult >= 1 && node->mult <= 99 &&
        first[node->form][node->mult] == nullptr)
      first[node->form][node->mult] = node;
  EntryNode* start = EntryList.tail;  // of the copy after the one looked at
  for (int form = 40; form >= 1; --form) {
    for (int mult = 99; mult >= 1; --mult) {
      if (first[form][mult] != nullptr) start = first[form][mult];
      if (CopyFirstNode(form, mult) != first[form][mult])
        return testing::AssertionFailure() << "first node of " << form << "." << mult << ": index "
                                           << KeyText(CopyFirstNode(form, mult)) << ", list "
                                           << KeyText(first[form][mult]);
      const bool copies = FormTypeOf(form).maxMultiples > 0;
      if (!copies && mult != 1) continue;
      if (CopyStartNode(form, mult) != start)
        return testing::AssertionFailure() << "start for " << form << "." << mult << ": index "
                                           << KeyText(CopyStartNode(form, mult)) << ", list " << KeyText(start);
    }
  }
  return testing::AssertionSuccess();
}

class CopyIndexTest : public testing::Test {
 protected:
  void SetUp() override {
    SetBackend(&Headless());
    Headless().Reset();
    ResetProgramState();
  }
  void TearDown() override {
    ResetProgramState();
    SetFarHeapBudget(kDefaultFarHeapBudget);
  }

  static void At(int form, int mult, int item, int sub = 1) {
    CurrentPosition = {static_cast<int16_t>(form), static_cast<int16_t>(mult), static_cast<int16_t>(item),
                       static_cast<int16_t>(sub)};
    CurrentNode = FindNear(CurrentNode);
  }
  static int Store(int form, int mult, int item, const char* text) {
    At(form, mult, item);
    CellValue record;
    MakeTextValue(&record, 'T', text);
    return ReportStored(StoreCellValue(record));
  }
  static void Delete(int form, int mult, int item, int sub = 1) {
    At(form, mult, item, sub);
    if (IsCurrentKey(CurrentNode) && IsDetailLine(*CurrentNode)) FreeDetailColumns(CurrentNode);
    DeleteValue();
  }
  static int StoreColumn(int form, int mult, int item, int sub, int column, int count, const char* text) {
    At(form, mult, item, sub);
    DetailWindow.column = static_cast<int16_t>(column);
    DetailWindow.columnCount = static_cast<int16_t>(count);
    CellValue record;
    MakeTextValue(&record, 'T', text);
    return StoreColumnRecord(record);
  }

  // Form 1040 cells, copies 1, 2 and 4 of Schedule C, Schedule E copy 3 with only
  // detail lines, and Form 4562 copy 99.
  static void BuildReturn() {
    Store(1, 1, 10, "a");
    Store(1, 1, 30, "b");
    Store(4, 1, 5, "c");
    Store(4, 1, 7, "d");
    Store(4, 2, 5, "e");
    Store(4, 4, 9, "f");
    StoreColumn(6, 3, 290, 2, 0, 4, "g");
    StoreColumn(6, 3, 290, 5, 0, 4, "h");
    Store(20, 99, 3, "i");
  }
};

TEST_F(CopyIndexTest, InsertsAndDeletesAtEveryPlaceOfACopy) {
  EXPECT_TRUE(IndexMatchesList()) << "empty list";
  BuildReturn();
  ASSERT_TRUE(IndexMatchesList());
  EXPECT_EQ(KeyText(CopyFirstNode(4, 2)), "4.2.5.1");
  EXPECT_EQ(KeyText(CopyStartNode(4, 3)), "4.4.9.1") << "a missing copy starts at the next one";
  EXPECT_EQ(KeyText(CopyStartNode(1, 7)), "1.1.10.1") << "a kind without copies keeps them all in copy 1";

  // Before the first node of a copy, at the head, at the tail, and a copy of its own.
  const struct {
    int form, mult, item;
  } kInserts[] = {{4, 2, 1}, {1, 1, 2}, {40, 5, 1}, {4, 3, 8}, {4, 1, 6}, {20, 99, 1}};
  for (const auto& c : kInserts) {
    ASSERT_EQ(Store(c.form, c.mult, c.item, "x"), 0);
    ASSERT_TRUE(IndexMatchesList()) << "after storing " << c.form << "." << c.mult << "." << c.item;
  }
  // The first node of a copy, a middle and a last one, the only node of a copy,
  // the head and the tail, down to an empty list.
  const struct {
    int form, mult, item;
  } kDeletes[] = {{4, 2, 1}, {4, 1, 6}, {4, 1, 7}, {4, 3, 8}, {1, 1, 2}, {40, 5, 1}, {20, 99, 1},
                  {20, 99, 3}, {4, 4, 9}, {4, 2, 5}, {4, 1, 5}, {1, 1, 10}, {1, 1, 30}};
  for (const auto& c : kDeletes) {
    Delete(c.form, c.mult, c.item);
    ASSERT_TRUE(IndexMatchesList()) << "after deleting " << c.form << "." << c.mult << "." << c.item;
  }
  Delete(6, 3, 290, 2);
  Delete(6, 3, 290, 5);
  EXPECT_EQ(EntryList.head, nullptr);
  EXPECT_TRUE(IndexMatchesList());
}

TEST_F(CopyIndexTest, ReplacedNodesAndRemadeDetailLinesTakeTheirPlaceInTheIndex) {
  BuildReturn();
  // A longer value takes a new node: the first node of Schedule C copy 2.
  ASSERT_EQ(Store(4, 2, 5, "a much longer text than before"), 0);
  EXPECT_TRUE(IndexMatchesList());
  // A detail line remade with more columns, the first node of Schedule E copy 3.
  ASSERT_EQ(StoreColumn(6, 3, 290, 2, 3, 4, "j"), 0);
  ASSERT_TRUE(IndexMatchesList());
  At(6, 3, 290, 2);
  ASSERT_TRUE(IsCurrentKey(CurrentNode));
  EntryNode* line = CurrentNode;
  // A line from an older file with one column only, remade when a later column is stored.
  EntryNode* shortLine = NewDetailLineNode(1);
  ASSERT_NE(shortLine, nullptr);
  shortLine->form = 20;
  shortLine->mult = 5;
  shortLine->item = 300;
  shortLine->sub = 1;
  At(20, 5, 300);
  LinkAtCurrentNode(shortLine);
  ASSERT_TRUE(IndexMatchesList());
  ASSERT_EQ(StoreColumn(20, 5, 300, 1, 2, 4, "k"), 0);
  EXPECT_NE(CopyFirstNode(20, 5), shortLine);
  EXPECT_TRUE(IndexMatchesList());
  // A cell value over a detail line replaces the line.
  ASSERT_EQ(Store(6, 3, 290, "cell"), 0);
  EXPECT_NE(CopyFirstNode(6, 3), line);
  EXPECT_TRUE(IndexMatchesList());
}

TEST_F(CopyIndexTest, AFailedReplacementKeepsTheOldNodeInTheIndex) {
  BuildReturn();
  SetFarHeapBudget(FarHeapBudget() - FarFreeBytes());  // nothing left
  // The first node of Schedule C copy 1 and the only node of Form 4562 copy 99:
  // the longer value cannot be stored and the old one stays.
  for (int i = 0; i < 3; ++i) PushKey(13, 0x1C);  // each message waits for a key
  EXPECT_EQ(Store(4, 1, 5, "longer than the old value"), 1);
  EXPECT_EQ(KeyText(CopyFirstNode(4, 1)), "4.1.5.1");
  EXPECT_EQ(Store(20, 99, 3, "longer than the old value"), 1);
  EXPECT_EQ(KeyText(CopyFirstNode(20, 99)), "20.99.3.1");
  EXPECT_TRUE(IndexMatchesList());
  // A new line that finds no memory leaves the index as it was.
  EXPECT_EQ(StoreColumn(4, 5, 202, 1, 1, 2, "z"), 1);
  EXPECT_TRUE(IndexMatchesList());
}

TEST_F(CopyIndexTest, ErasingAFormCopyOrTheReturnEmptiesItsEntries) {
  BuildReturn();
  At(4, 2, 1);
  FormAnchor = CurrentNode;
  EraseForm();
  EXPECT_EQ(CopyFirstNode(4, 2), nullptr);
  EXPECT_EQ(KeyText(CopyStartNode(4, 2)), "4.4.9.1");
  EXPECT_TRUE(IndexMatchesList());
  CurrentPosition = {1, 1, 1, 1};
  FormAnchor = CurrentNode = FindNear(nullptr);
  EraseForm();
  EXPECT_EQ(CopyFirstNode(1, 1), nullptr);
  EXPECT_TRUE(IndexMatchesList());
  EraseReturn();
  EXPECT_EQ(CopyStartNode(4, 1), nullptr);
  EXPECT_TRUE(IndexMatchesList());
  BuildReturn();
  EXPECT_TRUE(IndexMatchesList()) << "built again after the erase";
}

TEST_F(CopyIndexTest, SortingMovesTheFirstLineOfACopy) {
  // Schedule E copy 3 holds only the lines of its first schedule, in reverse order.
  const int schedule = FormTypeOf(6).firstDetailSchedule;
  const int item = DetailScheduleTable[schedule].storageItem;
  const char* kTexts[] = {"delta", "charlie", "bravo", "alpha"};
  for (int line = 1; line <= 4; ++line) ASSERT_EQ(StoreColumn(6, 3, item, line, 0, 4, kTexts[line - 1]), 0);
  Store(6, 4, 1, "next copy");
  EntryNode* firstBefore = CopyFirstNode(6, 3);
  const int16_t opening = static_cast<int16_t>(DetailScheduleTable[schedule].firstItem);
  CurrentPosition = {6, 3, opening, 1};
  FormAnchor = CurrentNode = FindNear(nullptr);
  ASSERT_EQ(FindDetailSchedule(), schedule);
  OpenScheduleIndex = static_cast<int16_t>(schedule);
  DetailWindow.openingItem = opening;
  BeginDetailWindow(HintsDetail, 1, 0, 0);
  SortDetailSchedule();
  OpenScheduleIndex = 0;
  EXPECT_NE(CopyFirstNode(6, 3), firstBefore);
  ASSERT_NE(CopyFirstNode(6, 3), nullptr);
  EXPECT_STREQ(CellShownText(*DetailColumn(*CopyFirstNode(6, 3), 0)), "alpha");
  EXPECT_TRUE(IndexMatchesList());
}

class CopyIndexFileTest : public CopyIndexTest {
 protected:
  void SetUp() override {
    CopyIndexTest::SetUp();
    ASSERT_TRUE(tmp_.ok() && tmp_.mkdir("work"));
    ASSERT_EQ(DosChangeDirectory(tmp_.dos("work").c_str()), 0);
  }
  void WriteBytes(const std::string& below, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(tmp_.hostPath(below), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  DosTempDir tmp_;
};

TEST_F(CopyIndexFileTest, ARetrievedReturnIsIndexedAndAnOutOfOrderOneTurnsTheIndexOff) {
  BuildReturn();
  ASSERT_EQ(WriteClientData("RETURN.TAX"), 0);
  Store(39, 1, 1, "left from before");
  ASSERT_EQ(ReadClientData("RETURN.TAX"), 0);
  EXPECT_EQ(CopyFirstNode(39, 1), nullptr);
  EXPECT_TRUE(IndexMatchesList());

  // Two text cells, Schedule C copy 2 before copy 1: a file not in key order.
  const std::vector<uint8_t> kOutOfOrder = {
      4, 2, 5, 0, 1, 0, 1, 'T', 'x', 0,
      4, 1, 5, 0, 1, 0, 1, 'T', 'y', 0,
  };
  WriteBytes("work/BACKWARD.TAX", kOutOfOrder);
  ASSERT_EQ(ReadClientData("BACKWARD.TAX"), 0);
  EXPECT_EQ(CopyStartNode(4, 1), nullptr) << "searches walk the list";
  EXPECT_EQ(CopyFirstNode(4, 2), nullptr);
  CurrentPosition = {4, 1, 5, 1};
  EXPECT_EQ(KeyText(FindNear(nullptr)), "4.2.5.1") << "the walk from the head stops at the first higher key";
  // A kind without copies in copy 2 also turns it off.
  ResetEntryListState();
  Store(1, 1, 3, "a");
  Store(1, 2, 5, "b");
  EXPECT_EQ(CopyStartNode(1, 1), nullptr);
  // An empty list turns it on again.
  Delete(1, 2, 5);
  Delete(1, 1, 3);
  ASSERT_EQ(ReadClientData("RETURN.TAX"), 0);
  EXPECT_TRUE(IndexMatchesList());
  EXPECT_NE(CopyStartNode(4, 1), nullptr);
}

}  // namespace
