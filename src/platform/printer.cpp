#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pdfwriter.h"
#include "platform/virtualprinter.h"

extern char** environ;

namespace {

constexpr uint8_t kRefused = PrinterStatus::TimeOut | PrinterStatus::IoError | PrinterStatus::PaperOut;
constexpr uint8_t kUnreachable = PrinterStatus::IoError | PrinterStatus::Selected;
constexpr size_t kWriteChunk = 8192;
constexpr int kSpoolerSeconds = 60;  // longest wait for the spooler to take a job

uint8_t StatusOf(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return PrinterStatus::PaperOut;
    case ETIMEDOUT:
    case EAGAIN:
    case EBUSY: return PrinterStatus::TimeOut;
    default: return kUnreachable;
  }
}

bool EndsWith(const std::string& text, const char* tail) {
  const size_t n = std::strlen(tail);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    char a = text[text.size() - n + i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != tail[i]) return false;
  }
  return true;
}

std::string SafeName(const std::string& name) {
  std::string out;
  for (char c : name) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    out.push_back(keep ? c : '_');
  }
  return out.empty() ? "print" : out;
}

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) return ".";
  return buffer;
}

std::string Directory(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool WriteAll(int fd, const char* data, size_t length, int& error) {
  while (length > 0) {
    ssize_t n = write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      return false;
    }
    data += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

mode_t FileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// A temporary file beside `final`, named so that it is plainly not the document.
int CreateTemporary(const std::string& final, std::string& temporary, int& error) {
  temporary = Directory(final) + "/." + BaseName(final) + ".XXXXXX";
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  temporary = name.data();
  // The document is made readable as a created file would be; failing that, it stays private.
  const int modeSet = fchmod(fd, FileMode());
  (void)modeSet;
  return fd;
}

// An unnamed file for a document on its way to the spooler, and for its answers.
int AnonymousFile(int& error) {
  char name[] = "/tmp/parvel-print-XXXXXX";
  int fd = mkostemp(name, O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  unlink(name);
  return fd;
}

std::string ReadBack(int fd) {
  std::string text;
  if (lseek(fd, 0, SEEK_SET) != 0) return text;
  char buffer[512];
  ssize_t n;
  while (text.size() < 2048 && (n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  size_t newline = text.find('\n');
  if (newline != std::string::npos) text.resize(newline);
  return text;
}

class Job {
 public:
  virtual ~Job() = default;
  // False when the destination cannot take the job.
  virtual bool Open(const std::string& name, PrinterFailure& failure) = 0;
  // One byte; false with the failure when it could not be written.
  virtual bool Put(uint8_t byte, PrinterFailure& failure) = 0;
  virtual bool Flush(PrinterFailure&) { return true; }
  // Completes the job; `result` says where it went ("" for nowhere).
  virtual bool Close(PrinterFailure& failure, std::string& result) = 0;
  // Ends a job without completing it.
  virtual void Abandon() = 0;
  virtual void Art(const PageArt*) {}
  long writes = 0;
};

// Raw bytes appended to a file or device.
class AppendJob : public Job {
 public:
  explicit AppendJob(std::string path) : path_(std::move(path)) {}
  ~AppendJob() override { Abandon(); }
  bool Open(const std::string&, PrinterFailure& failure) override {
    fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0) return Fail(errno, failure);
    return true;
  }
  bool Put(uint8_t byte, PrinterFailure& failure) override {
    pending_.push_back(static_cast<char>(byte));
    wrote_ = true;
    if (byte == '\n' || byte == '\f' || pending_.size() >= kWriteChunk) return Flush(failure);
    return true;
  }
  bool Flush(PrinterFailure& failure) override {
    if (pending_.empty() || fd_ < 0) return true;
    ++writes;
    int error = 0;
    bool ok = WriteAll(fd_, pending_.data(), pending_.size(), error);
    pending_.clear();
    return ok || Fail(error, failure);
  }
  bool Close(PrinterFailure& failure, std::string& result) override {
    bool ok = Flush(failure);
    if (fd_ >= 0 && close(fd_) != 0 && ok) ok = Fail(errno, failure);
    fd_ = -1;
    result = ok && wrote_ ? path_ : "";
    return ok;
  }
  void Abandon() override {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    pending_.clear();
  }

 private:
  bool Fail(int error, PrinterFailure& failure) {
    failure = {StatusOf(error), path_, std::strerror(error)};
    return false;
  }
  std::string path_;
  int fd_ = -1;
  std::string pending_;
  bool wrote_ = false;
};

// The bytes interpreted by the virtual printer and written as a PDF document,
// into a file or to the spooler.
class PageJob : public Job {
 public:
  bool Put(uint8_t byte, PrinterFailure&) override {
    printer_.Feed(&byte, 1);
    return true;
  }
  void Art(const PageArt* art) override { printer_.SetPageArt(art); }

 protected:
  VirtualPrinter printer_;
};

class PdfJob : public PageJob {
 public:
  explicit PdfJob(std::string pattern) : pattern_(std::move(pattern)) {}
  ~PdfJob() override { Abandon(); }
  bool Open(const std::string& name, PrinterFailure& failure) override {
    title_ = SafeName(name);
    final_ = FinalPath(name);
    int error = 0;
    fd_ = CreateTemporary(final_, temporary_, error);
    if (fd_ < 0) {
      failure = {StatusOf(error), final_, std::strerror(error)};
      return false;
    }
    return true;
  }
  bool Close(PrinterFailure& failure, std::string& result) override {
    printer_.Finish();
    result.clear();
    if (printer_.Pages().empty()) {
      Abandon();
      return true;
    }
    PdfResult written = WritePdf(printer_.Pages(), fd_, title_);
    ++writes;
    int error = written.error;
    if (error == 0 && fsync(fd_) != 0 && errno != EINVAL) error = errno;
    if (close(fd_) != 0 && error == 0) error = errno;
    fd_ = -1;
    if (error == 0 && rename(temporary_.c_str(), final_.c_str()) != 0) error = errno;
    if (error != 0) {
      unlink(temporary_.c_str());
      temporary_.clear();
      failure = {StatusOf(error), final_, written.error != 0 ? written.reason : std::strerror(error)};
      return false;
    }
    temporary_.clear();
    result = final_;
    return true;
  }
  void Abandon() override {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
  }

 private:
  std::string FinalPath(const std::string& name) {
    std::string pattern = pattern_;
    if (pattern.empty()) pattern = CurrentDirectory() + "/";
    if (pattern.back() == '/') pattern += SafeName(name) + ".pdf";
    size_t mark = pattern.find("%n");
    if (mark == std::string::npos) return pattern;
    for (int n = 1;; ++n) {
      std::string path = pattern;
      for (size_t at = path.find("%n"); at != std::string::npos; at = path.find("%n", at))
        path.replace(at, 2, std::to_string(n));
      if (!Exists(path) || n >= 99999) return path;
    }
  }

  std::string pattern_;
  std::string title_;
  std::string final_;
  std::string temporary_;
  int fd_ = -1;
};

class SpoolerJob : public PageJob {
 public:
  explicit SpoolerJob(std::string queue) : queue_(std::move(queue)) {}
  bool Open(const std::string& name, PrinterFailure&) override {
    title_ = SafeName(name);
    return true;
  }
  bool Close(PrinterFailure& failure, std::string& result) override {
    printer_.Finish();
    result.clear();
    if (printer_.Pages().empty()) return true;
    int error = 0;
    const int document = AnonymousFile(error);
    if (document < 0) return Fail(failure, std::strerror(error), StatusOf(error));
    PdfResult written = WritePdf(printer_.Pages(), document, title_);
    ++writes;
    if (written.error != 0 || lseek(document, 0, SEEK_SET) != 0) {
      close(document);
      return Fail(failure, written.error ? written.reason : std::strerror(errno), StatusOf(written.error));
    }
    const int answers = AnonymousFile(error);
    if (answers < 0) {
      close(document);
      return Fail(failure, std::strerror(error), StatusOf(error));
    }
    bool ok = Spool(document, answers, failure, result);
    close(document);
    close(answers);
    return ok;
  }
  void Abandon() override {}

 private:
  std::string Command() const { return queue_.empty() ? "lp" : "lp -d " + queue_; }
  bool Fail(PrinterFailure& failure, const std::string& reason, uint8_t status = kUnreachable) {
    failure = {status, Command(), reason};
    return false;
  }

  bool Spool(int document, int answers, PrinterFailure& failure, std::string& result) {
    std::vector<std::string> args = {"lp"};
    if (!queue_.empty()) args.insert(args.end(), {"-d", queue_});
    args.insert(args.end(), {"-t", title_});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, document, 0);
    posix_spawn_file_actions_adddup2(&actions, answers, 1);
    posix_spawn_file_actions_adddup2(&actions, answers, 2);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, "lp", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return Fail(failure, std::strerror(spawned));

    int status = 0;
    const time_t deadline = time(nullptr) + kSpoolerSeconds;
    for (;;) {
      pid_t done = waitpid(pid, &status, WNOHANG);
      if (done == pid) break;
      if (done < 0 && errno != EINTR) return Fail(failure, std::strerror(errno));
      if (time(nullptr) > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return Fail(failure, "no answer from the spooler", PrinterStatus::TimeOut);
      }
      struct timespec pause = {0, 10 * 1000 * 1000};
      nanosleep(&pause, nullptr);
    }
    const std::string said = ReadBack(answers);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      result = said.empty() ? Command() : Command() + ": " + said;
      return true;
    }
    std::string reason = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                           : "ended by signal " + std::to_string(WTERMSIG(status));
    if (!said.empty()) reason += " (" + said + ")";
    return Fail(failure, reason);
  }

  std::string queue_;
  std::string title_;
};

// The port's state for the run.
struct Port {
  bool override = false;
  std::string overrideSetting;
  std::unique_ptr<Job> job;
  bool failed = false;  // the open job cannot take bytes
  PrinterFailure failure;
  std::string lastResult;
  std::deque<uint8_t> queue;
  uint8_t fault = 0;
  long sends = 0;
  long statusReads = 0;
  long writes = 0;
};

Port& ThePort() {
  static Port port;
  return port;
}

std::unique_ptr<Job> MakeJob(const PrinterDestination& d) {
  switch (d.kind) {
    case PrinterKind::kAppend: return std::make_unique<AppendJob>(d.path);
    case PrinterKind::kSpooler: return std::make_unique<SpoolerJob>(d.queue);
    case PrinterKind::kPdf: break;
  }
  return std::make_unique<PdfJob>(d.path);
}

// A scripted answer, or none when the printer behaves.
std::optional<uint8_t> ScriptedStatus() {
  Port& port = ThePort();
  if (!port.queue.empty()) {
    uint8_t status = port.queue.front();
    port.queue.pop_front();
    return status;
  }
  if (port.fault != 0) return port.fault;
  return std::nullopt;
}

void DropJob() {
  Port& port = ThePort();
  if (port.job) {
    port.writes += port.job->writes;
    port.job->Abandon();
  }
  port.job.reset();
  port.failed = false;
}

}  // namespace

PrinterDestination ParsePrinterSetting(const char* setting) {
  PrinterDestination d;
  const std::string text = setting ? setting : "";
  if (text.empty()) return d;
  if (text == "lp") {
    d.kind = PrinterKind::kSpooler;
  } else if (text.rfind("lp:", 0) == 0) {
    d.kind = PrinterKind::kSpooler;
    d.queue = text.substr(3);
  } else if (text.rfind("pdf:", 0) == 0) {
    d.path = text.substr(4);
  } else if (EndsWith(text, ".pdf")) {
    d.path = text;
  } else {
    d.kind = PrinterKind::kAppend;
    d.path = text;
  }
  return d;
}

PrinterDestination CurrentPrinterDestination() {
  const Port& port = ThePort();
  if (port.override) return ParsePrinterSetting(port.overrideSetting.c_str());
  return ParsePrinterSetting(std::getenv("PARVEL_PRINTER"));
}

std::string DescribePrinterDestination() {
  const PrinterDestination d = CurrentPrinterDestination();
  switch (d.kind) {
    case PrinterKind::kAppend: return "File " + d.path;
    case PrinterKind::kSpooler: return d.queue.empty() ? "Spooler lp" : "Spooler lp -d " + d.queue;
    case PrinterKind::kPdf: break;
  }
  if (d.path.empty()) return "PDF per print in the current directory";
  if (d.path.back() == '/') return "PDF per print in " + d.path;
  return "PDF " + d.path;
}

bool PrinterBeginJob(const std::string& name) {
  Port& port = ThePort();
  PrinterEndJob();  // a job begun by a byte outside any command ends here
  port.lastResult.clear();
  port.job = MakeJob(CurrentPrinterDestination());
  if (!port.job->Open(name, port.failure)) {
    port.failed = true;
    return false;
  }
  return true;
}

bool PrinterEndJob() {
  Port& port = ThePort();
  if (!port.job) return true;
  bool ok = !port.failed;
  if (ok) ok = port.job->Close(port.failure, port.lastResult);
  if (!ok) port.lastResult.clear();
  DropJob();
  return ok;
}

bool PrinterJobOpen() { return ThePort().job != nullptr; }
bool PrinterJobFailed() { return ThePort().job != nullptr && ThePort().failed; }
const PrinterFailure& PrinterLastFailure() { return ThePort().failure; }
const std::string& PrinterLastResult() { return ThePort().lastResult; }

void PrinterPageArt(const PageArt* art) {
  Port& port = ThePort();
  if (port.job && !port.failed) port.job->Art(art);
}

void PrinterFlush() {
  Port& port = ThePort();
  if (port.job && !port.failed && !port.job->Flush(port.failure)) port.failed = true;
}

uint8_t BiosPrinterSend(uint8_t byte) {
  Port& port = ThePort();
  ++port.sends;
  std::optional<uint8_t> scripted = ScriptedStatus();
  if (scripted && (*scripted & kRefused) != 0) return *scripted;
  if (!port.job) PrinterBeginJob("print");
  if (port.failed) return port.failure.status;
  if (!port.job->Put(byte, port.failure)) {
    port.failed = true;
    return port.failure.status;
  }
  return scripted ? *scripted : PrinterStatus::Ready;
}

uint8_t BiosPrinterStatus() {
  Port& port = ThePort();
  ++port.statusReads;
  if (std::optional<uint8_t> scripted = ScriptedStatus()) return *scripted;
  if (port.failed) return port.failure.status;
  return PrinterStatus::Ready;
}

void SetPrinterOutput(const char* setting) {
  Port& port = ThePort();
  PrinterEndJob();
  port.override = setting != nullptr;
  port.overrideSetting = setting ? setting : "";
}

void QueuePrinterStatus(uint8_t status) { ThePort().queue.push_back(status); }
void SetPrinterFault(uint8_t status) { ThePort().fault = status; }
long PrinterSendCount() { return ThePort().sends; }
long PrinterStatusCount() { return ThePort().statusReads; }
long PrinterWriteCount() {
  const Port& port = ThePort();
  return port.writes + (port.job ? port.job->writes : 0);
}

void ResetPrinterState() {
  Port& port = ThePort();
  PrinterEndJob();
  port.override = false;
  port.overrideSetting.clear();
  port.queue.clear();
  port.fault = 0;
  port.sends = 0;
  port.statusReads = 0;
  port.writes = 0;
  port.failure = {};
  port.lastResult.clear();
}
