/*
 * Exercises the sorted, doubly linked list of form entries through its shared globals.
 * CurrentPosition holds the wanted key, a search from one end of the list gives the matching node
 * or a neighbour of its place for CurrentNode, and StoreValue or DeleteValue then acts on that
 * pair. The value to store travels in EditArea.value, while FormAnchor is a second cursor that
 * inserts and removals must keep inside the list. Free far heap bytes are compared before and
 * after a step to show what was allocated or released. Later tests check the byte layout of the
 * records themselves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "entry/editarea.h"
#include "entry/store.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "platform/farheap.h"
#include "platform/headless.h"
#include "screen/colors.h"
#include "console/messages.h"
#include "console/state.h"
#include "support/entries.h"

namespace {

// Sets the key alone; CurrentNode keeps its old value. A test that goes on to store or delete has
// to search again or link a node first, unless it wants the two to disagree.
void SetPosition(int form, int mult, int item, int sub) {
  CurrentPosition.form = static_cast<int16_t>(form);
  CurrentPosition.mult = static_cast<int16_t>(mult);
  CurrentPosition.item = static_cast<int16_t>(item);
  CurrentPosition.sub = static_cast<int16_t>(sub);
}

// Compares addresses and never dereferences `node`, so it can be asked about a cursor that went
// stale. Null gives false, which makes ListConsistent reject a null cursor on a list that has
// nodes.
bool InList(const EntryNode* node) {
  for (EntryNode* n = EntryList.head; n != nullptr; n = n->next)
    if (n == node) return true;
  return false;
}

// Links both ways, ascending unique keys, head and tail at the ends, cursors inside.
testing::AssertionResult ListConsistent() {
  // An empty list must have a null tail and null cursors as well. This is settled first because
  // the checks below dereference the head.
  if (EntryList.head == nullptr) {
    if (EntryList.tail || CurrentNode || FormAnchor) return testing::AssertionFailure() << "empty list with cursors";
    return testing::AssertionSuccess();
  }
  if (EntryList.head->prev != nullptr) return testing::AssertionFailure() << "head has a predecessor";
  const EntryNode* last = nullptr;
  for (EntryNode* n = EntryList.head; n != nullptr; n = n->next) {
    // The back link is compared with the node the walk has just left, so a node that was linked in
    // one direction only shows up here.
    if (n->prev != last) return testing::AssertionFailure() << "bad back link at " << KeyText(n);
    // The test is >= and not >, so two nodes with the same key fail just like two in the wrong
    // order.
    if (last && CompareKeys(KeyOf(*last), KeyOf(*n)) >= 0)
      return testing::AssertionFailure() << "order broken at " << KeyText(n);
    last = n;
  }
  // `last` is now the final node reachable through the next links, which is what the tail has to
  // name.
  if (EntryList.tail != last) return testing::AssertionFailure() << "tail is not the last node";
  if (!InList(CurrentNode)) return testing::AssertionFailure() << "CurrentNode outside the list";
  if (!InList(FormAnchor)) return testing::AssertionFailure() << "FormAnchor outside the list";
  return testing::AssertionSuccess();
}

// The list, its cursors and the heap budget outlive a single test, so cleanup sits in TearDown,
// which also runs when a failed ASSERT has left the test body early.
class EntryListTest : public testing::Test {
 protected:
  void TearDown() override {
    ResetEntryListState();
    // LeaveFree may have shrunk the budget to a few bytes; left that way, the next test's stores
    // would run out of memory.
    SetFarHeapBudget(kDefaultFarHeapBudget);
  }

  // Searches from the head and stores a text record at the key.
  EntryNode* Store(int form, int mult, int item, int sub, const std::string& text) {
    // The position comes before the search because FindForward takes its target from it, and the
    // search before the store because StoreValue works at CurrentNode.
    SetPosition(form, mult, item, sub);
    CurrentNode = FindForward(EntryList.head);
    MakeTextValue(&EditArea.value, 'T', text.c_str());
    // An EXPECT is used since ASSERT cannot return from a function that yields a value; after a
    // failed store the caller still gets CurrentNode.
    EXPECT_EQ(StoreValue(), 0) << form << "." << mult << "." << item << "." << sub;
    return CurrentNode;
  }
  EntryNode* Store(int form, int mult, int item, const std::string& text) { return Store(form, mult, item, 1, text); }

  // Positions on a key and finds its node (or its place) from the head.
  void Seek(int form, int mult, int item, int sub = 1) {
    SetPosition(form, mult, item, sub);
    CurrentNode = FindForward(EntryList.head);
  }

  // Leaves the far heap with exactly `bytes` free.
  static void LeaveFree(uint32_t bytes) {
    // Budget minus free bytes is what is in use, and adding `bytes` to that gives the new budget.
    // With 1000 budgeted and 940 free, a request for 21 sets 60 + 21 = 81.
    SetFarHeapBudget(FarHeapBudget() - FarFreeBytes() + bytes);
    ASSERT_EQ(FarFreeBytes(), bytes);
  }
};

TEST_F(EntryListTest, FirstStoreMakesTheNodeHeadTailCurrentAndAnchor) {
  const uint32_t before = FarFreeBytes();
  EntryNode* node = Store(2, 1, 5, "abc");
  EXPECT_EQ(EntryList.head, node);
  EXPECT_EQ(EntryList.tail, node);
  EXPECT_EQ(CurrentNode, node);
  EXPECT_EQ(FormAnchor, node);
  EXPECT_EQ(KeyText(node), "2.1.5.1");
  // Three characters plus 17 bytes per node. The difference is before minus after, since storing
  // lowers the free count.
  EXPECT_EQ(before - FarFreeBytes(), 3u + 17u);
  EXPECT_STREQ(CellShownText(node->value), "abc");
  EXPECT_TRUE(ListConsistent());
}

TEST_F(EntryListTest, CellNodesAreChargedLengthPlus17) {
  const uint32_t start = FarFreeBytes();
  SetPosition(1, 1, 7, 1);
  CurrentNode = FindForward(EntryList.head);
  MakeNumberValue(&EditArea.value, 1234.5, "1234.50");
  ASSERT_EQ(StoreValue(), 0);
  // The length of a number counts the 8-byte double, one offset byte and the text without its
  // zero, so "1234.50" gives 8 + 1 + 7 = 16.
  EXPECT_EQ(start - FarFreeBytes(), 16u + 17u);
  Store(1, 1, 9, std::string(110, 'x'));
  EXPECT_EQ(start - FarFreeBytes(), 16u + 17u + 110u + 17u);
  // Removing item 7 makes item 9 the head, so the second call has to read EntryList.head again
  // instead of keeping the first pointer.
  DeleteItem(EntryList.head, 7);
  DeleteItem(EntryList.head, 9);
  EXPECT_EQ(FarFreeBytes(), start);
  EXPECT_EQ(EntryList.head, nullptr);
}

TEST_F(EntryListTest, StoresInKeyOrderAndTheAnchorFollowsAnInsertBeforeIt) {
  // The stores arrive out of key order, so nodes get linked in front of the head (1.1.4), behind
  // the tail (2.1.30) and between two others (2.1.10).
  Store(2, 1, 20, "c");
  Store(1, 1, 4, "a");
  Store(2, 1, 30, "d");
  Store(2, 1, 10, "b");
  Store(4, 2, 1, "f");
  Store(4, 1, 8, "e");
  EXPECT_EQ(ListKeys(), "1.1.4.1 2.1.10.1 2.1.20.1 2.1.30.1 4.1.8.1 4.2.1.1");
  EXPECT_TRUE(ListConsistent());

  // Entering Schedule A: its anchor is item 10; a value before it becomes the anchor.
  SetPosition(2, 1, 1, 1);
  FormAnchor = FindForward(EntryList.head);
  ASSERT_EQ(KeyText(FormAnchor), "2.1.10.1");
  SetPosition(2, 1, 3, 1);
  CurrentNode = FindForward(FormAnchor);
  ASSERT_EQ(CurrentNode, FormAnchor);
  MakeTextValue(&EditArea.value, 'T', "x");
  ASSERT_EQ(StoreValue(), 0);
  EXPECT_EQ(KeyText(FormAnchor), "2.1.3.1");
  EXPECT_EQ(FormAnchor, CurrentNode);

  // Linked after CurrentNode the anchor stays.
  EntryNode* anchor = FormAnchor;
  SetPosition(2, 1, 40, 1);
  CurrentNode = FindForward(FormAnchor);
  ASSERT_EQ(KeyText(CurrentNode), "4.1.8.1");
  MakeTextValue(&EditArea.value, 'T', "y");
  ASSERT_EQ(StoreValue(), 0);
  EXPECT_EQ(FormAnchor, anchor);

  // A new first node becomes the head.
  Store(1, 1, 1, "h");
  EXPECT_EQ(KeyText(EntryList.head), "1.1.1.1");
  EXPECT_EQ(ListKeys(), "1.1.1.1 1.1.4.1 2.1.3.1 2.1.10.1 2.1.20.1 2.1.30.1 2.1.40.1 4.1.8.1 4.2.1.1");
  EXPECT_TRUE(ListConsistent());
}

// Replacing a value at the head, in the middle and at the tail.
TEST_F(EntryListTest, ShorterOrEqualReplacementKeepsTheBlockLongerOneTakesANewNode) {
  struct Case {
    const char* name;
    int item;           // 3 head, 5 middle, 7 tail
    int newLength;      // the old value has 4 characters
  } cases[] = {
      {"head shorter", 3, 2}, {"middle equal", 5, 4}, {"tail shorter", 7, 1},
      {"head longer", 3, 9},  {"middle longer", 5, 5}, {"tail longer", 7, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // TearDown runs once after the whole loop, so each case empties the list itself; otherwise its
    // first three stores would replace the values left by the case before.
    ResetEntryListState();
    Store(1, 1, 3, "aaaa");
    Store(1, 1, 5, "bbbb");
    Store(1, 1, 7, "cccc");
    Seek(1, 1, c.item);
    // The node and its neighbours are noted before the store, because a longer value swaps the
    // node out. Afterwards `old` serves for address comparison alone and must not be dereferenced.
    EntryNode* old = CurrentNode;
    FormAnchor = old;
    EntryNode* before = old->prev;
    EntryNode* after = old->next;
    const uint32_t free = FarFreeBytes();

    const std::string text(static_cast<size_t>(c.newLength), 'z');
    MakeTextValue(&EditArea.value, 'T', text.c_str());
    ASSERT_EQ(StoreValue(), 0);

    EntryNode* node = CurrentNode;
    EXPECT_STREQ(CellShownText(node->value), text.c_str());
    EXPECT_EQ(node->value.length, c.newLength);
    if (c.newLength <= 4) {
      EXPECT_EQ(node, old);
      // A block that is reused keeps its charge: two characters in a block made for four free
      // nothing.
      EXPECT_EQ(FarFreeBytes(), free);
    } else {
      // The addresses are certain to differ only if the new node is allocated while the old one
      // still exists, so a replacement briefly needs memory for both.
      EXPECT_NE(node, old);
      // Both nodes carry the same 17 bytes, so only the text counts: 9 characters in place of 4
      // cost 5 more.
      EXPECT_EQ(free - FarFreeBytes(), static_cast<uint32_t>(c.newLength - 4));
      EXPECT_EQ(node->prev, before);
      EXPECT_EQ(node->next, after);
      if (before) {
        EXPECT_EQ(before->next, node);
      }
      if (after) {
        EXPECT_EQ(after->prev, node);
      }
    }
    // The anchor stood on the old node, so it has to follow to the replacement or it would name a
    // freed block.
    EXPECT_EQ(FormAnchor, node);
    EXPECT_EQ(KeyText(node), "1.1." + std::to_string(c.item) + ".1");
    EXPECT_EQ(EntryList.head == node, c.item == 3);
    EXPECT_EQ(EntryList.tail == node, c.item == 7);
    EXPECT_EQ(ListKeys(), "1.1.3.1 1.1.5.1 1.1.7.1");
    EXPECT_TRUE(ListConsistent());
  }
}

TEST_F(EntryListTest, OverlongValueIsRefusedAndRemovesTheShorterOldValue) {
  Store(1, 1, 3, "aaaa");
  Store(1, 1, 5, "bbbb");
  // Taken while both values are stored; the difference further down is therefore after minus
  // before, as the refused store gives memory back.
  const uint32_t free = FarFreeBytes();

  Seek(1, 1, 5);
  MakeTextValue(&EditArea.value, 'T', std::string(111, 'x').c_str());
  PushKey(13, 0x1C);
  EXPECT_EQ(StoreValue(), 1);
  EXPECT_EQ(Headless().PendingKeys(), 0);  // the message waited for the key
  EXPECT_EQ(ScreenRow(1).substr(0, 25), "Error in length   insert ");
  EXPECT_EQ(MessageCode, 0);
  EXPECT_EQ(ListKeys(), "1.1.3.1");
  EXPECT_FALSE(CurrentCellHasValue());
  // The refusal still costs the old value: item 5 leaves the list and its 4 characters and 17 node
  // bytes become free.
  EXPECT_EQ(FarFreeBytes() - free, 4u + 17u);
  EXPECT_TRUE(ListConsistent());

  // On an empty cell nothing is stored.
  Seek(1, 1, 9);
  // No new value is built for this store; it works on what the edit area holds after the refusal
  // above.
  PushKey(13, 0x1C);
  EXPECT_EQ(StoreValue(), 1);
  EXPECT_EQ(ListKeys(), "1.1.3.1");
  EXPECT_TRUE(ListConsistent());

  // 110 is the longest accepted value.
  MakeTextValue(&EditArea.value, 'T', std::string(110, 'x').c_str());
  EXPECT_EQ(StoreValue(), 0);
  EXPECT_EQ(ListKeys(), "1.1.3.1 1.1.9.1");
}

TEST_F(EntryListTest, EmptyValueIsCopiedOverAValueButRefusedOnAnEmptyCell) {
  EntryNode* node = Store(1, 1, 5, "abc");
  const uint32_t free = FarFreeBytes();
  Seek(1, 1, 5);
  // Clearing removes the old content, and the kind is then set by hand so that the record counts
  // as a text of length 0.
  ClearCellValue(&EditArea.value);
  EditArea.value.kind = 'T';
  EXPECT_EQ(StoreValue(), 0);
  EXPECT_EQ(CurrentNode, node);
  EXPECT_EQ(node->value.length, 0);
  EXPECT_STREQ(CellShownText(node->value), "");
  // The block made for "abc" stays charged in full although the length is now 0.
  EXPECT_EQ(FarFreeBytes(), free);

  Seek(1, 1, 6);
  PushKey(13, 0x1C);
  // The same empty value that gave 0 on item 5 gives 1 here, because there is no node to copy it
  // into.
  EXPECT_EQ(StoreValue(), 1);
  EXPECT_EQ(ScreenRow(1).substr(0, 25), "Error in length   insert ");
  EXPECT_EQ(ListKeys(), "1.1.5.1");
}

TEST_F(EntryListTest, DeleteValueOnANeighbouringKeyRemovesNothing) {
  Store(1, 1, 3, "a");
  Store(1, 1, 5, "b");
  Store(1, 1, 7, "c");
  Seek(1, 1, 6);  // CurrentNode is item 7, the node after the place
  ASSERT_EQ(KeyText(CurrentNode), "1.1.7.1");
  const uint32_t free = FarFreeBytes();
  DeleteValue();
  // This time the wanted key does exist in the list, yet DeleteValue does not search for it: a
  // caller has to search before it deletes.
  SetPosition(1, 1, 5, 1);  // the key of item 5 while CurrentNode still names item 7
  DeleteValue();
  EXPECT_EQ(ListKeys(), "1.1.3.1 1.1.5.1 1.1.7.1");
  EXPECT_EQ(FarFreeBytes(), free);
}

TEST_F(EntryListTest, DeletingMovesCursorsToTheSuccessorOrAtTheTailToThePredecessor) {
  Store(1, 1, 3, "a");
  Store(1, 1, 5, "b");
  Store(1, 1, 7, "c");

  Seek(1, 1, 7);
  FormAnchor = CurrentNode;
  // Item 7 has no successor, so tail, CurrentNode and FormAnchor all fall back to item 5.
  DeleteValue();
  EXPECT_EQ(KeyText(EntryList.tail), "1.1.5.1");
  EXPECT_EQ(CurrentNode, EntryList.tail);
  EXPECT_EQ(FormAnchor, EntryList.tail);
  EXPECT_TRUE(ListConsistent());

  Seek(1, 1, 3);
  FormAnchor = CurrentNode;
  // Item 3 is the head; its successor, item 5, takes over as head and under both cursors.
  DeleteValue();
  EXPECT_EQ(KeyText(EntryList.head), "1.1.5.1");
  EXPECT_EQ(CurrentNode, EntryList.head);
  EXPECT_EQ(FormAnchor, EntryList.head);

  Seek(1, 1, 5);
  // The last node has neither successor nor predecessor, and ListConsistent then insists on null
  // cursors.
  DeleteValue();
  EXPECT_EQ(EntryList.head, nullptr);
  EXPECT_TRUE(ListConsistent());
}

TEST_F(EntryListTest, MultIsComparedOnlyForFormsWithMultiples) {
  // Form 1040 has no copies: the search for item 5 passes item 3 whatever its mult.
  Store(1, 1, 2, "a");
  // Mult 2 under form 1 is the trap: if mult were compared, 1.2.3 would rank above the target
  // 1.1.5 and the search would stop here instead of at 2.1.1.1.
  Store(1, 2, 3, "b");
  Store(2, 1, 1, "c");
  SetPosition(1, 1, 5, 1);
  EXPECT_EQ(KeyText(FindForward(EntryList.head)), "2.1.1.1");

  // Schedule C: the search stops at the first node of a higher copy.
  ResetEntryListState();
  Store(4, 1, 3, "a");
  Store(4, 2, 1, "b");
  Store(4, 2, 6, "c");
  SetPosition(4, 1, 5, 1);
  EXPECT_EQ(KeyText(FindForward(EntryList.head)), "4.2.1.1");
  SetPosition(4, 2, 5, 1);
  EXPECT_EQ(KeyText(FindForward(EntryList.head)), "4.2.6.1");
  SetPosition(4, 2, 6, 1);
  EXPECT_EQ(KeyText(FindForward(EntryList.head)), "4.2.6.1");
}

TEST_F(EntryListTest, FindForwardPastTheEndReturnsTheLastNode) {
  SetPosition(1, 1, 5, 1);
  // Searching an empty list is allowed: a null start gives null from both directions.
  EXPECT_EQ(FindForward(nullptr), nullptr);
  EXPECT_EQ(FindBackward(nullptr), nullptr);
  Store(1, 1, 2, "a");
  Store(1, 1, 3, "b");
  SetPosition(1, 1, 50, 1);
  EXPECT_EQ(FindForward(EntryList.head), EntryList.tail);
  SetPosition(5, 1, 1, 1);
  EXPECT_EQ(FindForward(EntryList.head), EntryList.tail);
  SetPosition(1, 1, 50, 1);
  // The item comes from the argument here and not from the position, which keeps its item 50.
  EXPECT_EQ(KeyText(FindItemForward(EntryList.head, 3)), "1.1.3.1");
  EXPECT_EQ(CurrentPosition.item, 50);
}

// Over a list of cells of several forms and copies and of detail lines, every target
// key is found from the head forward and from the tail backward when it is present,
// and otherwise the answer lies next to its place.
TEST_F(EntryListTest, SearchesFindTheKeyOrANodeNextToItsPlace) {
  const int keys[][4] = {
      {1, 1, 3, 1},   {1, 1, 5, 1},   {1, 1, 7, 1},   {1, 1, 301, 2}, {1, 1, 301, 4}, {2, 1, 1, 1},
      {4, 1, 2, 1},   {4, 1, 200, 3}, {4, 2, 4, 1},   {4, 2, 9, 1},   {4, 3, 1, 1},   {6, 2, 290, 1},
      {6, 2, 290, 5}, {6, 4, 7, 1},   {9, 1, 2, 1},
  };
  for (const auto& k : keys) Store(k[0], k[1], k[2], k[3], "v");
  ASSERT_TRUE(ListConsistent());

  int found = 0;
  for (int form : {1, 2, 3, 4, 6, 9, 12}) {
    // Forms without copies are tried with mult 1 alone: the search ignores mult for them, so a
    // target with another mult would have no place of its own to check against.
    const bool multiples = FormTypeOf(form).maxMultiples > 0;
    for (int mult : {1, 2, 3, 4, 5}) {
      if (!multiples && mult > 1) continue;
      for (int item : {1, 2, 3, 4, 5, 6, 7, 8, 9, 200, 290, 301, 400}) {
        for (int sub : {1, 2, 3, 4, 5, 6}) {
          SetPosition(form, mult, item, sub);
          const EntryKey target = CurrentKey();
          // The neighbours of the place: last node below the target, first node above it.
          EntryNode* below = nullptr;
          EntryNode* exact = nullptr;
          EntryNode* above = nullptr;
          for (EntryNode* n = EntryList.head; n; n = n->next) {
            const int c = CompareKeys(KeyOf(*n), target);
            if (c < 0) below = n;
            else if (c == 0) exact = n;
            else if (!above) above = n;
          }
          const std::string where = std::to_string(form) + "." + std::to_string(mult) + "." +
                                    std::to_string(item) + "." + std::to_string(sub);
          EntryNode* forward = FindForward(EntryList.head);
          EntryNode* backward = FindBackward(EntryList.tail);
          if (exact) {
            ++found;
            EXPECT_EQ(forward, exact) << where;
            EXPECT_EQ(backward, exact) << where;
          } else {
            // When no greater node exists, as for form 12, the forward search has to end on the
            // tail.
            EXPECT_EQ(forward, above ? above : EntryList.tail) << where;
            EXPECT_TRUE(backward == below || backward == above) << where << " got " << KeyText(backward);
          }
        }
      }
    }
  }
  // The loops cover the form, mult, item and sub of all 15 stored rows, and each row is met once.
  // A lower count would mean that a key was never looked for.
  EXPECT_EQ(found, 15);
}

TEST_F(EntryListTest, FindBackwardStepsOntoTheLastNodeOfTheTargetCopy) {
  Store(4, 1, 2, "a");
  Store(4, 2, 4, "b");
  Store(4, 3, 1, "c");
  Store(5, 1, 1, "d");
  SetPosition(4, 2, 9, 1);
  EXPECT_EQ(KeyText(FindBackward(EntryList.tail)), "4.2.4.1");
  SetPosition(4, 1, 1, 1);
  EXPECT_EQ(FindBackward(EntryList.tail), EntryList.head);
  SetPosition(4, 3, 1, 1);
  EXPECT_EQ(KeyText(FindBackward(EntryList.tail)), "4.3.1.1");
}

TEST_F(EntryListTest, ExhaustedFarHeapGivesMessage51AndKeepsTheListConsistent) {
  Store(1, 1, 3, "aaaa");
  Store(1, 1, 5, "bbbb");
  Store(1, 1, 7, "cccc");

  // A new node one byte short of its charge.
  LeaveFree(5 + 17 - 1);
  Seek(1, 1, 6);
  MakeTextValue(&EditArea.value, 'T', "12345");
  PushKey(13, 0x1C);
  EXPECT_EQ(StoreValue(), 1);
  EXPECT_EQ(ScreenRow(1).substr(0, 51), "Insufficient memory for this operation.  Data input");
  EXPECT_EQ(ListKeys(), "1.1.3.1 1.1.5.1 1.1.7.1");
  EXPECT_TRUE(ListConsistent());

  // A longer value for item 5 cannot get its node: the old value stays as it was.
  Seek(1, 1, 5);
  FormAnchor = CurrentNode;
  PushKey(13, 0x1C);
  // Five characters do not fit the block of "bbbb", so a new node is needed and cannot be had.
  // Since it is requested before the old one is given up, the old value survives, unlike after an
  // overlong value.
  EXPECT_EQ(StoreValue(), 1);
  EXPECT_EQ(ListKeys(), "1.1.3.1 1.1.5.1 1.1.7.1");
  EXPECT_EQ(KeyText(CurrentNode), "1.1.5.1");
  EXPECT_STREQ(CellShownText(CurrentNode->value), "bbbb");
  EXPECT_TRUE(ListConsistent());

  // A value that fits in place needs no memory.
  Seek(1, 1, 3);
  // Two characters fit the block made for "aaaa". No key is queued, because a successful store
  // shows no message.
  MakeTextValue(&EditArea.value, 'T', "zz");
  EXPECT_EQ(StoreValue(), 0);
  EXPECT_STREQ(CellShownText(EntryList.head->value), "zz");
}

// The list itself shows nothing: it says why a record was not stored, and StoreNotice
// gives the message the interactive layer shows for it.
TEST_F(EntryListTest, RefusedStoresReturnTheirMessageAndShowNothing) {
  Store(1, 1, 5, "bbbb");
  const std::string row1 = ScreenRow(1);
  CellValue overlong, line, fits;
  MakeTextValue(&overlong, 'T', std::string(111, 'x').c_str());
  // Only kind and length are filled in. Length 3 is well within the limit of 110, so the refusal
  // must come from the kind.
  ClearCellValue(&line);
  line.kind = kDetailLineKind;
  line.length = 3;
  MakeTextValue(&fits, 'T', "12345");
  struct Case {
    const char* name;
    // A reference, not a copy: the three records above have to outlive the table.
    const CellValue& record;
    uint32_t leaveFree;  // 0: no limit
    int stored;
    const char* extra;
  };
  const Case cases[] = {
      {"over 110 bytes", overlong, 0, kStoreRefused, " insert "},
      {"a detail line", line, 0, kStoreRefused, " insert "},
      {"far heap one byte short", fits, 5 + 17 - 1, kStoreNoMemory, "Data input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The full budget comes back before each case, so a row with 0 runs without a limit whatever
    // row preceded it.
    SetFarHeapBudget(kDefaultFarHeapBudget);
    if (c.leaveFree != 0) LeaveFree(c.leaveFree);
    Seek(1, 1, 6);
    // The record is passed as an argument, and no key is queued: StoreCellValue reports through
    // its result and does not wait.
    EXPECT_EQ(StoreCellValue(c.record), c.stored);
    EXPECT_EQ(ScreenRow(1), row1);
    EXPECT_EQ(MessageCode, 0);
    const Notice notice = StoreNotice(c.stored);
    EXPECT_EQ(notice.code, c.stored);
    EXPECT_EQ(notice.extra, c.extra);
    EXPECT_EQ(ListKeys(), "1.1.5.1");
    EXPECT_TRUE(ListConsistent());
  }
  // Success has no message, so the notice for 0 tests as false.
  EXPECT_FALSE(StoreNotice(0));
}

TEST_F(EntryListTest, DetailLinesAndColumnsAreChargedAndFreedByErase) {
  // A known attribute goes into the slot first, so that the colour of the erase message can be
  // recognised on the screen below.
  ColorSlots[37] = 0x1E;
  const uint32_t start = FarFreeBytes();
  Store(1, 1, 81, "wages");

  SetPosition(1, 1, 301, 3);
  CurrentNode = FindForward(EntryList.head);
  EntryNode* line = NewDetailLineNode(5);
  ASSERT_NE(line, nullptr);
  // The wages cell takes 5 + 17 = 22 bytes; the line takes 16 plus 4 for each of its 5 column
  // slots, 36, which makes 58.
  EXPECT_EQ(start - FarFreeBytes(), 5u + 17u + 16u + 4u * 5u);
  // The key is written by hand before linking; StoreValue would have taken it from
  // CurrentPosition.
  line->form = 1;
  line->mult = 1;
  line->item = 301;
  line->sub = 3;
  LinkAtCurrentNode(line);
  EXPECT_EQ(CurrentNode, line);
  // A five-digit number has length 9 + 5 = 14, and the block adds 3 bytes for the length, the kind
  // and the closing zero, hence 17.
  CellValue* column = NewColumnBlock(9 + 5);
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(start - FarFreeBytes(), 5u + 17u + 16u + 20u + 17u);
  MakeNumberValue(column, 25000, "25000");
  // From here on the line owns the column: erasing the entries frees it along with the line, with
  // no separate call.
  SetDetailColumn(line, 2, column);
  EXPECT_EQ(DetailColumn(*line, 2), column);
  EXPECT_EQ(DetailColumn(*line, 0), nullptr);
  // The five slots are 0 to 4. Index 5 is one past the end and has to read as null.
  EXPECT_EQ(DetailColumn(*line, 5), nullptr);
  EXPECT_TRUE(IsValidEntry(line));
  EXPECT_EQ(ListKeys(), "1.1.81.1 1.1.301.3");

  EraseAllEntries();
  EXPECT_EQ(FarFreeBytes(), start);
  EXPECT_TRUE(ListConsistent());
  EXPECT_EQ(EntryList.head, nullptr);
  EXPECT_EQ(ScreenText(0, 1, 24), "Erasing file from memory");
  EXPECT_EQ(ScreenAttr(0, 1), 0x1E);
  // The message fills columns 0 to 23; the 56 blanks cover the rest of the row up to column 79.
  EXPECT_EQ(ScreenText(24, 1, 56), std::string(56, ' '));
  EXPECT_EQ(ScreenAttr(79, 1), 0x1E);
  EXPECT_EQ(ScreenText(75, 0, 5), "     ");  // the Wait indicator is gone
}

TEST_F(EntryListTest, StoringOverADetailLineFreesItsColumns) {
  const uint32_t start = FarFreeBytes();
  SetPosition(2, 1, 100, 1);
  EntryNode* line = NewDetailLineNode(2);
  line->form = 2;
  line->mult = 1;
  line->item = 100;
  line->sub = 1;
  // On an empty list, appending also sets both cursors, so the store below needs no search of its
  // own.
  AppendEntryNode(line);
  EXPECT_EQ(CurrentNode, line);
  EXPECT_EQ(FormAnchor, line);
  CellValue* column = NewColumnBlock(1);
  MakeTextValue(column, 'T', "x");
  SetDetailColumn(line, 0, column);
  MakeTextValue(&EditArea.value, 'T', "y");
  ASSERT_EQ(StoreValue(), 0);
  EXPECT_FALSE(IsDetailLine(*CurrentNode));
  // Only the new one-character cell is left. The line's 16 + 2 * 4 = 24 bytes and the column's 1 +
  // 3 = 4 must have been returned.
  EXPECT_EQ(start - FarFreeBytes(), 1u + 17u);
  EXPECT_TRUE(ListConsistent());
}

TEST_F(EntryListTest, PutTextAndPutNumberTextStoreOrDeleteAtAnItem) {
  Store(1, 1, 1, "first");
  FormAnchor = EntryList.head;
  SetPosition(1, 1, 1, 1);

  // The item argument is written to CurrentPosition, while form, mult and sub stay as set above.
  PutText(FormAnchor, 7, "Smith");
  EXPECT_EQ(CurrentPosition.item, 7);
  ASSERT_TRUE(CurrentCellHasValue());
  EXPECT_EQ(CurrentNode->value.kind, 't');
  EXPECT_EQ(CurrentNode->value.length, 5);
  EXPECT_STREQ(CellShownText(CurrentNode->value), "Smith");

  PutNumberText(FormAnchor, 8, "123-45-6789");
  ASSERT_TRUE(CurrentCellHasValue());
  EXPECT_EQ(CurrentNode->value.kind, 'n');
  // Nine fixed bytes plus 11 characters. The text is not parsed, so the number part stays 0 while
  // the shown text is complete.
  EXPECT_EQ(CurrentNode->value.length, 9 + 11);
  EXPECT_EQ(CellNumber(CurrentNode->value), 0.0);
  EXPECT_STREQ(CellShownText(CurrentNode->value), "123-45-6789");

  PutText(FormAnchor, 7, nullptr);
  EXPECT_EQ(ListKeys(), "1.1.1.1 1.1.8.1");
  // An empty string deletes just as null does.
  PutText(FormAnchor, 8, "");
  EXPECT_EQ(ListKeys(), "1.1.1.1");
  PutNumberText(FormAnchor, 9, "");
  // Unlike PutText, an empty text is stored here: the record keeps its nine fixed bytes, so its
  // length is not 0.
  EXPECT_EQ(CurrentNode->value.length, 9);
  DeleteItem(FormAnchor, 9);
  // Item 1 goes last because it is the anchor from which the earlier calls start.
  DeleteItem(FormAnchor, 1);
  EXPECT_EQ(EntryList.head, nullptr);
  EXPECT_TRUE(ListConsistent());
}

TEST_F(EntryListTest, IsValidEntryChecksTheKeyRanges) {
  // The rows probe both sides of each limit: form 1 to 40, mult 1 to 99, item 1 to 999. A cell is
  // accepted with sub 1 and refused with sub 2, whereas a detail line may go up to sub 100.
  struct Case {
    int form, mult, item, sub;
    bool line, valid;
  } cases[] = {
      {1, 1, 1, 1, false, true},    {40, 99, 999, 1, false, true}, {0, 1, 1, 1, false, false},
      {41, 1, 1, 1, false, false},  {1, 0, 1, 1, false, false},    {1, 100, 1, 1, false, false},
      {1, 1, 0, 1, false, false},   {1, 1, 1000, 1, false, false}, {1, 1, 1, 0, false, false},
      {1, 1, 301, 2, false, false}, {1, 1, 301, 2, true, true},    {1, 1, 301, 100, true, true},
      {1, 1, 301, 101, true, false},
  };
  EXPECT_FALSE(IsValidEntry(nullptr));
  for (const Case& c : cases) {
    EntryNode* node = c.line ? NewDetailLineNode(1) : NewCellNode(1);
    // The values of all rows fit these narrow fields, 100 in an int8_t included, so an
    // out-of-range key reaches the check unchanged.
    node->form = static_cast<int8_t>(c.form);
    node->mult = static_cast<int8_t>(c.mult);
    node->item = static_cast<int16_t>(c.item);
    node->sub = static_cast<int16_t>(c.sub);
    EXPECT_EQ(IsValidEntry(node), c.valid) << c.form << "." << c.mult << "." << c.item << "." << c.sub;
    // These nodes are not linked into the list, so resetting the list could not reach them.
    FreeEntryNode(node);
  }
}

TEST_F(EntryListTest, UnlinkingMovesTheCursorsOffTheNode) {
  Store(1, 1, 3, "a");
  EntryNode* middle = Store(1, 1, 5, "b");
  Store(1, 1, 7, "c");
  FormAnchor = middle;
  CurrentNode = EntryList.head;
  // Unlinking does not free: the node still belongs to the test, which frees it below. FormAnchor
  // stood on it and moves to the successor, whereas CurrentNode stood elsewhere and stays.
  UnlinkEntryNode(middle);
  EXPECT_EQ(KeyText(FormAnchor), "1.1.7.1");
  EXPECT_EQ(KeyText(CurrentNode), "1.1.3.1");
  EXPECT_EQ(ListKeys(), "1.1.3.1 1.1.7.1");
  FreeEntryNode(middle);
  EXPECT_TRUE(ListConsistent());
}

// ---------------------------------------------------------------------------
// Records byte for byte.

std::vector<uint8_t> RecordBytes(const CellValue& value) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
  // The size follows from the record's own length, so leftovers behind its end are not compared.
  return {bytes, bytes + CellRecordSize(value)};
}

std::vector<uint8_t> DoubleBytes(double number) {
  uint8_t raw[8];
  // The copy keeps the machine's byte order, just as the record does.
  std::memcpy(raw, &number, 8);
  return {raw, raw + 8};
}

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// The + 1 takes in the closing zero, which is part of the record.
std::vector<uint8_t> Text(const char* text) { return {text, text + std::strlen(text) + 1}; }

TEST(CellValueRecord, BuildersLayTheRecordsOutByteForByte) {
  CellValue v{};
  MakeNumberValue(&v, -5.0, "-5");
  // Length 11 is 8 + 1 + 2 characters. The offset byte is 0 because no formula text stands before
  // the shown text.
  EXPECT_EQ(RecordBytes(v), Cat({{11, 'n'}, DoubleBytes(-5.0), {0}, Text("-5")}));
  EXPECT_EQ(CellNumber(v), -5.0);
  EXPECT_STREQ(CellShownText(v), "-5");
  EXPECT_STREQ(CellTypedText(v), "-5");
  EXPECT_EQ(CellFormulaText(v), nullptr);

  MakeFormulaValue(&v, 10.0 / 3, "10/3", "3");
  EXPECT_EQ(v.length, 9 + 5 + 2);
  // The offset byte is 5: "10/3" and its zero take five bytes, and the value text "3" starts right
  // after them.
  EXPECT_EQ(RecordBytes(v), Cat({{16, 'f'}, DoubleBytes(10.0 / 3), {5}, Text("10/3"), Text("3"), {0}}));
  EXPECT_EQ(CellNumber(v), 10.0 / 3);
  EXPECT_STREQ(CellShownText(v), "3");
  EXPECT_STREQ(CellFormulaText(v), "10/3");
  EXPECT_STREQ(CellTypedText(v), "10/3");

  MakeFormulaValue(&v, 0, "0*1", "");
  EXPECT_EQ(RecordBytes(v), Cat({{14, 'f'}, DoubleBytes(0), {4}, Text("0*1"), Text(""), {0}}));
  EXPECT_STREQ(CellShownText(v), "");

  MakeDateValue(&v, 32142, "12/31/88");
  // 32142 is 0x7D8E, stored low byte first. Length 10 is these two bytes plus eight characters.
  EXPECT_EQ(RecordBytes(v), Cat({{10, 'v', 0x8E, 0x7D}, Text("12/31/88")}));
  EXPECT_EQ(CellDayNumber(v), 32142);
  EXPECT_STREQ(CellShownText(v), "12/31/88");

  MakeTextValue(&v, 'S', "123456789");
  EXPECT_EQ(RecordBytes(v), Cat({{9, 'S'}, Text("123456789")}));
  // A text of digits is not converted; reading it as a number or a day gives 0.
  EXPECT_EQ(CellNumber(v), 0.0);
  EXPECT_EQ(CellDayNumber(v), 0);

  CellValue copy{};
  MakeTextValue(&copy, 't', std::string(300, 'q').c_str());
  EXPECT_EQ(copy.length, 255);  // cut to what the length byte can count
  CopyCellValue(&copy, v);
  EXPECT_EQ(RecordBytes(copy), RecordBytes(v));
}

TEST(CellValueRecord, ReadersStayInsideDamagedRecords) {
  CellValue v{};
  // With no zero anywhere in the payload, a reader that trusted the terminator would run on past
  // the record.
  std::memset(v.payload, 'x', sizeof v.payload);
  v.kind = 'T';
  v.length = 4;  // no zero within the record's 7 bytes
  EXPECT_STREQ(CellShownText(v), "");
  v.kind = 'n';
  // A number needs 8 bytes and the offset byte, and this length covers fewer, so both readers have
  // to give up.
  v.length = 5;  // too short for a number
  EXPECT_EQ(CellNumber(v), 0.0);
  EXPECT_STREQ(CellShownText(v), "");

  MakeFormulaValue(&v, 1, "1+1", "2");
  // Only the value text is reached through this byte. The formula text starts at a fixed place and
  // stays readable.
  v.payload[8] = 200;  // value text offset past the record
  EXPECT_STREQ(CellShownText(v), "");
  EXPECT_STREQ(CellFormulaText(v), "1+1");
  v.kind = 'a';
  v.length = 10;
  EXPECT_STREQ(CellShownText(v), "");
}

TEST_F(EntryListTest, KeyAndRecordLieTogetherAsInTheClientFile) {
  // The two bytes of 0x0102 differ, so the image shows the order: 02 comes before 01.
  SetPosition(4, 2, 0x0102, 1);
  MakeTextValue(&EditArea.value, 'T', "ab");
  ASSERT_EQ(StoreValue(), 0);
  const uint8_t* bytes = EntryRecordBytes(CurrentNode);
  // The 9 is six key bytes plus length, kind and closing zero; with two characters the image has
  // 11 bytes.
  const std::vector<uint8_t> image(bytes, bytes + CurrentNode->value.length + 9);
  EXPECT_EQ(image, (std::vector<uint8_t>{4, 2, 0x02, 0x01, 1, 0, 2, 'T', 'a', 'b', 0}));
}

}  // namespace
