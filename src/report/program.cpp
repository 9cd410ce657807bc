// The one place where the report reaches into the interactive layer's state (the
// defaults file, the client name, the message line and the program reset): these includes are to move to the layers that will own that state.
#include "report/program.h"

#include <csignal>
#include <cstring>
#include <stdexcept>

#include "compute/framework.h"
#include "files/clientfile.h"
#include "menu/settings.h"
#include "model/descriptions.h"
#include "model/detailtable.h"
#include "model/entrylist.h"
#include "model/messages.h"
#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/video.h"
#include "print/print.h"
#include "print/printhost.h"
#include "startup/state.h"

namespace report {

const int kScheduleTotalsLine = kTotalsLine;

namespace {

constexpr int kMessageRow = 1;
// A return that waits for more keys than this is stuck in a prompt: it is given up.
constexpr long kMostKeysPerReturn = 10000;

struct StuckInPrompt : std::runtime_error {
  StuckInPrompt() : std::runtime_error("the program kept waiting for keys") {}
};

// Shows nothing; every wait for a key is answered with Enter, and the message line as it
// stands then is kept (a message waits for a key once it is shown).
class QuietBackend : public Backend {
 public:
  void Present(const uint8_t*, int, int) override {}
  bool KeyAvailable() override { return true; }
  uint16_t ReadKey() override {
    if (++keys_ > kMostKeysPerReturn) throw StuckInPrompt();
    std::string line = MessageLine();
    if (!line.empty() && (messages_.empty() || messages_.back() != line)) messages_.push_back(line);
    return KeyWord(13, Scan::Enter);
  }
  uint8_t KeyboardFlags() override { return 0; }
  void Bell() override {}
  void Suspend() override {}
  void Resume() override {}

  std::vector<std::string> Take() {
    keys_ = 0;
    std::vector<std::string> out;
    out.swap(messages_);
    return out;
  }

 private:
  // The two message rows, trailing blanks cut.
  static std::string MessageLine() {
    const uint8_t* memory = DisplayMemory();
    std::string line;
    for (int cell = kMessageRow * kScreenColumns; cell < (kMessageRow + 2) * kScreenColumns; ++cell)
      line.push_back(static_cast<char>(memory[cell * 2]));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\0')) line.pop_back();
    return line;
  }

  long keys_ = 0;
  std::vector<std::string> messages_;
};

QuietBackend& Quiet() {
  static QuietBackend backend;
  return backend;
}

void CopyName(char* out, size_t room, const std::string& name) {
  const size_t length = name.size() < room - 1 ? name.size() : room - 1;
  std::memcpy(out, name.data(), length);
  out[length] = '\0';
}

std::string JoinMessages(const std::vector<std::string>& messages, const char* fallback) {
  std::string text;
  for (const std::string& message : messages) text += (text.empty() ? "" : "; ") + message;
  return text.empty() ? fallback : text;
}

}  // namespace

bool StartProgram(std::string& error, std::string* warning) {
  ResetProgramState();
  InitFarHeapFromEnvironment();
  signal(SIGXFSZ, SIG_IGN);
  SetBackend(&Quiet());
  RestoreDefaults();
  DosCurrentPath(StartDirectory, sizeof StartDirectory);
  const bool defaultsRefused = LoadDefaultsFile() != 0;
  const std::vector<std::string> refusal = Quiet().Take();
  if (defaultsRefused && warning != nullptr)
    *warning = std::string(kDefaultsFileName) + ": " + JoinMessages(refusal, "refused") + " (the program's defaults are used)";
  const bool loaded = LoadDescriptions() == 0;
  const std::vector<std::string> shown = Quiet().Take();
  if (!loaded) {
    error = JoinMessages(shown, "cannot load the form descriptions");
    error += " (" + std::string(kDescriptionFileName) + ": looked for in the current directory and the data directory)";
    return false;
  }
  BuildFormIndex();
  // The transfer buffer of Retrieve and Save is always found, as in the program.
  SetFarHeapReserve(ClientTransferBufferBytes());
  MarkReturnSaved();
  return true;
}

std::vector<std::string> TakeShownMessages() { return Quiet().Take(); }

namespace {

// An absolute host path as a DOS path on drive C; empty when the program's paths cannot
// name it.
std::string DosPathOf(const std::string& hostPath) {
  if (hostPath.empty() || hostPath[0] != '/' || hostPath.find('\\') != std::string::npos) return {};
  return "C:" + hostPath;
}

// The outcome of ReadClientData or ReadClientBytes as a reason; the messages name the
// file by `hostPath` in place of its DOS path.
bool Loaded(int16_t result, std::string& error, const std::string& dosPath = {}, const std::string& hostPath = {}) {
  const std::vector<std::string> shown = Quiet().Take();
  if (result == 0) {
    MarkReturnSaved();
    return true;
  }
  if (result == 1) {
    error = MessageText(Message::NotTaxFile);
    while (!error.empty() && (error.back() == ' ' || error.back() == ':')) error.pop_back();
  } else {
    error = JoinMessages(shown, "the file could not be read");
    if (!dosPath.empty())
      for (size_t at = error.find(dosPath); at != std::string::npos; at = error.find(dosPath, at + hostPath.size()))
        error.replace(at, dosPath.size(), hostPath);
    // The message's blanks before its file name.
    for (size_t at = error.find("   "); at != std::string::npos; at = error.find("   ")) error.erase(at, 1);
  }
  EraseAllEntries();
  return false;
}

}  // namespace

bool LoadReturnFile(const std::string& hostPath, const std::string& name, std::string& error) {
  const std::string dosPath = DosPathOf(hostPath);
  if (dosPath.empty()) {
    error = "the program's file names cannot hold \"\\\"";
    return false;
  }
  CopyName(ClientName, sizeof ClientName, name);
  Quiet().Take();
  return Loaded(ReadClientData(dosPath.c_str()), error, dosPath, hostPath);
}

bool LoadReturnBytes(const uint8_t* bytes, size_t size, const std::string& name, std::string& error) {
  CopyName(ClientName, sizeof ClientName, name);
  Quiet().Take();
  return Loaded(ReadClientBytes(bytes, size, ClientName), error);
}

namespace {

// Keeps what a computation reports.
class NoticeList final : public ComputeProgress {
 public:
  void Report(const Notice& notice) override {
    const char* text = MessageText(notice.code);
    std::string line = text != nullptr ? text : "message " + std::to_string(notice.code);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!notice.extra.empty()) line += " " + notice.extra;
    notices.push_back(line);
  }
  std::vector<std::string> notices;
};

}  // namespace

bool ComputeReturn(std::string& problem) {
  CurrentPosition = {1, 1, 1, 1};
  CurrentNode = FormAnchor = EntryList.head;
  NoticeList reported;
  RunComputation(1, reported);
  CurrentPosition = {1, 1, 1, 1};
  FormAnchor = CurrentNode = FindFromAnchor();
  problem = JoinMessages(reported.notices, "");
  return reported.notices.empty();
}

void ComputeReturn() {
  std::string ignored;
  ComputeReturn(ignored);
}

bool SaveReturn(const std::string& hostPath, std::string& error) {
  // Drive C is the host's root: an absolute host path is a DOS path on it.
  // The work file's name is made in a buffer of the DOS find name's size.
  constexpr size_t kLongestPath = 240;
  const std::string dosPath = DosPathOf(hostPath);
  if (dosPath.empty() || dosPath.size() > kLongestPath) {
    error = "cannot save under this path (at most 240 characters, without \"\\\")";
    return false;
  }
  Quiet().Take();
  if (EntryList.head == nullptr) {
    error = "the return is empty: nothing is saved";
    return false;
  }
  const int result = WriteClientData(dosPath.c_str());
  const std::vector<std::string> shown = Quiet().Take();
  if (result != 0) {
    error = JoinMessages(shown, "the file could not be written");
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

namespace {

// Printing's messages and where the job went, kept instead of shown.
class ReportPrintHost final : public QuietPrintHost {
 public:
  void ShowNotice(const Notice& notice) override {
    const char* text = MessageText(notice.code);
    std::string line = text != nullptr ? text : "message " + std::to_string(notice.code);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!notice.extra.empty()) line += " " + notice.extra;
    notices.push_back(line);
  }
  std::vector<std::string> notices;
};

}  // namespace

bool PrintReturn(int mode, const std::string& destination, std::string& where, std::string& error) {
  PrintMode = static_cast<int16_t>(mode);
  PrintDestination = 1;
  PauseBetweenForms = 0;
  SetPrinterOutput(destination.empty() ? nullptr : destination.c_str());
  ReportPrintHost host;
  PrintHost& before = CurrentPrintHost();
  SetPrintHost(&host);
  PrintAborted = 0;
  CurrentPosition = {1, 1, 1, 1};
  CurrentNode = FormAnchor = EntryList.head;
  {
    PrintJob job(PrintJobName(ClientName, "Return"));
    if (job.ok()) PrintEntireReturn();
    job.Finish();
  }
  SetPrintHost(&before);
  const bool failed = PrintAborted != 0 || !host.notices.empty();
  where = PrinterLastResult();
  SetPrinterOutput(nullptr);
  if (failed) {
    error = JoinMessages(host.notices, "printing failed");
    return false;
  }
  return true;
}

std::string ClientNameOf() { return ClientName; }

void ClearReturn() {
  ResetEntryListState();
  ResetComputeState();
}

}  // namespace report
