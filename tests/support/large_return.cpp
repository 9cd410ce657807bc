/*
 * Turns the loaded form descriptions and the detail-schedule table into a filled-in return.
 * BuildLargeReturn first gathers Planned entries, which hold a key and how to make the value but
 * no node. It then sorts them by key, and MakeNode builds the nodes in that order through CellNode
 * or LineNode. TypedValue works out its values from kind, item, copy and line alone, so the same
 * arguments and descriptions give the same return again. Carry codes take their destinations from
 * CarryCodes.
 */
#include "support/large_return.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "model/carrycode.h"
#include "model/detailtable.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "support/entries.h"

namespace {

// Form numbers as the description index uses them, not the printed ones: Form 4562 is 20 here.
constexpr int kScheduleC = 4, kScheduleE = 6, kForm4562 = 20, kForm6198 = 28, kOptional = 40;
constexpr int kScheduleCCopies = 5;
constexpr int kOtherExpenses = 17;  // Schedule C, line 29: description, amount

// The key fields are narrower than int: form and mult must fit in 8 signed bits, which holds for
// the forms up to 40 and the copies up to 99 planned here.
EntryNode* Keyed(EntryNode* node, int form, int mult, int item, int sub) {
  node->form = static_cast<int8_t>(form);
  node->mult = static_cast<int8_t>(mult);
  node->item = static_cast<int16_t>(item);
  node->sub = static_cast<int16_t>(sub);
  return node;
}

// The node is allocated for value.length, so the value must be complete before the call. Cells
// have sub 1.
EntryNode* CellNode(int form, int mult, int item, const CellValue& value) {
  EntryNode* node = NewCellNode(value.length);
  if (node == nullptr) return nullptr;
  CopyCellValue(&node->value, value);
  return Keyed(node, form, mult, item, 1);
}

// A plausible value for a cell or column of the kind; false for kinds nobody types.
bool TypedValue(char kind, int item, int mult, int line, CellValue* value) {
  char text[32];
  const double number = 100 + item * 7 + mult * 13 + line * 3;
  switch (kind) {
    case 'n':
      std::snprintf(text, sizeof text, "%.0f", number);
      MakeNumberValue(value, number, text);
      return true;
    case 'r':
      MakeNumberValue(value, 20, "20");
      return true;
    case 'b': case 'y': case 'w': case 'z':
      MakeTextValue(value, static_cast<uint8_t>(kind - 32), "X");
      return true;
    case 't': case 'd':
      std::snprintf(text, sizeof text, "Entry %d-%d", item, line);
      MakeTextValue(value, static_cast<uint8_t>(kind - 32), text);
      return true;
    case 's': case 'e':
      MakeTextValue(value, static_cast<uint8_t>(kind - 32), "123456789");
      return true;
    case 'c': case 'o':
      MakeTextValue(value, static_cast<uint8_t>(kind - 32), (mult + line) % 2 == 0 ? "S" : "T");
      return true;
    case 'v':
      std::snprintf(text, sizeof text, "%d/15/88", 1 + (item + line) % 12);
      MakeDateValue(value, static_cast<int16_t>(3200 + (item + line) % 12 * 30), text);
      return true;
    default:
      return false;  // protected, rules, carry codes, schedule-fed cells
  }
}

// Line `line` of a schedule in copy `mult`, every column filled.
EntryNode* LineNode(int schedule, int mult, int line) {
  const DetailSchedule& record = DetailScheduleTable[schedule];
  EntryNode* node = NewDetailLineNode(record.columnCount);
  if (node == nullptr) return nullptr;
  for (int c = 0; c < record.columnCount; ++c) {
    CellValue value;
    // A column of a kind nobody types is left as NewDetailLineNode made it.
    if (!TypedValue(record.columnKinds[c], record.storageItem + c, mult, line, &value)) continue;
    CellValue* block = NewColumnBlock(value.length);
    if (block == nullptr) break;
    CopyCellValue(block, value);
    SetDetailColumn(node, c, block);
  }
  return Keyed(node, record.form, mult, record.storageItem, line);
}

CarryDestination ToColumn(int schedule, int mult, int line, int column) {
  const DetailSchedule& record = DetailScheduleTable[schedule];
  CarryDestination destination = CarryToCell(record.form, mult, record.storageItem);
  destination.sub = static_cast<int16_t>(line);
  destination.schedule = static_cast<int16_t>(schedule);
  destination.openingItem = static_cast<int16_t>(record.firstItem);
  destination.column = static_cast<int16_t>(column);
  destination.columnCount = record.columnCount;
  return destination;
}

struct Carry {
  int item;
  CarryDestination to;
};

// The carry codes of copy `mult` of a form: a business's depreciation, at-risk
// loss and optional schedule totals go to its Schedule C while there is one, the
// rest to the Schedule E of the same copy number.
std::vector<Carry> CarryCodes(int form, int mult) {
  const bool business = mult <= kScheduleCCopies;
  switch (form) {
    case kForm4562:
      // Copy 3 carries item 223 to item 60 of Schedule C copy 3; copy 7 carries it to item 101 of
      // Schedule E copy 7.
      return {{223, business ? CarryToCell(kScheduleC, mult, 60) : CarryToCell(kScheduleE, mult, 101)},
              {224, CarryToCell(kScheduleE, mult, 102)}};
    case kForm6198:
      return {{58, business ? CarryToCell(kScheduleC, mult, 95) : CarryToCell(kScheduleE, mult, 117)}};
    case kOptional: {
      const int copy = (mult - 1) % kScheduleCCopies + 1;
      return {{35, ToColumn(kOtherExpenses, copy, 50 + (mult - 1) / kScheduleCCopies, 1)},
              {36, CarryToCell(kScheduleE, mult, 103)},
              {37, CarryToCell(kScheduleC, copy, 54)}};
    }
    default:
      return {};
  }
}

// One entry of the plan: a typed cell (its kind letter), a detail line (its
// schedule) or a carry code (its destination).
struct Planned {
  EntryKey key;
  char cellKind;
  // 0 for cells and carry codes; MakeNode tests it first, so a detail line's cellKind is not
  // looked at.
  int16_t schedule;
  CarryDestination to;
};

bool Before(const Planned& a, const Planned& b) { return CompareKeys(a.key, b.key) < 0; }

EntryKey Key(int form, int mult, int item, int sub) {
  return {static_cast<int16_t>(form), static_cast<int16_t>(mult), static_cast<int16_t>(item),
          static_cast<int16_t>(sub)};
}

EntryNode* MakeNode(const Planned& entry) {
  const EntryKey& key = entry.key;
  CellValue value;
  if (entry.schedule != 0) return LineNode(entry.schedule, key.mult, key.sub);
  if (entry.cellKind == 'a') MakeCarryCodeValue(&value, entry.to);
  else TypedValue(entry.cellKind, key.item, key.mult, 0, &value);
  return CellNode(key.form, key.mult, key.item, value);
}

}  // namespace

size_t BuildLargeReturn(size_t entries, int linesPerSchedule) {
  std::vector<Planned> plan;
  // The size is checked between form copies, so the plan can run past `entries` by what one form
  // copy holds.
  plan.reserve(entries + 64);
  auto addLine = [&plan](int form, int mult, int line) {
    const int firstSchedule = FormTypeOf(form).firstDetailSchedule;
    // The schedules of a form are read as consecutive table rows; a first schedule of 0 ends the
    // loop at once.
    for (int s = firstSchedule; s >= 1 && s <= kDetailScheduleCount && DetailScheduleTable[s].form == form; ++s)
      plan.push_back({Key(form, mult, DetailScheduleTable[s].storageItem, line), 0, static_cast<int16_t>(s), {}});
  };
  std::vector<std::pair<int, int>> made;  // (form, copy)
  for (int round = 1; round <= 99 && plan.size() < entries; ++round) {
    for (int form = 1; form <= 40 && plan.size() < entries; ++form) {
      if (FormListPosition[form] == 0 || FormDescriptionIndex[form] == nullptr) continue;
      const int copies = std::max<int>(1, FormTypeOf(form).maxMultiples);
      if (round > copies) continue;
      made.emplace_back(form, round);
      const int lastItem = FormExtentTable[form][round == 1 ? 0 : 1].lastItem;
      // The list may run on into another form's descriptions, so the form number ends the walk.
      for (const DescriptionNode* p = FormDescriptionIndex[form]; p != nullptr && p->form == form; p = p->next) {
        CellValue value;
        if (p->cellWidth == 0 || p->item > lastItem) continue;
        // Called only to ask whether the kind is typed; the value is dropped here and MakeNode
        // makes it again.
        if (TypedValue(static_cast<char>(p->cellKind), p->item, round, 0, &value))
          plan.push_back({Key(form, round, p->item, 1), static_cast<char>(p->cellKind), 0, {}});
      }
      for (int line = 1; line <= linesPerSchedule; ++line) addLine(form, round, line);
      for (const Carry& carry : CarryCodes(form, round)) plan.push_back({Key(form, round, carry.item, 1), 'a', 0, carry.to});
    }
  }
  // Every copy there can be is made: longer schedules.
  for (int line = linesPerSchedule + 1; line < kTotalsLine && plan.size() < entries; ++line)
    for (size_t i = 0; i < made.size() && plan.size() < entries; ++i) addLine(made[i].first, made[i].second, line);

  // The nodes are made in list order, as a client file is read.
  std::stable_sort(plan.begin(), plan.end(), Before);
  size_t count = 0;
  for (size_t i = 0; i < plan.size(); ++i) {
    // A key may be planned twice, as when a carry code sits on a typed cell. The stable sort keeps
    // planning order among equal keys, so the one planned first, here the typed cell, stays.
    if (i > 0 && CompareKeys(plan[i - 1].key, plan[i].key) == 0) continue;
    EntryNode* node = MakeNode(plan[i]);
    // When a node can't be made, the return keeps those made so far and the count tells how many.
    if (node == nullptr) break;
    AppendEntryNode(node);
    ++count;
  }
  return count;
}

size_t CountEntries() {
  size_t count = 0;
  for (const EntryNode* node = EntryList.head; node != nullptr; node = node->next) ++count;
  return count;
}
