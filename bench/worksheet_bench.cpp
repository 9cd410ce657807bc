// Cursor keys over Form 1040: moves, scrolls, pages and repaints through the
// main loop, with every screen change sent through the terminal back end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "model/descriptions.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "terminal/terminal.h"
#include "startup/startup.h"
#include "console/state.h"
#include "support/forms.h"
#include "worksheet/view.h"

#include "bench_support.h"
#include "startup/reset.h"

namespace {

constexpr uint8_t kKeys[] = {Scan::Down, Scan::Down, Scan::Right, Scan::Down, Scan::PgDn,
                             Scan::Up,   Scan::Left, Scan::End,   Scan::PgDn, Scan::Home,
                             Scan::PgUp, Scan::Up,   Scan::CtrlEnd, Scan::Up, Scan::CtrlHome,
                             Scan::Down};

void CursorKeys(benchmark::State& state) {
  ResetProgramState();
  if (!LoadBuiltDescriptions()) {
    state.SkipWithError("c1040dat not built");
    return;
  }
  {
  NullScreenTerminal screen;
  BenchBackend backend(screen.terminal(), false);
  SetBackend(&backend);
  ShowFirstForm();
  constexpr int kBatch = 10000;
  long keys = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Headless().Reset();
    for (int i = 0; i < kBatch; ++i) PushScan(kKeys[i % sizeof kKeys]);
    state.ResumeTiming();
    try {
      MainLoop();
    } catch (const HeadlessKeysExhausted&) {
    }
    keys += kBatch;
  }
  state.counters["per_key"] =
      benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  SetBackend(nullptr);
  }
}
BENCHMARK(CursorKeys)->Unit(benchmark::kMillisecond);

}  // namespace
