// Print > Return of a return with a value in every cell, in Simulated mode, to a
// file and to a PDF document, with the key checks going to a real terminal back
// end (screen into /dev/null, keyboard an open pipe with nothing in it).
// Reports the bytes printed per second and the write calls per printed line.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "menu/printcommands.h"
#include "menu/settings.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "platform/printer.h"
#include "terminal/terminal.h"
#include "print/print.h"
#include "startup/startup.h"
#include "console/state.h"
#include "support/forms.h"

#include "bench_support.h"
#include "startup/reset.h"

namespace {

long FileSize(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  std::fseek(f, 0, SEEK_END);
  long size = std::ftell(f);
  std::fclose(f);
  return size;
}

long LineFeeds(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  long n = 0;
  for (int c; (c = std::fgetc(f)) != EOF;) n += c == '\n';
  std::fclose(f);
  return n;
}

void PrintReturn(benchmark::State& state, bool pdf) {
  ResetProgramState();
  if (!LoadBuiltDescriptions()) {
    state.SkipWithError("c1040dat not built");
    return;
  }
  for (int form = 1; form < kFormKindCount; ++form) FillFormCopy(form, 1);
  PrintMode = 3;
  PrintDestination = 1;
  PauseBetweenForms = 0;
  CurrentPosition = {1, 1, 1, 1};

  char dir[] = "/tmp/parvel-bench-XXXXXX";
  if (mkdtemp(dir) == nullptr) return;
  const std::string raw = std::string(dir) + "/return.prn";
  const std::string document = std::string(dir) + "/return.pdf";
  int keys[2];
  if (pipe(keys) != 0) return;
  {
    NullScreenTerminal screen(fdopen(keys[0], "r"));
    SetBackend(&screen.terminal());
    long bytes = 0, lines = 0, writes = 0;
    for (auto _ : state) {
      state.PauseTiming();
      unlink(raw.c_str());
      ResetPrinterState();
      SetPrinterOutput(pdf ? document.c_str() : raw.c_str());
      state.ResumeTiming();
      PrintCommand(kPrintEntireReturn);
      state.PauseTiming();
      writes += PrinterWriteCount();
      SetPrinterOutput(raw.c_str());  // the same return as raw bytes, for the counts
      if (pdf) {
        ResetPrinterState();
        SetPrinterOutput(raw.c_str());
        PrintCommand(kPrintEntireReturn);
        ResetPrinterState();
      }
      bytes += FileSize(raw);
      lines += LineFeeds(raw);
      state.ResumeTiming();
    }
    state.SetBytesProcessed(bytes);
    state.counters["KB_per_return"] = static_cast<double>(bytes) / 1024 / static_cast<double>(state.iterations());
    state.counters["lines"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
    if (!pdf) state.counters["writes_per_line"] = lines ? static_cast<double>(writes) / static_cast<double>(lines) : 0;
    SetBackend(nullptr);
  }
  ResetPrinterState();
  close(keys[1]);
  std::system((std::string("rm -rf ") + dir).c_str());
}

void PrintReturnToFile(benchmark::State& state) { PrintReturn(state, false); }
void PrintReturnToPdf(benchmark::State& state) { PrintReturn(state, true); }
BENCHMARK(PrintReturnToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintReturnToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
