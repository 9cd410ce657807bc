// parvel-report on 10,000 client files of a preparer's size, in one run: files per second
// and per core on 1 to all cores, and where one file's time goes.
//
// Counters: files_per_s (the whole run), per_core (files_per_s / workers), vs_1 (the
// run's rate over that of one worker), per_cpu_s (files per second of processor time
// the run used, the workers' and this process's: what a core that is not shared gives),
// entries and bytes (a file's mean); the stage benchmark's read_us, compute_us and
// report_us (a file's mean time in each).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/entrylist.h"
#include "platform/headless.h"
#include "report/cli.h"
#include "report/program.h"
#include "report/report.h"
#include "report/summary.h"
#include "startup/reset.h"
#include "support/client_return.h"
#include "support/forms.h"
#include "support/large_return.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned kFiles = 10000;

// The client files, written once per process in a folder of their own (in memory where
// there is a tmpfs), removed at exit.
struct ClientFolder {
  std::string folder;
  std::vector<std::string> files;
  double entries = 0, bytes = 0;
  bool ok = false;

  ClientFolder() {
    struct stat st;
    std::string pattern = (stat("/dev/shm", &st) == 0 ? std::string("/dev/shm") : std::string("/tmp")) +
                          "/parvel-report-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    ResetProgramState();
    SetBackend(&Headless());
    if (!LoadBuiltDescriptions()) return;
    for (unsigned seed = 1; seed <= kFiles; ++seed) {
      ResetEntryListState();
      entries += static_cast<double>(BuildClientReturn(seed));
      const std::string image = ClientFileBytes();
      bytes += static_cast<double>(image.size());
      files.push_back(folder + "/C" + std::to_string(seed) + ".TAX");
      FILE* out = std::fopen(files.back().c_str(), "wb");
      if (out == nullptr) return;
      std::fwrite(image.data(), 1, image.size(), out);
      std::fclose(out);
    }
    entries /= kFiles;
    bytes /= kFiles;
    setenv("PARVEL_DATA_DIR", PARVEL_BUILD_DIR, 1);
    std::string error;
    ok = report::StartProgram(error);
    if (!ok) std::fprintf(stderr, "%s\n", error.c_str());
  }
  ~ClientFolder() {
    if (!folder.empty()) {
      const std::string command = "rm -rf '" + folder + "'";
      if (std::system(command.c_str()) != 0) std::perror(command.c_str());
    }
  }
};

ClientFolder& Clients() {
  static ClientFolder clients;
  return clients;
}

double g_oneWorkerRate = 0;

// Processor seconds used so far by this process and its ended children.
double ProcessorSeconds() {
  double seconds = 0;
  for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage usage{};
    getrusage(who, &usage);
    seconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  }
  return seconds;
}

// The summary table of all files on range(0) workers.
void BM_ReportFiles(benchmark::State& state) {
  ClientFolder& clients = Clients();
  if (!clients.ok) {
    state.SkipWithError("client files or c1040dat not ready");
    return;
  }
  const int workers = static_cast<int>(state.range(0));
  report::Options options;
  FILE* sink = std::fopen("/dev/null", "w");
  double seconds = 0;
  long runs = 0;
  const double processorBefore = ProcessorSeconds();
  for (auto _ : state) {
    const auto start = Clock::now();
    const bool done = report::ReportFiles(options, clients.files, workers, sink, sink, false);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (!done) state.SkipWithError("a file was not done");
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    ++runs;
  }
  std::fclose(sink);
  const double processor = ProcessorSeconds() - processorBefore;
  const double rate = static_cast<double>(clients.files.size()) * static_cast<double>(runs) / seconds;
  if (workers == 1) g_oneWorkerRate = rate;
  state.counters["files_per_s"] = rate;
  state.counters["per_core"] = rate / workers;
  if (g_oneWorkerRate > 0) state.counters["vs_1"] = rate / g_oneWorkerRate;
  state.counters["per_cpu_s"] = static_cast<double>(clients.files.size()) * static_cast<double>(runs) / processor;
  state.counters["entries"] = clients.entries;
  state.counters["bytes"] = clients.bytes;
}

void WorkerCounts(benchmark::internal::Benchmark* bench) {
  const int cores = report::AvailableCores();
  for (int workers = 1; workers < cores; workers *= 2) bench->Arg(workers);
  bench->Arg(cores);
}
BENCHMARK(BM_ReportFiles)->Apply(WorkerCounts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// One file's steps on one process: reading as Retrieve reads, the computation, and the
// summary and its table row.
void BM_ReportStages(benchmark::State& state) {
  ClientFolder& clients = Clients();
  if (!clients.ok) {
    state.SkipWithError("client files or c1040dat not ready");
    return;
  }
  double read = 0, compute = 0, report = 0;
  long files = 0;
  std::string error;
  report::Options options;
  for (auto _ : state) {
    for (size_t i = 0; i < 2000; ++i) {
      const std::string& path = clients.files[i];
      const auto t0 = Clock::now();
      if (!report::LoadReturnFile(path, report::ClientNameForPath(path), error)) state.SkipWithError(error.c_str());
      const auto t1 = Clock::now();
      report::ComputeReturn();
      const auto t2 = Clock::now();
      benchmark::DoNotOptimize(report::AmountField(report::TakeSummary().balanceDue, 14));
      const auto t3 = Clock::now();
      read += std::chrono::duration<double>(t1 - t0).count();
      compute += std::chrono::duration<double>(t2 - t1).count();
      report += std::chrono::duration<double>(t3 - t2).count();
      ++files;
    }
  }
  report::ClearReturn();
  state.counters["read_us"] = read / static_cast<double>(files) * 1e6;
  state.counters["compute_us"] = compute / static_cast<double>(files) * 1e6;
  state.counters["report_us"] = report / static_cast<double>(files) * 1e6;
  state.counters["files_per_s"] = static_cast<double>(files) / (read + compute + report);
}
BENCHMARK(BM_ReportStages)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
