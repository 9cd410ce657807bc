// Cursor keys over Form 1040: moves, scrolls, pages and repaints through the
// main loop, with every screen change sent through the terminal back end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "model/descriptions.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"
#include "startup/startup.h"
#include "startup/state.h"
#include "worksheet/view.h"

namespace {

// Keys from the headless script; the screen through a real terminal back end into /dev/null.
class BenchBackend : public Backend {
 public:
  explicit BenchBackend(TerminalBackend& terminal) : terminal_(terminal) {}
  void Present(const uint8_t* memory, int row, int column) override {
    terminal_.Present(memory, row, column);
  }
  bool KeyAvailable() override { return Headless().KeyAvailable(); }
  uint16_t ReadKey() override { return Headless().ReadKey(); }
  uint8_t KeyboardFlags() override { return 0; }
  void Bell() override {}
  void Suspend() override {}
  void Resume() override {}

 private:
  TerminalBackend& terminal_;
};

constexpr uint8_t kKeys[] = {Scan::Down, Scan::Down, Scan::Right, Scan::Down, Scan::PgDn,
                             Scan::Up,   Scan::Left, Scan::End,   Scan::PgDn, Scan::Home,
                             Scan::PgUp, Scan::Up,   Scan::CtrlEnd, Scan::Up, Scan::CtrlHome,
                             Scan::Down};

void CursorKeys(benchmark::State& state) {
  ResetProgramState();
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr || chdir(PARVEL_BUILD_DIR) != 0 || LoadDescriptions() != 0) {
    state.SkipWithError("c1040dat not built");
    return;
  }
  BuildFormIndex();
  if (chdir(cwd) != 0) return;
  FILE* out = std::fopen("/dev/null", "w");
  FILE* in = std::fopen("/dev/null", "r");
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  {
  TerminalBackend terminal("xterm-256color", out, in, false);
  BenchBackend backend(terminal);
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
  std::fclose(out);
  std::fclose(in);
}
BENCHMARK(CursorKeys)->Unit(benchmark::kMillisecond);

}  // namespace
