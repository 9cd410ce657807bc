// The computation of an entire return against plain walks over the same entry list,
// on returns shaped as a preparer's (every typed cell of every form, copies of the
// forms that take copies, lines in every detail schedule, carry codes into Schedule
// C and E copies), and the Enter that stores a value with automatic computation on.
//
// Counters: compute_per_walk is one computation in plain walks of the same list
// (medians; _fastest: the fastest of each); vs_10k is the computation of the
// 100,000-entry return over that of the 10,000-entry one, both in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "compute/framework.h"
#include "menu/settings.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "terminal/terminal.h"
#include "startup/startup.h"
#include "console/state.h"
#include "support/forms.h"
#include "support/large_return.h"
#include "worksheet/view.h"

#include "bench_support.h"
#include "menu/compute_command.h"
#include "startup/reset.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The median and the fastest of repeated timings: the machine is shared, and the
// fastest run shows the cost without interference.
struct Timing {
  double median;
  double fastest;
};

Timing Summary(std::vector<double> values) {
  if (values.empty()) return {0.0, 0.0};
  std::sort(values.begin(), values.end());
  return {values[values.size() / 2], values.front()};
}

// A fresh program with the descriptions and a generated return, computed until it
// has its totals lines and computed cells. Returns the number of entries.
size_t PrepareReturn(size_t entries) {
  ResetProgramState();
  SetBackend(&Headless());
  Headless().Reset();
  if (!LoadBuiltDescriptions()) return 0;
  BuildLargeReturn(entries);
  CurrentPosition = {1, 1, 1, 1};
  CurrentNode = FormAnchor = EntryList.head;
  Compute(1);
  Compute(1);
  return CountEntries();
}

// One plain walk: every node visited once, its kind read.
void Walk() {
  unsigned sum = 0;
  for (const EntryNode* node = EntryList.head; node != nullptr; node = node->next) sum += node->value.kind;
  benchmark::DoNotOptimize(sum);
}

Timing WalkSeconds() {
  std::vector<double> times;
  for (int i = 0; i < 101; ++i) {
    const auto start = Clock::now();
    Walk();
    times.push_back(Seconds(Clock::now() - start));
  }
  return Summary(times);
}

Timing ComputeSeconds(int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    Compute(1);
    times.push_back(Seconds(Clock::now() - start));
  }
  return Summary(times);
}

// The computation of the whole return; compute_per_walk from medians of the same run.
void BM_WholeReturnCompute(benchmark::State& state) {
  const size_t present = PrepareReturn(static_cast<size_t>(state.range(0)));
  if (present == 0) {
    state.SkipWithError("c1040dat not built");
    return;
  }
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = Clock::now();
    Compute(1);
    const double seconds = Seconds(Clock::now() - start);
    state.SetIterationTime(seconds);
    times.push_back(seconds);
  }
  const Timing walk = WalkSeconds();
  const Timing compute = Summary(times);
  state.counters["entries"] = static_cast<double>(present);
  state.counters["walk_us"] = walk.median * 1e6;
  state.counters["compute_per_walk"] = compute.median / walk.median;
  state.counters["compute_per_walk_fastest"] = compute.fastest / walk.fastest;
  ResetProgramState();
}
BENCHMARK(BM_WholeReturnCompute)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Both sizes in one run: the growth from 10,000 to 100,000 entries.
void BM_WholeReturnGrowth(benchmark::State& state) {
  for (auto _ : state) {
    if (PrepareReturn(10000) == 0) {
      state.SkipWithError("c1040dat not built");
      return;
    }
    const Timing small = ComputeSeconds(201);
    const Timing smallWalk = WalkSeconds();
    const size_t large = PrepareReturn(100000);
    const Timing big = ComputeSeconds(21);
    const Timing bigWalk = WalkSeconds();
    state.SetIterationTime(small.median + big.median);
    state.counters["compute_10k_us"] = small.median * 1e6;
    state.counters["compute_100k_us"] = big.median * 1e6;
    state.counters["compute_per_walk_10k"] = small.median / smallWalk.median;
    state.counters["compute_per_walk_100k"] = big.median / bigWalk.median;
    state.counters["vs_10k"] = big.median / small.median;
    state.counters["vs_10k_fastest"] = big.fastest / small.fastest;
    state.counters["entries_100k"] = static_cast<double>(large);
  }
  ResetProgramState();
}
BENCHMARK(BM_WholeReturnGrowth)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Enter on the worksheet: keys from the headless script, the screen through a real
// terminal back end into /dev/null.

void RunKeys() {
  try {
    MainLoop();
  } catch (const HeadlessKeysExhausted&) {
  }
}

// A value typed into a number cell of Form 1040 and stored with Enter; range(1)
// says whether automatic computation is on.
void BM_EnterValue(benchmark::State& state) {
  if (PrepareReturn(static_cast<size_t>(state.range(0))) == 0) {
    state.SkipWithError("c1040dat not built");
    return;
  }
  const size_t present = CountEntries();
  {
    NullScreenTerminal screen;
    // The program waits for a key only when the script is done: the run ends there.
    BenchBackend backend(screen.terminal(), true);
    SetBackend(&backend);
    ShowFirstForm();
    for (int i = 0; i < 200 && (CurrentDescription == nullptr || CurrentDescription->cellKind != 'n'); ++i) {
      Headless().Reset();
      PushScan(Scan::Down);
      RunKeys();
    }
    if (CurrentDescription == nullptr || CurrentDescription->cellKind != 'n') {
      state.SkipWithError("no number cell on Form 1040");
    } else {
      AutoCompute = static_cast<int16_t>(state.range(1));
      long entries = 0;
      for (auto _ : state) {
        state.PauseTiming();
        Headless().Reset();
        PushText(entries % 2 == 0 ? "1234" : "5678");
        PushKey(13, 0x1C);
        state.ResumeTiming();
        RunKeys();
        ++entries;
      }
      state.counters["entries"] = static_cast<double>(present);
      state.counters["item"] = CurrentPosition.item;  // the Form 1040 cell typed into
    }
    SetBackend(nullptr);
  }
  ResetProgramState();
}
BENCHMARK(BM_EnterValue)->Args({10000, 1})->Args({10000, 0})->Args({100000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
