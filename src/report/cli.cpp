#include "report/cli.h"

#include <poll.h>
#include <signal.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "report/jsonio.h"
#include "report/program.h"

namespace report {

namespace {

constexpr const char* kUsage =
    "Usage: parvel-report [OPTION]... FILE...\n"
    "       parvel-report --from-json DOCUMENT --to CLIENT\n"
    "Reads each client tax file as File > Retrieve does, computes the entire return as F9\n"
    "does, and writes the tax summary of each as a table, one row per file.\n"
    "\n"
    "  --csv                one CSV row per file (amounts as their cells hold them)\n"
    "  --json               every cell and detail line of each computed return as JSON\n"
    "                       (one indented document for one file, one line per file else)\n"
    "  --items FORM:ITEM,.. the chosen cells as further columns (FORM/COPY:ITEM for a copy;\n"
    "                       FORM is a name such as 1040, \"Form 2106\", C or \"Schedule E\")\n"
    "  --save               writes each computed return back to its file (safe save)\n"
    "  --print MODE         prints each return as Print > Return does; MODE is fill-in,\n"
    "                       overlay, laser or simulated (or 0 to 3)\n"
    "  --to DEST            with --print: where to (pdf:PATH, PATH.pdf, DIR/, lp, lp:QUEUE\n"
    "                       or a file or device); default PARVEL_PRINTER, else CLIENT-Return.pdf\n"
    "  --from-json DOCUMENT --to CLIENT\n"
    "                       makes the client file CLIENT from a JSON document (typed values\n"
    "                       taken, the rest computed)\n"
    "  -j N, --jobs N       N worker processes (default: every core)\n"
    "  --help               this text\n"
    "\n"
    "A refused file is named on standard error with the reason; the others are still done,\n"
    "and the exit status is 1. c1040dat is looked for in the current directory, then in\n"
    "PARVEL_DATA_DIR or the installed data directory.\n";

constexpr size_t kMostJsonBytes = 64u << 20;
constexpr size_t kProgressFrom = 8;  // files

bool ParsePrintMode(const std::string& text, int& mode) {
  static const char* const kNames[] = {"fill-in", "overlay", "laser", "simulated"};
  for (int i = 0; i < 4; ++i)
    if (text == kNames[i] || text == std::to_string(i)) {
      mode = i;
      return true;
    }
  return false;
}

bool ParseJobs(const std::string& text, int& jobs) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  jobs = std::atoi(text.c_str());
  return jobs >= 1;
}

std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) == nullptr) return path;
  return std::string(cwd) + "/" + path;
}

// --from-json DOCUMENT --to CLIENT.
int ConvertJson(const std::string& document, const std::string& client) {
  std::ifstream in(document, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "parvel-report: %s: %s\n", document.c_str(), std::strerror(errno));
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (text.str().size() > kMostJsonBytes) {
    std::fprintf(stderr, "parvel-report: %s: larger than a return's document can be\n", document.c_str());
    return 1;
  }
  std::string image, error;
  if (!ClientImageFromJson(text.str(), image, error)) {
    std::fprintf(stderr, "parvel-report: %s: %s\n", document.c_str(), error.c_str());
    return 1;
  }
  const std::string target = AbsolutePath(client);
  if (!MayWriteClientFile(target, error) ||
      !LoadReturnBytes(reinterpret_cast<const uint8_t*>(image.data()), image.size(), ClientNameForPath(client),
                       error)) {
    std::fprintf(stderr, "parvel-report: %s: %s\n", client.c_str(), error.c_str());
    return 1;
  }
  if (!ComputeReturn(error)) {
    std::fprintf(stderr, "parvel-report: %s: not computed: %s\n", client.c_str(), error.c_str());
    return 1;
  }
  if (!SaveReturn(target, error)) {
    std::fprintf(stderr, "parvel-report: %s: not saved: %s\n", client.c_str(), error.c_str());
    return 1;
  }
  ClearReturn();
  return 0;
}

// ---------------------------------------------------------------------------
// Output in the order of the files

class OrderedOutput {
 public:
  OrderedOutput(size_t total, FILE* out, FILE* err, bool progress)
      : total_(total), out_(out), err_(err), progress_(progress) {}

  void Add(size_t index, FileResult result) {
    waiting_[index] = std::move(result);
    while (!waiting_.empty() && waiting_.begin()->first == next_) {
      Emit(waiting_.begin()->second);
      waiting_.erase(waiting_.begin());
      ++next_;
    }
    ShowProgress();
  }
  size_t next() const { return next_; }
  bool allDone() const { return allDone_; }

  void Finish() {
    if (shown_) std::fprintf(err_, "\r\033[K");
    std::fflush(out_);
    std::fflush(err_);
  }

 private:
  void Emit(const FileResult& result) {
    if (!result.ok) allDone_ = false;
    std::fwrite(result.out.data(), 1, result.out.size(), out_);
    if (!result.err.empty()) {
      if (shown_) std::fprintf(err_, "\r\033[K");
      std::fwrite(result.err.data(), 1, result.err.size(), err_);
    }
  }
  void ShowProgress() {
    if (!progress_) return;
    std::fflush(out_);
    std::fprintf(err_, "\rparvel-report: %zu of %zu files", next_, total_);
    std::fflush(err_);
    shown_ = true;
  }

  size_t total_;
  FILE* out_;
  FILE* err_;
  bool progress_;
  bool shown_ = false;
  bool allDone_ = true;
  size_t next_ = 0;
  std::map<size_t, FileResult> waiting_;
};

// A result through a pipe: index, done flag, output and errors, each text after its length.
void PutU64(std::string& out, uint64_t value) { out.append(reinterpret_cast<const char*>(&value), sizeof value); }

std::string Encode(size_t index, const FileResult& result) {
  std::string bytes;
  PutU64(bytes, index);
  bytes += result.ok ? '\1' : '\0';
  PutU64(bytes, result.out.size());
  bytes += result.out;
  PutU64(bytes, result.err.size());
  bytes += result.err;
  return bytes;
}

// Takes one whole result from `buffer` at `at`, moving `at` past it; false when it is
// not all there yet.
bool Decode(const std::string& buffer, size_t& at, size_t& index, FileResult& result) {
  size_t next = at;
  auto take64 = [&](uint64_t& value) {
    if (buffer.size() < next + sizeof value) return false;
    std::memcpy(&value, buffer.data() + next, sizeof value);
    next += sizeof value;
    return true;
  };
  uint64_t value = 0, length = 0;
  if (!take64(value)) return false;
  index = static_cast<size_t>(value);
  if (buffer.size() < next + 1) return false;
  result.ok = buffer[next++] != 0;
  if (!take64(length) || buffer.size() - next < length) return false;
  result.out.assign(buffer, next, length);
  next += length;
  if (!take64(length) || buffer.size() - next < length) return false;
  result.err.assign(buffer, next, length);
  next += length;
  at = next;
  return true;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::string buffer;
  std::vector<size_t> owed;  // the files it has not answered yet, in its order
  size_t answered = 0;
};

bool ReportInWorkers(const Options& options, const std::vector<std::string>& files, int jobs, OrderedOutput& output) {
  std::fflush(nullptr);
  std::vector<Worker> workers(static_cast<size_t>(jobs));
  for (int k = 0; k < jobs; ++k) {
    Worker& worker = workers[static_cast<size_t>(k)];
    for (size_t i = static_cast<size_t>(k); i < files.size(); i += static_cast<size_t>(jobs)) worker.owed.push_back(i);
    int fds[2];
    const pid_t pid = pipe(fds) == 0 ? fork() : -2;
    if (pid < 0) {
      // No workers then: those already started are ended and the files done here.
      if (pid == -1) close(fds[0]), close(fds[1]);
      for (const Worker& earlier : workers)
        if (earlier.pid > 0) {
          kill(earlier.pid, SIGKILL);
          close(earlier.fd);
          waitpid(earlier.pid, nullptr, 0);
        }
      return false;
    }
    if (pid == 0) {
      close(fds[0]);
      for (const Worker& earlier : workers)
        if (earlier.fd >= 0) close(earlier.fd);
      // Results go out in batches: one write and one wake-up of the parent for many files.
      constexpr size_t kBatchBytes = 32768;
      std::string batch;
      for (size_t index : worker.owed) {
        batch += Encode(index, ReportFile(options, files[index]));
        if (batch.size() >= kBatchBytes) {
          if (!WriteAll(fds[1], batch)) _exit(1);
          batch.clear();
        }
      }
      if (!WriteAll(fds[1], batch)) _exit(1);
      close(fds[1]);
      _exit(0);
    }
    close(fds[1]);
    worker.pid = pid;
    worker.fd = fds[0];
  }

  std::vector<pollfd> polls;
  for (;;) {
    polls.clear();
    for (const Worker& worker : workers)
      if (worker.fd >= 0) polls.push_back({worker.fd, POLLIN, 0});
    if (polls.empty()) break;
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (Worker& worker : workers) {
      if (worker.fd < 0) continue;
      bool ready = false;
      for (const pollfd& p : polls)
        if (p.fd == worker.fd && p.revents != 0) ready = true;
      if (!ready) continue;
      char chunk[65536];
      const ssize_t n = read(worker.fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        close(worker.fd);
        worker.fd = -1;
        continue;
      }
      worker.buffer.append(chunk, static_cast<size_t>(n));
      size_t index = 0, at = 0;
      FileResult result;
      while (Decode(worker.buffer, at, index, result)) {
        ++worker.answered;
        output.Add(index, std::move(result));
        result = FileResult();
      }
      worker.buffer.erase(0, at);
    }
  }

  // A worker that ended before answering for all its files: those files failed.
  for (Worker& worker : workers) {
    int status = 0;
    while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    for (size_t i = worker.answered; i < worker.owed.size(); ++i) {
      FileResult lost;
      lost.ok = false;
      lost.err = files[worker.owed[i]] + ": not done: its worker process ended (" +
                 (WIFSIGNALED(status) ? std::string("signal ") + std::to_string(WTERMSIG(status))
                                      : "status " + std::to_string(WEXITSTATUS(status))) +
                 ")\n";
      output.Add(worker.owed[i], std::move(lost));
    }
  }
  return true;
}

}  // namespace

int AvailableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

bool ReportFiles(const Options& options, const std::vector<std::string>& files, int jobs, FILE* out, FILE* err,
                 bool progress) {
  OrderedOutput output(files.size(), out, err, progress);
  if (jobs > static_cast<int>(files.size())) jobs = static_cast<int>(files.size());
  if (jobs <= 1 || !ReportInWorkers(options, files, jobs, output)) {
    for (size_t i = output.next(); i < files.size(); ++i) output.Add(i, ReportFile(options, files[i]));
  }
  output.Finish();
  return output.allDone();
}

int RunCommand(int argc, char** argv) {
  Options options;
  std::vector<std::string> files;
  std::string fromJson, to;
  bool haveTo = false;
  int jobs = 0;
  auto bad = [](const std::string& what) {
    std::fprintf(stderr, "parvel-report: %s\nTry 'parvel-report --help'.\n", what.c_str());
    return 2;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--csv") {
      options.format = Format::kCsv;
    } else if (arg == "--json") {
      options.format = Format::kJson;
    } else if (arg == "--items") {
      std::string error;
      if (!value(text)) return bad("--items needs FORM:ITEM,...");
      if (!ParseItemColumns(text, options.items, error)) return bad("--items: " + error);
    } else if (arg == "--save") {
      options.save = true;
    } else if (arg == "--print") {
      if (!value(text) || !ParsePrintMode(text, options.printMode))
        return bad("--print needs a mode: fill-in, overlay, laser or simulated");
    } else if (arg == "--to") {
      if (!value(to)) return bad("--to needs a destination");
      haveTo = true;
    } else if (arg == "--from-json") {
      if (!value(fromJson)) return bad("--from-json needs a document");
    } else if (arg == "-j" || arg == "--jobs") {
      if (!value(text) || !ParseJobs(text, jobs)) return bad("-j needs a number of processes from 1 up");
    } else if (arg.rfind("-j", 0) == 0 && arg.size() > 2) {
      if (!ParseJobs(arg.substr(2), jobs)) return bad("-j needs a number of processes from 1 up");
    } else if (arg == "--") {
      for (++i; i < argc; ++i) files.emplace_back(argv[i]);
    } else if (arg.size() > 1 && arg[0] == '-') {
      return bad("unknown option " + arg);
    } else {
      files.push_back(arg);
    }
  }
  if (!fromJson.empty()) {
    if (!haveTo || to.empty()) return bad("--from-json needs --to CLIENT");
    if (!files.empty() || options.printMode >= 0 || options.save) return bad("--from-json takes no other files");
  } else {
    if (files.empty()) return bad("no client files given");
    if (haveTo && options.printMode < 0) return bad("--to goes with --print or --from-json");
  }

  std::string error, warning;
  if (!StartProgram(error, &warning)) {
    std::fprintf(stderr, "parvel-report: %s\n", error.c_str());
    return 2;
  }
  if (!warning.empty()) std::fprintf(stderr, "parvel-report: %s\n", warning.c_str());
  if (!fromJson.empty()) return ConvertJson(fromJson, to);

  if (options.printMode >= 0) options.printTo = to;
  options.prettyJson = files.size() == 1;
  constexpr size_t kWidestClient = 40;
  for (const std::string& file : files)
    options.clientWidth = std::min(kWidestClient, std::max(options.clientWidth, ClientNameForPath(file).size()));
  if (jobs == 0) jobs = AvailableCores();
  // Jobs appended to one file or device must not be interleaved.
  if (options.printMode >= 0 && !PrintsDocuments(options.printTo)) jobs = 1;
  std::fputs(OutputHeader(options).c_str(), stdout);
  const bool progress = files.size() > kProgressFrom && isatty(STDERR_FILENO);
  return ReportFiles(options, files, jobs, stdout, stderr, progress) ? 0 : 1;
}

}  // namespace report
