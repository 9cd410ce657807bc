#include "menu/clientcommands.h"

#include <cstdio>
#include <cstring>

#include "entry/detail.h"
#include "entry/editarea.h"
#include "entry/store.h"
#include "files/clientfile.h"
#include "files/paths.h"
#include "files/session.h"
#include "menu/menu.h"
#include "menu/pathprompt.h"
#include "model/entrylist.h"
#include "model/messages.h"
#include "platform/dos.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/messages.h"
#include "console/state.h"

namespace {

constexpr int kSlotProgress = 37;  // "Menubar main color"
constexpr int kSlotTopLine = 27;   // "Top line data and file references"


void Report(int code, const char* extra) {
  MessageCode = static_cast<int16_t>(code);
  ReportMessage(extra);
}

// Row 1: a progress text in the menu colour, the rest of the row cleared.
void ShowProgress(const char* text, const char* fileName) {
  char line[81];
  std::snprintf(line, sizeof line, "%s%s", text, fileName);
  const uint8_t attr = ColorSlots[kSlotProgress];
  GotoXY(0, 1);
  PutLeft(line, attr, static_cast<int>(std::strlen(line)));
  ClearToEol(attr);
}

// The progress of a read or a save on row 1, with the Wait indicator for a save.
class ProgressLine : public ClientFileProgress {
 public:
  void Reading(const char* fileName) override { ShowProgress("reading client data from ", fileName); }
  void Saving(const char* fileName) override {
    ShowWait();
    ShowProgress("Saving client data to ", fileName);
    saving = true;
  }
  bool saving = false;
};

// Copies as much of the text as the room takes, always terminated.
void CopyText(char* out, size_t room, const char* text) {
  size_t length = std::strlen(text);
  if (length > room - 1) length = room - 1;
  std::memcpy(out, text, length);
  out[length] = '\0';
}

// A plain file or a directory of that name in the current directory.
bool FindName(const char* name, uint8_t attributes, DosFindData& found) {
  return DosFindFirst(name, attributes, found) == 0;
}

bool IsDirectoryName(const char* name) {
  DosFindData found;
  return FindName(name, kDosAttrDirectory, found) && (found.attribute & kDosAttrDirectory) != 0;
}

// The file-name prompt shared by Retrieve and Save

// The client name at the left of the top line.
void ShowClientName() {
  GotoXY(0, 0);
  PutLeft(CurrentSession.clientName, ColorSlots[kSlotTopLine], kClientNameChars);
}

bool HasDriveOrDirectory(const char* text) { return std::strpbrk(text, ":\\/") != nullptr; }

// "C:\DIR\" and the name.
void SetPathInCurrentDirectory(const char* name) {
  char directory[kDirectoryTextBytes];
  DosCurrentPath(directory, sizeof directory);
  JoinDosPath(CurrentSession.lastClientPath, sizeof CurrentSession.lastClientPath, directory, name);
}

// The client name and Save default from before a command, put back when the command
// must not change them.
struct NameBefore {
  char clientName[sizeof CurrentSession.clientName];
  char lastPath[sizeof CurrentSession.lastClientPath];
  NameBefore() {
    CopyText(clientName, sizeof clientName, CurrentSession.clientName);
    CopyText(lastPath, sizeof lastPath, CurrentSession.lastClientPath);
  }
  void PutBack() const {
    CopyText(CurrentSession.clientName, sizeof CurrentSession.clientName, clientName);
    CopyText(CurrentSession.lastClientPath, sizeof CurrentSession.lastClientPath, lastPath);
    ShowClientName();
  }
};

// Asks before a save writes over a file that is not a client tax file; true to go on.
bool MayWriteOver(const char* name) {
  DosFindData found;
  if (!FindName(name, 0, found) || IsClientTaxFile(name)) return true;
  char noHelp[96], yesHelp[96];
  std::snprintf(noHelp, sizeof noHelp, "Do not save - %s is not a client tax file", name);
  std::snprintf(yesHelp, sizeof yesHelp, "Save over %s - what it holds now is lost", name);
  return AskNoYes(noHelp, yesHelp);
}

void RetrieveStep(const NameBefore& before);
void SaveStep(const NameBefore& before);

enum class FileCommand { Retrieve, Save };

void RunFileCommand(const char* prompt, FileCommand command) {
  if (PromptForPath(prompt, CurrentSession.lastClientPath, kDosPathChars) == nullptr) return;
  const char* answer = reinterpret_cast<const char*>(EditArea.value.payload);
  char typed[sizeof CurrentSession.lastClientPath];
  CopyText(typed, sizeof typed, answer);
  const NameBefore before;
  CopyText(CurrentSession.lastClientPath, sizeof CurrentSession.lastClientPath, answer);
  const bool bareName = !HasDriveOrDirectory(answer);
  char remembered[kDirectoryTextBytes];
  RememberDirectory(remembered);

  bool left = false;
  const char* name = ResolvePath(false, false, &left);
  if (name == nullptr) {
    // Leaving the directory window ends the command quietly; a path that leads
    // nowhere is reported and does not become the default.
    if (!left) {
      before.PutBack();
      Report(Message::InvalidFile, typed);
    }
  } else if (!IsDosFileName(name)) {
    // A Save keeps its default; a Retrieve offers the answer again.
    if (command == FileCommand::Save) before.PutBack();
    Report(Message::InvalidFileName, answer);
  } else if (command == FileCommand::Save && IsDirectoryName(name)) {
    before.PutBack();
    Report(Message::InvalidFile, typed);
  } else if (command == FileCommand::Save && !MayWriteOver(name)) {
    before.PutBack();
  } else {
    CopyText(CurrentSession.clientName, sizeof CurrentSession.clientName, name);
    ShowClientName();
    if (bareName) SetPathInCurrentDirectory(CurrentSession.clientName);
    else CopyText(CurrentSession.lastClientPath, sizeof CurrentSession.lastClientPath, answer);
    if (command == FileCommand::Retrieve) RetrieveStep(before);
    else SaveStep(before);
  }
  RestoreDirectory(remembered);
}

// A name that does not exist is a new client and keeps its name; a file that exists
// but does not load leaves the name and the Save default as they were, so that the
// next Save does not go to that file.
void RetrieveStep(const NameBefore& before) {
  DosFindData found;
  const bool exists = FindName(CurrentSession.clientName, kDosAttrDirectory, found);
  const int16_t result = ReadClientData(CurrentSession.clientName);
  ClearWait();
  if (result == 1) {
    Report(Message::NotTaxFile, CurrentSession.clientName);
    EraseAllEntries();
  }
  if (result != 0 && exists) before.PutBack();
  MarkReturnSaved();
  MenuLeave = 1;
  RedrawRequest = 1;
  DetailCloseRequest = 1;
}

// A save that wrote nothing leaves the name and the Save default as they were.
void SaveStep(const NameBefore& before) {
  if (WriteClientData(CurrentSession.clientName) != 0) before.PutBack();
  MenuLeave = 1;
}


// What a read showed and left, shown as it always was: the notice, then the erase.
int16_t Shown(const ClientReadResult& result) {
  ReportNotice(result.notice);
  if (result.eraseAfter) EraseAllEntries();
  return result.status;
}

}  // namespace

void RetrieveClientFile() { RunFileCommand("Enter name of file to retrieve.", FileCommand::Retrieve); }

void SaveClientFile() { RunFileCommand("Enter name of file to save. ", FileCommand::Save); }

void SetClientName() {
  if (PromptForPath("Enter client name. ", CurrentSession.clientName, kClientNameChars) == nullptr) return;
  const char* answer = reinterpret_cast<const char*>(EditArea.value.payload);
  if (!IsDosFileName(answer)) {
    Report(Message::InvalidFileName, answer);
    return;
  }
  CopyText(CurrentSession.clientName, sizeof CurrentSession.clientName, answer);
  SetPathInCurrentDirectory(CurrentSession.clientName);
  ShowClientName();
}


int16_t ReadClientData(const char* fileName) {
  EraseAllEntries();
  ShowWait();
  ProgressLine progress;
  return Shown(ReadClientFile(fileName, &progress));
}

int16_t ReadClientBytes(const uint8_t* bytes, size_t size, const char* fileName) {
  EraseAllEntries();
  ShowWait();
  ProgressLine progress;
  return Shown(ReadClientFileBytes(bytes, size, fileName, &progress));
}

int WriteClientData(const char* fileName) {
  ProgressLine progress;
  const Notice notice = WriteClientFile(fileName, &progress);
  ReportNotice(notice);
  // The Wait indicator stays on for a message after a short write.
  if (progress.saving) ClearWait();
  return notice ? 1 : 0;
}
