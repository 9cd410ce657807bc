#include "files/clientfile.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "entry/detail.h"
#include "model/detailtable.h"
#include "entry/editarea.h"
#include "files/paths.h"
#include "menu/menu.h"
#include "model/settings.h"
#include "model/entrylist.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "startup/keyboard.h"
#include "startup/messages.h"
#include "startup/state.h"

namespace {

constexpr int kBlockUnit = 512;
constexpr int kMostBlocks = 64;  // a block must fit one 16-bit transfer
constexpr int kDetailHeaderBytes = 8;
constexpr int kKindOffset = 7;
constexpr int kLengthOffset = 6;
constexpr int kCellExtraBytes = 9;    // key, length, kind, terminator
constexpr int kColumnExtraBytes = 3;  // length, kind, terminator
constexpr int kSlotProgress = 37;     // "Menubar main color"
constexpr int kSlotTopLine = 27;      // "Top line data and file references"

constexpr int kMessageReadError = 0;
constexpr int kMessageNotTaxFile = 38;
constexpr int kMessageMissingFile = 39;
constexpr int kMessageNoMemory = 51;
constexpr int kMessageBadName = 96;
constexpr int kMessageWriteError = 240;
// A client file holds social security numbers: a new one is its owner's alone.
constexpr unsigned kNewClientFileMode = 0600;

// The transfer buffer of the command in progress.
uint8_t* g_buffer = nullptr;

void Report(int code, const char* extra) {
  MessageCode = static_cast<int16_t>(code);
  ReportMessage(extra);
}

uint32_t BlockBytes() {
  int blocks = ClientBufferBlocks;
  if (blocks < 1) blocks = 1;
  if (blocks > kMostBlocks) blocks = kMostBlocks;
  return static_cast<uint32_t>(blocks) * kBlockUnit;
}

bool AllocateBuffer() {
  g_buffer = static_cast<uint8_t*>(FarAllocFromReserve(BlockBytes() + kTransferSpareBytes));
  return g_buffer != nullptr;
}

void FreeBuffer() {
  FarFree(g_buffer);
  g_buffer = nullptr;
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

// Copies as much of the text as the room takes, always terminated.
void CopyText(char* out, size_t room, const char* text) {
  size_t length = std::strlen(text);
  if (length > room - 1) length = room - 1;
  std::memcpy(out, text, length);
  out[length] = '\0';
}

bool IsValidLength(int length) { return length >= 1 && length <= kMaxValueLength; }

// ---------------------------------------------------------------------------
// Reading

enum class Cut { Done, NotTaxFile, NoMemory, ReadFault };

// The column count of the schedule whose lines are stored under the record's form and
// item (the most of them should several share it); the most any schedule has when none does.
int ColumnsOfSchedule(const uint8_t* record) {
  const int form = record[0];
  const int item = static_cast<int16_t>(record[2] | record[3] << 8);
  int most = 0;
  for (int n = 1; n <= kDetailScheduleCount; ++n) {
    const DetailSchedule& schedule = DetailScheduleTable[n];
    if (schedule.form == form && schedule.storageItem == item && schedule.columnCount > most)
      most = schedule.columnCount;
  }
  return most > 0 ? most : kMaxDetailColumns;
}

// Cuts records out of the buffer. Carries the column records still owed to the last
// detail line from one call to the next. Without `keep` it only checks them, each key
// as the loader's check of the entry list would.
struct RecordCutter {
  bool keep = true;
  EntryNode* line = nullptr;
  int owed = 0;
  int column = 0;
  const char* memoryNote = "";

  // One record from the `left` bytes at p; `used` gets its size.
  Cut CutOne(const uint8_t* p, uint32_t left, uint32_t& used) {
    if (owed > 0) {
      const int length = static_cast<int8_t>(p[0]);
      if (length == 0) {
        used = 1;
      } else {
        if (!IsValidLength(length)) return Cut::NotTaxFile;
        used = static_cast<uint32_t>(length) + kColumnExtraBytes;
        if (left < used) return Cut::NotTaxFile;  // the file ends inside the record
        if (!keep) return Column();
        CellValue* block = NewColumnBlock(length);
        if (block == nullptr) {
          memoryNote = "small buff node";
          return Cut::NoMemory;
        }
        std::memcpy(static_cast<void*>(block), p, used);
        SetDetailColumn(line, column, block);
      }
      return Column();
    }
    if (left < kDetailHeaderBytes) return Cut::NotTaxFile;
    if (!keep) {
      EntryNode probe;
      std::memcpy(EntryRecordBytes(&probe), p, kDetailHeaderBytes);
      if (!IsValidEntry(&probe)) return Cut::NotTaxFile;
    }
    if (p[kKindOffset] == kDetailLineKind) {
      const int count = p[kLengthOffset];
      if (count > ColumnsOfSchedule(p)) return Cut::NotTaxFile;
      if (keep) {
        EntryNode* node = NewDetailLineNode(count);
        if (node == nullptr) {
          memoryNote = "small buff stub";
          return Cut::NoMemory;
        }
        std::memcpy(EntryRecordBytes(node), p, kDetailHeaderBytes);
        AppendEntryNode(node);
        line = count > 0 ? node : nullptr;
      }
      used = kDetailHeaderBytes;
      owed = count;
      column = 0;
      return Cut::Done;
    }
    const int length = static_cast<int8_t>(p[kLengthOffset]);
    if (!IsValidLength(length)) return Cut::NotTaxFile;
    used = static_cast<uint32_t>(length) + kCellExtraBytes;
    if (left < used) return Cut::NotTaxFile;
    if (!keep) return Cut::Done;
    EntryNode* node = NewCellNode(length);
    if (node == nullptr) {
      memoryNote = "small buff";
      return Cut::NoMemory;
    }
    std::memcpy(EntryRecordBytes(node), p, used);
    AppendEntryNode(node);
    return Cut::Done;
  }

  // One column of the current detail line is done.
  Cut Column() {
    ++column;
    if (--owed == 0) line = nullptr;
    return Cut::Done;
  }
};

// Hands the records of the open file to the cutter, reading it block by block into
// buffer (block bytes and kTransferSpareBytes more). Done when the file ends after a
// whole record; ReadFault when a read fails.
Cut CutFile(int handle, uint8_t* buffer, uint32_t block, RecordCutter& cutter) {
  uint32_t have = 0, at = 0;
  bool atEnd = false;
  for (;;) {
    if (!atEnd && have - at < static_cast<uint32_t>(kLongestFileRecord)) {
      have -= at;
      std::memmove(buffer, buffer + at, have);
      at = 0;
      uint16_t got = 0;
      if (DosRead(handle, buffer + have, static_cast<uint16_t>(block), got) != 0) return Cut::ReadFault;
      have += got;
      if (got < block) atEnd = true;
    }
    if (at == have) break;
    uint32_t used = 0;
    const Cut outcome = cutter.CutOne(buffer + at, have - at, used);
    if (outcome != Cut::Done) return outcome;
    at += used;
  }
  // Columns still owed at the end: the file ends inside a detail line.
  return cutter.owed > 0 ? Cut::NotTaxFile : Cut::Done;
}

// ---------------------------------------------------------------------------
// Writing

// The name the new file is written under: the file's name with the extension "$$$"
// (or "$$_" when that is the file's own), in the same directory.
void WorkFileName(const char* fileName, char* out, size_t size) {
  std::snprintf(out, size, "%s", fileName);
  size_t base = 0;
  for (size_t i = 0; out[i] != '\0'; ++i)
    if (out[i] == '\\' || out[i] == '/' || out[i] == ':') base = i + 1;
  char* dot = std::strchr(out + base, '.');
  const bool ownExtension = dot != nullptr && std::strcmp(dot, ".$$$") == 0;
  if (dot != nullptr) *dot = '\0';
  const size_t length = std::strlen(out);
  std::snprintf(out + length, size - length, "%s", ownExtension ? ".$$_" : ".$$$");
}

struct BlockWriter {
  int handle;
  uint32_t block;
  uint32_t fill = 0;
  bool failed = false;

  bool WriteOut(uint32_t count) {
    uint16_t written = 0;
    if (DosWrite(handle, g_buffer, static_cast<uint16_t>(count), written) != 0 || written != count) {
      failed = true;
      return false;
    }
    return true;
  }
  // Appends bytes (at most the spare room) and writes a block once one is full.
  void Put(const void* bytes, uint32_t count) {
    if (failed) return;
    std::memcpy(g_buffer + fill, bytes, count);
    fill += count;
    if (fill < block) return;
    if (!WriteOut(block)) return;
    fill -= block;
    std::memmove(g_buffer, g_buffer + block, fill);
  }
  void Finish() {
    if (!failed && fill > 0) WriteOut(fill);
  }
};

// The file image of one entry, handed to a sink's Put.
template <typename Sink>
void PutEntry(Sink& writer, const EntryNode& node) {
  const uint8_t* record = EntryRecordBytes(&node);
  if (IsDetailLine(node)) {
    writer.Put(record, kDetailHeaderBytes);
    static const uint8_t kEmptyColumn = 0;
    for (int column = 0; column < DetailColumnCount(node); ++column) {
      const CellValue* value = DetailColumn(node, column);
      // A column without a value of 1 to 110 bytes would not read back as one.
      if (value != nullptr && IsValidLength(value->length))
        writer.Put(value, static_cast<uint32_t>(value->length) + kColumnExtraBytes);
      else
        writer.Put(&kEmptyColumn, 1);
    }
    return;
  }
  // A cell emptied in place holds no value; its record would make the file unreadable.
  if (!IsValidLength(node.value.length)) return;
  writer.Put(record, static_cast<uint32_t>(node.value.length) + kCellExtraBytes);
}

// What a save would write, condensed: FNV-1a over the image and its length.
struct ImageFingerprint {
  uint64_t hash = 1469598103934665603ull;
  uint64_t bytes = 0;
  void Put(const void* data, uint32_t count) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (uint32_t i = 0; i < count; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    bytes += count;
  }
  bool operator==(const ImageFingerprint&) const = default;
};

ImageFingerprint FingerprintOfReturn() {
  ImageFingerprint print;
  for (const EntryNode* node = EntryList.head; node != nullptr; node = node->next) PutEntry(print, *node);
  return print;
}

// The return as it was last saved or retrieved.
ImageFingerprint g_savedImage;

enum class WriteFailure { None, NoBuffer, NotCreated, ShortWrite };

// Writes the return to a work file beside fileName, which takes the file's place only
// when it is complete. With `progress` the Wait indicator and the progress text show
// (the Wait indicator stays on after a short write, for its message). dosError gets
// the DOS error of a failure.
WriteFailure WriteImage(const char* fileName, bool progress, int& dosError) {
  dosError = 0;
  if (!AllocateBuffer()) {
    dosError = 8;  // insufficient memory
    return WriteFailure::NoBuffer;
  }
  char workName[kDosFindNameBytes];
  WorkFileName(fileName, workName, sizeof workName);
  int handle = -1;
  dosError = DosCreateReplacement(fileName, workName, kNewClientFileMode, handle);
  if (dosError != 0) {
    FreeBuffer();
    return WriteFailure::NotCreated;
  }
  if (progress) {
    ShowWait();
    ShowProgress("Saving client data to ", fileName);
  }

  BlockWriter writer{handle, BlockBytes()};
  for (const EntryNode* node = EntryList.head; node != nullptr && !writer.failed; node = node->next)
    PutEntry(writer, *node);
  writer.Finish();
  bool complete = !writer.failed && DosCommit(handle) == 0;
  if (DosClose(handle) != 0) complete = false;
  if (complete && DosRename(workName, fileName) != 0) complete = false;
  if (!complete) DosDelete(workName);
  FreeBuffer();
  if (!complete) {
    dosError = DosError::WriteFault;
    return WriteFailure::ShortWrite;
  }
  if (progress) ClearWait();
  return WriteFailure::None;
}

// A plain file or a directory of that name in the current directory.
bool FindName(const char* name, uint8_t attributes, DosFindData& found) {
  return DosFindFirst(name, attributes, found) == 0;
}

bool IsDirectoryName(const char* name) {
  DosFindData found;
  return FindName(name, kDosAttrDirectory, found) && (found.attribute & kDosAttrDirectory) != 0;
}

// ---------------------------------------------------------------------------
// The file-name prompt shared by Retrieve and Save

// The client name at the left of the top line.
void ShowClientName() {
  GotoXY(0, 0);
  PutLeft(ClientName, ColorSlots[kSlotTopLine], kClientNameChars);
}

bool HasDriveOrDirectory(const char* text) { return std::strpbrk(text, ":\\/") != nullptr; }

// "C:\DIR" or "C:\" and the name, joined by one "\".
void JoinDosPath(char* out, size_t size, const char* directory, const char* name) {
  const size_t length = std::strlen(directory);
  const char* separator = length > 0 && directory[length - 1] == '\\' ? "" : "\\";
  std::snprintf(out, size, "%s%s%s", directory, separator, name);
}

// "C:\DIR\" and the name.
void SetPathInCurrentDirectory(const char* name) {
  char directory[kDirectoryTextBytes];
  DosCurrentPath(directory, sizeof directory);
  JoinDosPath(LastClientPath, sizeof LastClientPath, directory, name);
}

// The client name and Save default from before a command, put back when the command
// must not change them.
struct NameBefore {
  char clientName[sizeof ClientName];
  char lastPath[sizeof LastClientPath];
  NameBefore() {
    CopyText(clientName, sizeof clientName, ClientName);
    CopyText(lastPath, sizeof lastPath, LastClientPath);
  }
  void PutBack() const {
    CopyText(ClientName, sizeof ClientName, clientName);
    CopyText(LastClientPath, sizeof LastClientPath, lastPath);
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
  if (PromptForPath(prompt, LastClientPath, kDosPathChars) == nullptr) return;
  const char* answer = reinterpret_cast<const char*>(EditArea.value.payload);
  char typed[sizeof LastClientPath];
  CopyText(typed, sizeof typed, answer);
  const NameBefore before;
  CopyText(LastClientPath, sizeof LastClientPath, answer);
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
      Report(kMessageMissingFile, typed);
    }
  } else if (!IsDosFileName(name)) {
    // A Save keeps its default; a Retrieve offers the answer again.
    if (command == FileCommand::Save) before.PutBack();
    Report(kMessageBadName, answer);
  } else if (command == FileCommand::Save && IsDirectoryName(name)) {
    before.PutBack();
    Report(kMessageMissingFile, typed);
  } else if (command == FileCommand::Save && !MayWriteOver(name)) {
    before.PutBack();
  } else {
    CopyText(ClientName, sizeof ClientName, name);
    ShowClientName();
    if (bareName) SetPathInCurrentDirectory(ClientName);
    else CopyText(LastClientPath, sizeof LastClientPath, answer);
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
  const bool exists = FindName(ClientName, kDosAttrDirectory, found);
  const int16_t result = ReadClientData(ClientName);
  ClearWait();
  if (result == 1) {
    Report(kMessageNotTaxFile, ClientName);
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
  if (WriteClientData(ClientName) != 0) before.PutBack();
  MenuLeave = 1;
}

int16_t ReadOpenFile(int handle, const char* fileName);

}  // namespace

void RetrieveClientFile() { RunFileCommand("Enter name of file to retrieve.", FileCommand::Retrieve); }

void SaveClientFile() { RunFileCommand("Enter name of file to save. ", FileCommand::Save); }

void SetClientName() {
  if (PromptForPath("Enter client name. ", ClientName, kClientNameChars) == nullptr) return;
  const char* answer = reinterpret_cast<const char*>(EditArea.value.payload);
  if (!IsDosFileName(answer)) {
    Report(kMessageBadName, answer);
    return;
  }
  CopyText(ClientName, sizeof ClientName, answer);
  SetPathInCurrentDirectory(ClientName);
  ShowClientName();
}

namespace {

// Erases the return and reads it from the handle `open` gives, reporting a failed open.
template <typename Open>
int16_t ReadClientFrom(const char* fileName, Open open) {
  EraseAllEntries();
  ShowWait();
  if (!AllocateBuffer()) {
    Report(kMessageNoMemory, fileName);
    return 2;
  }
  int handle = -1;
  if (open(handle) != 0) {
    FreeBuffer();
    Report(kMessageMissingFile, fileName);
    return 2;
  }
  return ReadOpenFile(handle, fileName);
}

}  // namespace

int16_t ReadClientData(const char* fileName) {
  // Only where the name says: a client file is never looked for in the data directory.
  return ReadClientFrom(fileName, [&](int& handle) { return DosOpenNoSearch(fileName, kDosRead, handle); });
}

int16_t ReadClientBytes(const uint8_t* bytes, size_t size, const char* fileName) {
  return ReadClientFrom(fileName, [&](int& handle) { return DosOpenBytes(bytes, size, handle); });
}

namespace {

// Reads the open file into the return: the rest of ReadClientData.
int16_t ReadOpenFile(int handle, const char* fileName) {
  ShowProgress("reading client data from ", fileName);

  RecordCutter cutter;
  const Cut outcome = CutFile(handle, g_buffer, BlockBytes(), cutter);
  if (outcome == Cut::ReadFault) {
    Report(kMessageReadError, fileName);
    DosClose(handle);
    FreeBuffer();
    EraseAllEntries();
    return 2;
  }

  if (outcome == Cut::NoMemory) Report(kMessageNoMemory, cutter.memoryNote);
  DosClose(handle);
  FreeBuffer();
  if (outcome == Cut::NoMemory) {
    EraseAllEntries();
    return 2;
  }
  if (outcome == Cut::NotTaxFile) return 1;
  return static_cast<int16_t>(CheckEntryList());
}

}  // namespace

int WriteClientData(const char* fileName) {
  if (EntryList.head == nullptr) return 0;
  int dosError = 0;
  switch (WriteImage(fileName, true, dosError)) {
    case WriteFailure::None:
      MarkReturnSaved();
      return 0;
    case WriteFailure::NoBuffer:
      Report(kMessageNoMemory, " save buffer ");
      return 1;
    case WriteFailure::NotCreated:
      Report(kMessageMissingFile, fileName);
      return 1;
    case WriteFailure::ShortWrite:
      Report(kMessageWriteError, fileName);
      ClearWait();
      return 1;
  }
  return 1;
}

bool IsClientTaxFile(const char* fileName) {
  int handle = -1;
  if (DosOpenNoSearch(fileName, kDosRead, handle) != 0) return false;
  constexpr uint32_t kBlock = 4096;
  uint8_t buffer[kBlock + kTransferSpareBytes];
  RecordCutter checker;
  checker.keep = false;
  const Cut outcome = CutFile(handle, buffer, kBlock, checker);
  DosClose(handle);
  return outcome == Cut::Done;
}

bool ReturnChangedSinceSave() { return !(FingerprintOfReturn() == g_savedImage); }

void MarkReturnSaved() { g_savedImage = FingerprintOfReturn(); }

bool RescueFilePath(char* out, int size) {
  JoinDosPath(out, static_cast<size_t>(size), StartDirectory, kRescueFileName);
  DosFindData found;
  return FindName(out, 0, found);
}

int WriteRescueFile() {
  if (EntryList.head == nullptr || !ReturnChangedSinceSave()) return 0;
  char remembered[kDirectoryTextBytes];
  RememberDirectory(remembered);
  int dosError = DosError::PathNotFound;
  if (RestoreDirectory(StartDirectory) == 0) WriteImage(kRescueFileName, false, dosError);
  RestoreDirectory(remembered);
  return dosError;
}

int CheckEntryList() {
  for (const EntryNode* node = EntryList.head; node != nullptr; node = node->next)
    if (!IsValidEntry(node)) return 1;
  return 0;
}

bool IsDosFileName(const char* text) {
  if (text == nullptr) return false;
  const size_t length = std::strlen(text);
  if (length < 1 || length > static_cast<size_t>(kClientNameChars)) return false;
  int dot = -1;
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '.') {
      if (dot >= 0) return false;
      dot = static_cast<int>(i);
    } else if (!(std::isalnum(c) && c < 0x80) && c != '-' && c != '_') {
      return false;
    }
  }
  if (dot < 0) return length <= 8;
  return dot >= 1 && dot <= 8 && length - static_cast<size_t>(dot) - 1 <= 3;
}

uint32_t ClientTransferBufferBytes() { return BlockBytes() + kTransferSpareBytes; }

void ResetClientFileState() {
  FreeBuffer();
  g_savedImage = ImageFingerprint();
}
