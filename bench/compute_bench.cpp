// Time of one computation of the entire return on generated returns.
//
// A return of N entries holds typed Form 1040 and Schedule A cells, then full
// detail schedules (99 lines each): those of Form 1040 and Schedule A first, then
// those of the forms that take copies (Schedule E, Forms 4562 and 4797, optional
// schedules), copy after copy, until N entries exist.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "compute/framework.h"
#include "model/detailtable.h"
#include "model/entrylist.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "console/state.h"
#include "menu/compute_command.h"
#include "startup/reset.h"

namespace {

struct Planned {
  EntryKey key;
  int schedule;  // 0: a number cell
  double value;
};

bool Before(const Planned& a, const Planned& b) { return CompareKeys(a.key, b.key) < 0; }

void AddCell(std::vector<Planned>& plan, int form, int mult, int item, double value) {
  plan.push_back({{static_cast<int16_t>(form), static_cast<int16_t>(mult), static_cast<int16_t>(item), 1}, 0, value});
}

// Adds up to 99 lines of a schedule; returns false when the return is full.
bool AddSchedule(std::vector<Planned>& plan, size_t entries, int schedule, int mult) {
  const DetailSchedule& record = DetailScheduleTable[schedule];
  for (int line = 1; line <= 99; ++line) {
    if (plan.size() >= entries) return false;
    plan.push_back({{record.form, static_cast<int16_t>(mult), static_cast<int16_t>(record.storageItem),
                     static_cast<int16_t>(line)},
                    schedule,
                    100.0 + line * 3.25});
  }
  return true;
}

std::vector<Planned> PlanReturn(size_t entries) {
  std::vector<Planned> plan;
  const int cells1040[] = {19, 30, 34, 43, 82, 84, 85, 104, 116, 141, 145, 146, 156, 166, 175};
  for (int item : cells1040) {
    const bool box = item == 19 || item == 30 || item == 34 || item == 116;
    AddCell(plan, 1, 1, item, box ? 1 : 1000.0 + item);
  }
  const int cellsA[] = {3, 12, 13, 21, 25, 26, 39, 41};
  for (int item : cellsA) AddCell(plan, 2, 1, item, 500.0 + item);
  for (int schedule = 1; schedule <= 12; ++schedule)
    if (!AddSchedule(plan, entries, schedule, 1)) return plan;
  const int copied[][2] = {{6, 23}, {6, 25}, {6, 27}, {20, 32}, {20, 33}, {20, 34},
                           {22, 35}, {22, 36}, {40, 43}, {40, 44}};
  for (int mult = 1; mult <= 99; ++mult)
    for (const auto& form : copied)
      if (!AddSchedule(plan, entries, form[1], mult)) return plan;
  return plan;
}

void BuildReturn(size_t entries) {
  ResetProgramState();
  std::vector<Planned> plan = PlanReturn(entries);
  std::stable_sort(plan.begin(), plan.end(), Before);
  for (const Planned& entry : plan) {
    CellValue record;
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", entry.value);
    MakeNumberValue(&record, entry.value, text);
    EntryNode* node;
    if (entry.schedule == 0) {
      node = NewCellNode(record.length);
      CopyCellValue(&node->value, record);
    } else {
      const DetailSchedule& schedule = DetailScheduleTable[entry.schedule];
      node = NewDetailLineNode(schedule.columnCount);
      for (int c = 0; c < schedule.columnCount; ++c) {
        CellValue column;
        if (schedule.columnKinds[c] == 'n') MakeNumberValue(&column, entry.value + c, text);
        else MakeTextValue(&column, 'T', c == 1 && entry.schedule == 1 ? (entry.key.sub % 3 ? "t" : "s") : "Item");
        CellValue* block = NewColumnBlock(column.length);
        CopyCellValue(block, column);
        SetDetailColumn(node, c, block);
      }
    }
    node->form = static_cast<int8_t>(entry.key.form);
    node->mult = static_cast<int8_t>(entry.key.mult);
    node->item = entry.key.item;
    node->sub = entry.key.sub;
    AppendEntryNode(node);
  }
}

size_t CountEntries() {
  size_t count = 0;
  for (const EntryNode* node = EntryList.head; node != nullptr; node = node->next) ++count;
  return count;
}

void BM_ComputeEntireReturn(benchmark::State& state) {
  SetBackend(&Headless());
  Headless().Reset();
  const size_t entries = static_cast<size_t>(state.range(0));
  BuildReturn(entries);
  CurrentPosition = {1, 1, 1, 1};
  CurrentNode = FormAnchor = EntryList.head;
  Compute(1);  // the first pass adds the totals lines and computed cells
  const size_t present = CountEntries();
  for (auto _ : state) {
    Compute(1);
    benchmark::ClobberMemory();
  }
  state.SetComplexityN(static_cast<int64_t>(present));
  state.counters["entries"] = static_cast<double>(present);
  state.counters["per_entry"] =
      benchmark::Counter(static_cast<double>(present), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
  ResetProgramState();
}

BENCHMARK(BM_ComputeEntireReturn)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
