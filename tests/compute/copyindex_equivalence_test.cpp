// Searches that start from the copy index give the same return as the walks
// through the list: the same returns, edited and computed round after round with
// the index and with it bypassed, end as byte-identical entry lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "compute/carry_support.h"
#include "compute/framework.h"
#include "entry/detail.h"
#include "model/detailtable.h"
#include "menu/settings.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "startup/startup.h"
#include "console/state.h"
#include "support/filled_return.h"
#include "support/forms.h"
#include "support/large_return.h"
#include "worksheet/view.h"
#include "menu/compute_command.h"
#include "startup/reset.h"

namespace {

using namespace compute_test;

// Every node's key and record bytes, detail lines with each column's record.
std::string ListBytes() {
  std::string out;
  for (const EntryNode* node = EntryList.head; node != nullptr; node = node->next) {
    const auto* key = reinterpret_cast<const char*>(EntryRecordBytes(node));
    if (IsDetailLine(*node)) {
      out.append(key, kEntryKeyBytes + 2);
      for (int c = 0; c < DetailColumnCount(*node); ++c) {
        const CellValue* column = DetailColumn(*node, c);
        if (column == nullptr) out += '-';
        else out.append(reinterpret_cast<const char*>(column), static_cast<size_t>(CellRecordSize(*column)));
      }
    } else {
      out.append(key, kEntryKeyBytes + static_cast<size_t>(CellRecordSize(node->value)));
    }
    out += '\n';
  }
  return out;
}

// A small deterministic sequence of choices.
struct Choices {
  uint32_t state;
  int Next(int below) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<uint32_t>(below));
  }
};

EntryNode* NthNode(int n) {
  EntryNode* node = EntryList.head;
  for (int i = 0; i < n && node != nullptr; ++i) node = node->next;
  return node;
}

// Edits as the preparer's keys make them: values replaced, removed and added in
// cells and detail lines of every kind of copy, and the cursor left elsewhere.
void EditReturn(Choices& choices) {
  for (int edit = 0; edit < 40; ++edit) {
    const int count = static_cast<int>(CountEntries());
    EntryNode* node = count > 0 ? NthNode(choices.Next(count)) : nullptr;
    const int action = choices.Next(5);
    if (node == nullptr || action == 4) {
      // A new line in a schedule of a copy that may not exist yet.
      const int schedule = 1 + choices.Next(kDetailScheduleCount);
      const DetailSchedule& record = DetailScheduleTable[schedule];
      const int copies = FormTypeOf(record.form).maxMultiples;
      const int mult = copies > 0 ? 1 + choices.Next(copies) : 1;
      SetColumnNumber(record.form, record.storageItem, 1 + choices.Next(99), record.columnCount - 1,
                      record.columnCount, 10 + edit, mult);
      continue;
    }
    const int form = node->form, mult = node->mult, item = node->item, sub = node->sub;
    if (action == 0) {
      At(form, mult, item, sub);
      if (IsDetailLine(*CurrentNode)) FreeDetailColumns(CurrentNode);
      DeleteValue();
    } else if (action == 1 && !IsDetailLine(*node)) {
      SetText(form, item, "a longer text than any number had", 'T', mult);
    } else if (action == 2 && !IsDetailLine(*node)) {
      SetNumber(form, item, 1000 + edit, mult);
    } else if (IsDetailLine(*node)) {
      At(form, mult, item, sub);
      DetailWindow.column = 0;
      DetailWindow.columnCount = static_cast<int16_t>(DetailColumnCount(*node));
      EraseDetailColumn();
    } else {
      // The cell in the next copy, or the next cell of a kind without copies.
      const int copies = FormTypeOf(form).maxMultiples;
      if (copies > mult) SetNumber(form, item, 77 + edit, mult + 1);
      else SetNumber(form, item + 1, 77 + edit, copies > 0 ? 1 : mult);
    }
  }
  // The cursor somewhere in the middle of another form.
  CurrentPosition = {6, 2, 50, 1};
  FindCurrentCell();
}

// Computes and edits the return round after round; the list after each step.
std::vector<std::string> Rounds(const std::function<void()>& build, bool bypassed) {
  ResetEntryListState();
  ResetComputeState();
  EntryList.copies.bypassed = bypassed;
  build();
  CurrentPosition = {1, 1, 1, 1};
  FormAnchor = CurrentNode = FindForward(EntryList.head);
  std::vector<std::string> images;
  Choices choices{7};
  const int kOneForm[] = {4, 1, 20, 6};
  for (int round = 0; round < 4; ++round) {
    Compute(1);
    images.push_back(ListBytes());
    EditReturn(choices);
    images.push_back(ListBytes());
    CurrentPosition = {static_cast<int16_t>(kOneForm[round]), 1, 1, 1};
    FindCurrentCell();
    Compute(0);
    images.push_back(ListBytes());
    EXPECT_FALSE(EntryList.copies.off) << "the list stays in order, so the index stays on";
  }
  EntryList.copies.bypassed = false;
  return images;
}

TEST(CopyIndexEquivalence, ReturnsComputeAndEditToTheSameListsWithAndWithoutTheIndex) {
  SetBackend(&Headless());
  Headless().Reset();
  ResetProgramState();
  ASSERT_TRUE(LoadBuiltDescriptions());
  const struct {
    const char* name;
    std::function<void()> build;
  } kReturns[] = {
      {"every form, copies, schedules and carry codes", [] { BuildLargeReturn(4000, 4); }},
      {"every typed cell of copies 1 and 2", [] { FillEveryForm(); }},
      {"copies and carry codes without Form 1040",
       [] {
         SetNumber(4, 35, 5000, 2);
         SetNumber(4, 35, 7000, 5);
         SetColumnNumber(6, 290, 3, 1, 4, 650, 7);
         SetNumber(20, 27, 2400, 3);
         SetCarryCode(20, 223, 4, 60, 3, 5);
         SetCarryCode(20, 224, 6, 102, 3, 9);
         SetColumnNumber(40, 110, 1, 1, 2, 125, 4);
         SetCarryCode(40, 35, 4, 95, 4, 2);
         SetNumber(28, 6, -900, 9);
         SetCarryCode(28, 58, 6, 117, 9, 7);
       }},
      {"an empty return", [] {}},
  };
  for (const auto& r : kReturns) {
    const std::vector<std::string> walked = Rounds(r.build, true);
    const std::vector<std::string> indexed = Rounds(r.build, false);
    ASSERT_EQ(walked.size(), indexed.size());
    for (size_t step = 0; step < walked.size(); ++step)
      ASSERT_TRUE(walked[step] == indexed[step]) << r.name << ": lists differ after step " << step;
    EXPECT_NE(walked.front(), walked.back()) << r.name << ": the rounds changed the return";
  }
  ResetProgramState();
}

// A return of scattered cells, detail lines and carry codes between any copies of
// any forms, computed whole, as one form, and whole again: the list after each.
std::string ScatteredReturn(uint32_t seed, bool bypassed) {
  ResetEntryListState();
  ResetComputeState();
  EntryList.copies.bypassed = bypassed;
  Choices choices{seed};
  auto copyOf = [&choices](int form) {
    const int copies = FormTypeOf(form).maxMultiples;
    return copies > 0 ? 1 + choices.Next(std::min(copies, 8)) : 1;
  };
  const int count = 20 + choices.Next(300);
  for (int i = 0; i < count; ++i) {
    const int form = 1 + choices.Next(40);
    const int mult = copyOf(form);
    switch (choices.Next(6)) {
      case 0: {
        const DetailSchedule& record = DetailScheduleTable[1 + choices.Next(kDetailScheduleCount)];
        SetColumnNumber(record.form, record.storageItem, 1 + choices.Next(99), choices.Next(record.columnCount),
                        record.columnCount, 10 + choices.Next(5000), copyOf(record.form));
        break;
      }
      case 1: {
        const int to = 1 + choices.Next(40);
        SetCarryCode(form, 1 + choices.Next(250), to, 1 + choices.Next(250), mult, copyOf(to));
        break;
      }
      default:
        SetNumber(form, 1 + choices.Next(250), choices.Next(20000) - 3000, mult);
    }
  }
  std::string images;
  for (int scope : {1, 0, 1}) {
    CurrentPosition = {static_cast<int16_t>(1 + seed % 40), 1, 5, 1};
    FindCurrentCell();
    Compute(scope);
    images += ListBytes() + "=\n";
  }
  EntryList.copies.bypassed = false;
  return images;
}

TEST(CopyIndexEquivalence, ScatteredReturnsWithCarryCodesBetweenAnyCopiesComputeAlike) {
  SetBackend(&Headless());
  ResetProgramState();
  ASSERT_TRUE(LoadBuiltDescriptions());
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    std::string images[2];
    for (bool bypassed : {true, false}) {
      Headless().Reset();
      for (int i = 0; i < 2000; ++i) PushKey(13, Scan::Enter);  // messages of forms without a computation
      images[bypassed ? 0 : 1] = ScatteredReturn(seed, bypassed);
    }
    ASSERT_TRUE(images[0] == images[1]) << "seed " << seed;
  }
  ResetProgramState();
}

// The same keys on the worksheet, with automatic computation: form travel, cursor
// moves, values typed and deleted, detail windows opened and filled. The list and
// every screen row after the keys; `built` gets the list before them.
std::string KeysOnTheWorksheet(bool bypassed, std::string* built) {
  ResetProgramState();
  EntryList.copies.bypassed = bypassed;
  if (!LoadBuiltDescriptions()) return "no descriptions";
  BuildLargeReturn(3000, 3);
  *built = ListBytes();
  AutoCompute = 1;
  ShowFirstForm();
  Headless().Reset();
  Choices choices{11};
  for (int key = 0; key < 400; ++key) {
    switch (choices.Next(12)) {
      case 0: case 1: PushScan(Scan::F8); break;
      case 2: PushScan(Scan::F7); break;
      case 3: PushScan(Scan::Down); break;
      case 4: PushScan(Scan::PgDn); break;
      case 5: PushScan(Scan::Up); break;
      case 6: PushScan(Scan::F6); break;  // a detail window, or a message and its key
      case 7: case 8:
        PushText(std::to_string(100 + key));
        PushKey(13, Scan::Enter);
        break;
      case 9: PushScan(Scan::F10); break;
      case 10: PushScan(Scan::F9); break;
      default: PushKey(27, Scan::Esc); break;
    }
  }
  try {
    MainLoop();
  } catch (const HeadlessKeysExhausted&) {
  }
  std::string image = ListBytes();
  for (int row = 0; row < 25; ++row) image += ScreenRow(row) + "\n";
  EntryList.copies.bypassed = false;
  AutoCompute = 0;
  return image;
}

TEST(CopyIndexEquivalence, KeysOnTheWorksheetGiveTheSameListAndScreenWithAndWithoutTheIndex) {
  SetBackend(&Headless());
  std::string built;
  const std::string walked = KeysOnTheWorksheet(true, &built);
  const std::string indexed = KeysOnTheWorksheet(false, &built);
  EXPECT_TRUE(walked == indexed) << "the list or the screen differs";
  ResetProgramState();
}

}  // namespace
