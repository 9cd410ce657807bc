#include "files/clientfile.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "files/paths.h"
#include "files/session.h"
#include "model/detailtable.h"
#include "model/entrylist.h"
#include "model/messages.h"
#include "model/settings.h"
#include "platform/dos.h"
#include "platform/farheap.h"

namespace {

constexpr int kBlockUnit = 512;
constexpr int kMostBlocks = 64;  // a block must fit one 16-bit transfer
constexpr int kDetailHeaderBytes = 8;
constexpr int kKindOffset = 7;
constexpr int kLengthOffset = 6;
constexpr int kCellExtraBytes = 9;    // key, length, kind, terminator
constexpr int kColumnExtraBytes = 3;  // length, kind, terminator

// A client file holds social security numbers: a new one is its owner's alone.
constexpr unsigned kNewClientFileMode = 0600;

// The transfer buffer of the command in progress.
uint8_t* g_buffer = nullptr;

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
// when it is complete; the progress, when given, hears when the writing starts.
// dosError gets the DOS error of a failure.
WriteFailure WriteImage(const char* fileName, ClientFileProgress* progress, int& dosError) {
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
  if (progress != nullptr) progress->Saving(fileName);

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
  return WriteFailure::None;
}

// A plain file or a directory of that name in the current directory.
bool FindName(const char* name, uint8_t attributes, DosFindData& found) {
  return DosFindFirst(name, attributes, found) == 0;
}

ClientReadResult ReadOpenFile(int handle, const char* fileName, ClientFileProgress* progress);

// Empties the return and reads it from the handle `open` gives.
template <typename Open>
ClientReadResult ReadClientFrom(const char* fileName, ClientFileProgress* progress, Open open) {
  FreeAllEntries();
  if (!AllocateBuffer()) return {2, Notice(Message::NoMemory, fileName), false};
  int handle = -1;
  if (open(handle) != 0) {
    FreeBuffer();
    return {2, Notice(Message::InvalidFile, fileName), false};
  }
  return ReadOpenFile(handle, fileName, progress);
}

// Reads the open file into the return: the rest of ReadClientFile.
ClientReadResult ReadOpenFile(int handle, const char* fileName, ClientFileProgress* progress) {
  if (progress != nullptr) progress->Reading(fileName);
  RecordCutter cutter;
  const Cut outcome = CutFile(handle, g_buffer, BlockBytes(), cutter);
  DosClose(handle);
  FreeBuffer();
  switch (outcome) {
    case Cut::ReadFault:
      return {2, Notice(Message::DiskError, fileName), true};
    case Cut::NoMemory:
      return {2, Notice(Message::NoMemory, cutter.memoryNote), true};
    case Cut::NotTaxFile:
      return {1, {}, false};
    case Cut::Done:
      break;
  }
  return {static_cast<int16_t>(CheckEntryList()), {}, false};
}

}  // namespace

ClientReadResult ReadClientFile(const char* fileName, ClientFileProgress* progress) {
  // Only where the name says: a client file is never looked for in the data directory.
  return ReadClientFrom(fileName, progress,
                        [&](int& handle) { return DosOpenNoSearch(fileName, kDosRead, handle); });
}

ClientReadResult ReadClientFileBytes(const uint8_t* bytes, size_t size, const char* fileName,
                                     ClientFileProgress* progress) {
  return ReadClientFrom(fileName, progress, [&](int& handle) { return DosOpenBytes(bytes, size, handle); });
}

Notice WriteClientFile(const char* fileName, ClientFileProgress* progress) {
  if (EntryList.head == nullptr) return {};
  int dosError = 0;
  switch (WriteImage(fileName, progress, dosError)) {
    case WriteFailure::None:
      MarkReturnSaved();
      return {};
    case WriteFailure::NoBuffer:
      return Notice(Message::NoMemory, " save buffer ");
    case WriteFailure::NotCreated:
      return Notice(Message::InvalidFile, fileName);
    case WriteFailure::ShortWrite:
      return Notice(Message::DiskWriteError, fileName);
  }
  return Notice(Message::DiskWriteError, fileName);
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
  JoinDosPath(out, static_cast<size_t>(size), CurrentSession.startDirectory, kRescueFileName);
  DosFindData found;
  return FindName(out, 0, found);
}

int WriteRescueFile() {
  if (EntryList.head == nullptr || !ReturnChangedSinceSave()) return 0;
  char remembered[kDirectoryTextBytes];
  RememberDirectory(remembered);
  int dosError = DosError::PathNotFound;
  if (RestoreDirectory(CurrentSession.startDirectory) == 0) WriteImage(kRescueFileName, nullptr, dosError);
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
