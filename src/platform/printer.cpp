#include "platform/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>

namespace {

int g_fd = -1;
bool g_openFailed = false;
std::string g_overridePath;
bool g_override = false;
std::deque<uint8_t> g_queue;
uint8_t g_fault = 0;
long g_sends = 0;
long g_statusReads = 0;

constexpr uint8_t kRefused = PrinterStatus::TimeOut | PrinterStatus::IoError | PrinterStatus::PaperOut;
constexpr uint8_t kUnreachable = PrinterStatus::IoError | PrinterStatus::Selected;

std::string OutputPath() {
  if (g_override) return g_overridePath;
  const char* env = std::getenv("PARVEL_PRINTER");
  if (env != nullptr && env[0] != '\0') return env;
  return kDefaultPrinterFile;
}

// The output, opened at first use. A printer that cannot be reached reports an I/O error.
bool OpenOutput() {
  if (g_fd >= 0) return true;
  if (g_openFailed) return false;
  g_fd = open(OutputPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (g_fd < 0) g_openFailed = true;
  return g_fd >= 0;
}

void CloseOutput() {
  if (g_fd >= 0) close(g_fd);
  g_fd = -1;
  g_openFailed = false;
}

// A scripted answer, or none when the printer behaves.
std::optional<uint8_t> ScriptedStatus() {
  if (!g_queue.empty()) {
    uint8_t status = g_queue.front();
    g_queue.pop_front();
    return status;
  }
  if (g_fault != 0) return g_fault;
  return std::nullopt;
}

bool WriteByte(uint8_t byte) {
  for (;;) {
    ssize_t n = write(g_fd, &byte, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

}  // namespace

uint8_t BiosPrinterSend(uint8_t byte) {
  ++g_sends;
  std::optional<uint8_t> scripted = ScriptedStatus();
  if (scripted && (*scripted & kRefused) != 0) return *scripted;
  if (!OpenOutput() || !WriteByte(byte)) return kUnreachable;
  return scripted ? *scripted : PrinterStatus::Ready;
}

uint8_t BiosPrinterStatus() {
  ++g_statusReads;
  if (std::optional<uint8_t> scripted = ScriptedStatus()) return *scripted;
  if (!OpenOutput()) return kUnreachable;
  return PrinterStatus::Ready;
}

void SetPrinterOutput(const char* path) {
  CloseOutput();
  g_override = path != nullptr;
  g_overridePath = path ? path : "";
}

void QueuePrinterStatus(uint8_t status) { g_queue.push_back(status); }
void SetPrinterFault(uint8_t status) { g_fault = status; }
long PrinterSendCount() { return g_sends; }
long PrinterStatusCount() { return g_statusReads; }

void ResetPrinterState() {
  CloseOutput();
  g_override = false;
  g_overridePath.clear();
  g_queue.clear();
  g_fault = 0;
  g_sends = 0;
  g_statusReads = 0;
}
