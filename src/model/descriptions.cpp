#include "model/descriptions.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "model/messages.h"
#include "model/settings.h"
#include "platform/dos.h"
#include "platform/farheap.h"

DescriptionNode* DescriptionList = nullptr;
uint8_t* DescriptionBlock = nullptr;
DescriptionNode* FormDescriptionIndex[kDescriptionFormKinds] = {};
int DataFileHandle = -1;

namespace {


constexpr int kRecordFixedBytes = 7;  // form, item (2), textWidth, cellWidth, endOfLine, cellKind
constexpr int kMaxLabel = 80;         // a label is at most one screen line
constexpr uint32_t kRefillBelow = 90; // a read starts whenever fewer bytes are left
constexpr uint32_t kReadSlack = 200;
// What a record costs on the original machine: two far pointers more than in the file.
constexpr uint32_t kChargedNodeExtra = 8;

// Capacity of the block in the original machine's bytes, and in real bytes here
// (a node here has 8-byte pointers and alignment; it is never more than twice
// the original node, which is at least 16 bytes).
uint32_t g_chargedCapacity = 0;
size_t g_realCapacity = 0;

size_t RealNodeSize(size_t labelLength) {
  size_t bytes = sizeof(DescriptionNode) + labelLength + 1;
  return (bytes + alignof(DescriptionNode) - 1) / alignof(DescriptionNode) * alignof(DescriptionNode);
}

bool AllocateBlock(uint32_t chargedCapacity) {
  size_t real = static_cast<size_t>(chargedCapacity) * 2 + alignof(DescriptionNode);
  void* block = FarAllocCharged(real, chargedCapacity);
  if (block == nullptr) return false;
  DescriptionBlock = static_cast<uint8_t*>(block);
  g_chargedCapacity = chargedCapacity;
  g_realCapacity = real;
  return true;
}

void FreeBlock() {
  FarFree(DescriptionBlock);
  DescriptionBlock = nullptr;
  DescriptionList = nullptr;
  g_chargedCapacity = 0;
  g_realCapacity = 0;
  for (DescriptionNode*& entry : FormDescriptionIndex) entry = nullptr;
}

void CloseDataFile() {
  if (DataFileHandle >= 0) DosClose(DataFileHandle);
  DataFileHandle = -1;
}

enum ParseResult { kRead, kReadFault, kDamaged, kBlockFull };

// Appends the records of the file to the list as they are read.
class Parser {
 public:
  Parser(uint8_t* buffer, uint16_t readSize) : buffer_(buffer), readSize_(readSize) {}

  // kRead when the file was read to its end (a last record cut off is dropped).
  ParseResult Run() {
    uint32_t available = 0;
    bool atEnd = false;
    for (;;) {
      uint16_t got = 0;
      if (DosRead(DataFileHandle, buffer_ + available, readSize_, got) != 0) return kReadFault;
      if (got < readSize_) atEnd = true;
      available += got;
      if (available < kRecordFixedBytes) return kRead;
      uint32_t pos = 0;
      for (;;) {
        uint32_t rest = available - pos;
        int result = ParseRecord(buffer_ + pos, rest);
        if (result == kNoRoom) return kBlockFull;
        if (result < 0) return kDamaged;
        if (result == 0) return kRead;  // a record cut off at the end of the file
        pos += static_cast<uint32_t>(result);
        rest = available - pos;
        if (rest < kRefillBelow && !atEnd) {
          std::memmove(buffer_, buffer_ + pos, rest);
          available = rest;
          break;
        }
        if (rest < kRecordFixedBytes && atEnd) return kRead;
      }
    }
  }

 private:
  static constexpr int kNoRoom = -2;

  // Parses one record from the rest bytes at record. Returns its size in the file,
  // 0 when the bytes end inside it, -1 when the record is damaged, kNoRoom when the
  // block is full.
  int ParseRecord(const uint8_t* record, uint32_t rest) {
    if (rest < kRecordFixedBytes) return 0;
    uint32_t labelSpan = rest - kRecordFixedBytes;
    if (labelSpan > kMaxLabel + 1) labelSpan = kMaxLabel + 1;
    const void* zero = std::memchr(record + kRecordFixedBytes, 0, labelSpan);
    if (zero == nullptr) return labelSpan == kMaxLabel + 1 ? -1 : 0;
    size_t labelLength = static_cast<const uint8_t*>(zero) - (record + kRecordFixedBytes);
    size_t fileBytes = kRecordFixedBytes + labelLength + 1;

    size_t realBytes = RealNodeSize(labelLength);
    uint32_t chargedBytes = static_cast<uint32_t>(fileBytes) + kChargedNodeExtra;
    if (realUsed_ + realBytes > g_realCapacity || chargedUsed_ + chargedBytes > g_chargedCapacity)
      return kNoRoom;

    auto* node = new (DescriptionBlock + realUsed_) DescriptionNode;
    node->next = nullptr;
    node->prev = last_;
    node->form = record[0];
    node->item = static_cast<int16_t>(static_cast<uint16_t>(record[1] | (record[2] << 8)));
    node->textWidth = static_cast<int8_t>(record[3]);
    node->cellWidth = static_cast<int8_t>(record[4]);
    node->endOfLine = record[5];
    node->cellKind = record[6];
    std::memcpy(node->label, record + kRecordFixedBytes, labelLength + 1);
    if (last_ != nullptr)
      last_->next = node;
    else
      DescriptionList = node;
    last_ = node;
    realUsed_ += realBytes;
    chargedUsed_ += chargedBytes;
    return static_cast<int>(fileBytes);
  }

  uint8_t* buffer_;
  uint16_t readSize_;
  DescriptionNode* last_ = nullptr;
  size_t realUsed_ = 0;
  uint32_t chargedUsed_ = 0;
};

}  // namespace

int DescriptionReadSize() {
  int blocks = DescriptionReadBlocks;
  if (blocks < 1 || blocks > kDefaultsMaxBlocks) blocks = 8;
  return 512 * blocks;
}

namespace {

// The file by its name, or (bytes not null) the bytes in memory under that name.
uint8_t* OpenData(const char* fileName, uint32_t bufferSize, const uint8_t* bytes, size_t size, Notice& notice) {
  auto* buffer = static_cast<uint8_t*>(FarAlloc(bufferSize));
  if (buffer == nullptr) {
    notice = Notice(Message::NoMemory, fileName);
    return nullptr;
  }
  int handle = -1;
  const int error = bytes != nullptr ? DosOpenBytes(bytes, size, handle) : DosOpen(fileName, kDosRead, handle);
  if (error != 0) {
    notice = Notice(Message::InvalidFile, fileName);
    FarFree(buffer);
    return nullptr;
  }
  DataFileHandle = handle;
  return buffer;
}

}  // namespace

uint8_t* OpenDataFile(const char* fileName, uint32_t bufferSize, Notice& notice) {
  return OpenData(fileName, bufferSize, nullptr, 0, notice);
}

uint8_t* OpenDataBytes(const uint8_t* bytes, size_t size, const char* fileName, uint32_t bufferSize,
                       Notice& notice) {
  static const uint8_t kNoBytes = 0;
  return OpenData(fileName, bufferSize, bytes != nullptr ? bytes : &kNoBytes, bytes != nullptr ? size : 0, notice);
}

namespace {

// Loads c1040dat, or the bytes in its place when they are given.
Notice Load(const uint8_t* bytes, size_t size, DescriptionLoadProgress* progress) {
  if (progress != nullptr) progress->Starting();
  FreeBlock();
  if (!AllocateBlock(kDescriptionBlockSize + kReadSlack)) return Notice(Message::NoMemoryToRun, " description buffer ");
  const uint16_t readSize = static_cast<uint16_t>(DescriptionReadSize());
  Notice notice;
  uint8_t* buffer = bytes == nullptr ? OpenDataFile(kDescriptionFileName, readSize + kReadSlack, notice)
                                     : OpenDataBytes(bytes, size, kDescriptionFileName, readSize + kReadSlack, notice);
  if (buffer == nullptr) {
    FreeBlock();
    return notice;
  }

  if (progress != nullptr) progress->Reading();
  ParseResult result = Parser(buffer, readSize).Run();
  if (result == kBlockFull) {
    // A file whose records need more than the block is read again into a block
    // sized from the file: no record takes more than twice its bytes in the file.
    uint32_t length = 0;
    uint32_t position = 0;
    uint64_t wanted = 0;
    if (DosFileLength(DataFileHandle, length) == 0) wanted = 2ull * length + kReadSlack;
    FreeBlock();
    if (wanted == 0 || wanted > 0xFFFFFFFFull / 2 || DosSeek(DataFileHandle, 0, 0, position) != 0 ||
        !AllocateBlock(static_cast<uint32_t>(wanted))) {
      CloseDataFile();
      FarFree(buffer);
      return Notice(Message::NoMemoryToRun, " description buffer ");
    }
    result = Parser(buffer, readSize).Run();
    if (result == kBlockFull) result = kDamaged;
  }
  CloseDataFile();
  FarFree(buffer);
  if (result == kReadFault) {
    FreeBlock();
    return Notice(Message::DiskError, " c1040dat ");
  }
  if (result == kDamaged || ValidateDescriptions() != 0) {
    FreeBlock();
    return Notice(Message::InvalidFile, kDescriptionFileName);
  }
  return {};
}

}  // namespace

Notice ReadDescriptions(DescriptionLoadProgress* progress) { return Load(nullptr, 0, progress); }

Notice ReadDescriptionBytes(const uint8_t* bytes, size_t size, DescriptionLoadProgress* progress) {
  static const uint8_t kNoBytes = 0;
  return Load(bytes != nullptr ? bytes : &kNoBytes, bytes != nullptr ? size : 0, progress);
}

uint32_t DescriptionMemoryNeeded() {
  int handle = -1;
  if (DosOpen(kDescriptionFileName, kDosRead, handle) != 0) return kDescriptionBlockSize;
  std::vector<uint8_t> bytes;
  uint8_t chunk[32768];
  uint16_t got = 0;
  while (DosRead(handle, chunk, sizeof chunk, got) == 0 && got > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  DosClose(handle);
  // The records as the loader charges them, until one is cut off or damaged.
  uint64_t charged = 0;
  for (size_t at = 0; at + kRecordFixedBytes <= bytes.size();) {
    const size_t span = std::min<size_t>(bytes.size() - at - kRecordFixedBytes, kMaxLabel + 1);
    const void* zero = std::memchr(bytes.data() + at + kRecordFixedBytes, 0, span);
    if (zero == nullptr) break;
    const size_t fileBytes = static_cast<size_t>(static_cast<const uint8_t*>(zero) - (bytes.data() + at)) + 1;
    charged += fileBytes + kChargedNodeExtra;
    at += fileBytes;
  }
  if (charged <= kDescriptionBlockSize + kReadSlack) return kDescriptionBlockSize;
  // Read again into a block sized from the file, as LoadDescriptions does.
  const uint64_t wanted = 2ull * bytes.size() + kReadSlack;
  return wanted > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(wanted);
}

int ValidateDescriptions() {
  if (DescriptionList == nullptr) return 1;
  const DescriptionNode* previous = nullptr;
  for (const DescriptionNode* p = DescriptionList; p != nullptr; p = p->next) {
    if (p->form < 1 || p->form > 40 || p->item < 1 || p->item > 999) return 1;
    if (p->textWidth < 0 || p->cellWidth < 0) return 1;
    if (previous != nullptr &&
        (p->form < previous->form || (p->form == previous->form && p->item <= previous->item)))
      return 1;
    previous = p;
  }
  return 0;
}

void BuildFormIndex() {
  FormDescriptionIndex[0] = nullptr;
  FormDescriptionIndex[1] = DescriptionList;
  DescriptionNode* p = DescriptionList;
  for (int kind = 2; kind < kDescriptionFormKinds; ++kind) {
    while (p != nullptr && p->form < kind) p = p->next;
    FormDescriptionIndex[kind] = p;
  }
}

DescriptionNode* FindDescription(DescriptionNode* start, const Position& position) {
  for (DescriptionNode* p = start; p != nullptr; p = p->next)
    if (p->form == position.form && p->item == position.item) return p;
  return nullptr;
}

void ResetDescriptionState() {
  FreeBlock();
  DataFileHandle = -1;
}
