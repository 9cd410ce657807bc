// The program's state as the report drives it, through the layers below the interactive
// one: each step returns what it has to say, and nothing is shown or waited for.
#include "report/program.h"

#include <csignal>
#include <cstring>
#include <stdexcept>

#include "compute/framework.h"
#include "files/clientfile.h"
#include "files/defaults.h"
#include "files/session.h"
#include "model/descriptions.h"
#include "model/detailtable.h"
#include "model/entrylist.h"
#include "model/messages.h"
#include "model/settings.h"
#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "print/print.h"
#include "print/printhost.h"

namespace report {

const int kScheduleTotalsLine = kTotalsLine;

namespace {

// A return that makes the program wait for more keys than this is given up (nothing
// below the interactive layer waits for one; this only guards the tool).
constexpr long kMostKeys = 10000;

struct WaitedForKeys : std::runtime_error {
  WaitedForKeys() : std::runtime_error("the program kept waiting for keys") {}
};

// Shows nothing; a wait for a key is answered with Enter.
class QuietBackend final : public Backend {
 public:
  void Present(const uint8_t*, int, int) override {}
  bool KeyAvailable() override { return true; }
  uint16_t ReadKey() override {
    if (++keys_ > kMostKeys) throw WaitedForKeys();
    return KeyWord(13, Scan::Enter);
  }
  uint8_t KeyboardFlags() override { return 0; }
  void Bell() override {}
  void Suspend() override {}
  void Resume() override {}

 private:
  long keys_ = 0;
};

QuietBackend g_backend;
// The client name of the return in memory: the job name of printing.
std::string g_clientName = "client";

// A notice as the message line would show it: the table text, then the extra text.
std::string NoticeText(const Notice& notice) {
  const char* text = MessageText(notice.code);
  std::string line = text != nullptr ? text : "message " + std::to_string(notice.code);
  while (!line.empty() && (line.back() == ' ' || line.back() == ':')) line.pop_back();
  if (!notice.extra.empty()) line += " " + notice.extra;
  return line;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "; ") + line;
  return text;
}

// An absolute host path as a DOS path on drive C; empty when the program's paths cannot
// name it.
std::string DosPathOf(const std::string& hostPath) {
  if (hostPath.empty() || hostPath[0] != '/' || hostPath.find('\\') != std::string::npos) return {};
  return "C:" + hostPath;
}

// The outcome of a read; the reason names the file by `hostPath` in place of its DOS path.
bool Loaded(const ClientReadResult& result, std::string& error, const std::string& dosPath = {},
            const std::string& hostPath = {}) {
  if (result.status == 0) return true;
  if (result.status == 1) {
    error = NoticeText(Notice{Message::NotTaxFile, ""});
  } else {
    error = NoticeText(result.notice);
    if (!dosPath.empty())
      for (size_t at = error.find(dosPath); at != std::string::npos; at = error.find(dosPath, at + hostPath.size()))
        error.replace(at, dosPath.size(), hostPath);
  }
  ResetEntryListState();
  return false;
}

// Keeps what a computation reports.
class ComputeNotices final : public ComputeProgress {
 public:
  void Report(const Notice& notice) override { lines.push_back(NoticeText(notice)); }
  std::vector<std::string> lines;
};

// Printing's messages, kept instead of shown.
class PrintNotices final : public QuietPrintHost {
 public:
  void ShowNotice(const Notice& notice) override { lines.push_back(NoticeText(notice)); }
  std::vector<std::string> lines;
};

}  // namespace

bool StartProgram(std::string& error, std::string* warning) {
  InitFarHeapFromEnvironment();
  signal(SIGXFSZ, SIG_IGN);
  SetBackend(&g_backend);
  ResetEntryListState();
  ResetDescriptionState();
  RestoreDefaultSettings();
  DosCurrentPath(CurrentSession.startDirectory, sizeof CurrentSession.startDirectory);
  const DefaultsRead defaults = ReadDefaults();
  // The preparer's texts it puts into the return are no part of any client's.
  ResetEntryListState();
  if (defaults.refused && warning != nullptr)
    *warning = std::string(kDefaultsFileName) + ": " + NoticeText(defaults.refused) + " (the program's defaults are used)";
  const Notice notice = ReadDescriptions();
  if (notice) {
    error = NoticeText(notice) + " (" + kDescriptionFileName +
            ": looked for in the current directory and the data directory)";
    return false;
  }
  BuildFormIndex();
  // The transfer buffer of Retrieve and Save is always found, as in the program.
  SetFarHeapReserve(ClientTransferBufferBytes());
  MarkReturnSaved();
  return true;
}

bool LoadReturnFile(const std::string& hostPath, const std::string& name, std::string& error) {
  const std::string dosPath = DosPathOf(hostPath);
  if (dosPath.empty()) {
    error = "the program's file names cannot hold \"\\\"";
    return false;
  }
  g_clientName = name;
  return Loaded(ReadClientFile(dosPath.c_str()), error, dosPath, hostPath);
}

bool LoadReturnBytes(const uint8_t* bytes, size_t size, const std::string& name, std::string& error) {
  g_clientName = name;
  return Loaded(ReadClientFileBytes(bytes, size, name.c_str()), error);
}

bool ComputeReturn(std::string& problem) {
  CurrentPosition = {1, 1, 1, 1};
  CurrentNode = FormAnchor = EntryList.head;
  ComputeNotices notices;
  RunComputation(1, notices);
  CurrentPosition = {1, 1, 1, 1};
  FormAnchor = CurrentNode = FindFromAnchor();
  problem = Joined(notices.lines);
  return notices.lines.empty();
}

void ComputeReturn() {
  std::string ignored;
  ComputeReturn(ignored);
}

bool SaveReturn(const std::string& hostPath, std::string& error) {
  // The work file's name is made in a buffer of the DOS find name's size.
  constexpr size_t kLongestPath = 240;
  const std::string dosPath = DosPathOf(hostPath);
  if (dosPath.empty() || dosPath.size() > kLongestPath) {
    error = "cannot save under this path (at most 240 characters, without \"\\\")";
    return false;
  }
  if (EntryList.head == nullptr) {
    error = "the return is empty: nothing is saved";
    return false;
  }
  const Notice notice = WriteClientFile(dosPath.c_str());
  if (notice) {
    error = NoticeText(notice);
    for (size_t at = error.find(dosPath); at != std::string::npos; at = error.find(dosPath, at + hostPath.size()))
      error.replace(at, dosPath.size(), hostPath);
    return false;
  }
  return true;
}

bool MayWriteClientFile(const std::string& hostPath, std::string& error) {
  const std::string dosPath = DosPathOf(hostPath);
  DosFindData found;
  if (dosPath.empty() || DosFindFirst(dosPath.c_str(), kDosAttrDirectory, found) != 0) return true;
  if ((found.attribute & kDosAttrDirectory) == 0 && IsClientTaxFile(dosPath.c_str())) return true;
  error = "is not a client tax file: not written over";
  return false;
}

bool PrintsDocuments(const std::string& destination) {
  const PrinterDestination parsed =
      destination.empty() ? CurrentPrinterDestination() : ParsePrinterSetting(destination.c_str());
  return parsed.kind != PrinterKind::kAppend;
}

bool PrintReturn(int mode, const std::string& destination, std::string& where, std::string& error) {
  PrintMode = static_cast<int16_t>(mode);
  PrintDestination = 1;
  PauseBetweenForms = 0;
  SetPrinterOutput(destination.empty() ? nullptr : destination.c_str());
  PrintNotices host;
  PrintHost& before = CurrentPrintHost();
  SetPrintHost(&host);
  PrintAborted = 0;
  CurrentPosition = {1, 1, 1, 1};
  CurrentNode = FormAnchor = EntryList.head;
  {
    PrintJob job(PrintJobName(g_clientName.c_str(), "Return"));
    if (job.ok()) PrintEntireReturn();
    job.Finish();
  }
  SetPrintHost(&before);
  where = PrinterLastResult();
  SetPrinterOutput(nullptr);
  if (PrintAborted != 0 || !host.lines.empty()) {
    error = host.lines.empty() ? "printing failed" : Joined(host.lines);
    return false;
  }
  return true;
}

void ClearReturn() {
  ResetEntryListState();
  ResetComputeState();
}

}  // namespace report
