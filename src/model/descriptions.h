// Form descriptions: the layout records of every form, read once from c1040dat
// into one far-heap block, and the index of each form kind's first record.
#pragma once
#include <cstddef>
#include <cstdint>

#include "model/notice.h"
#include "model/position.h"

// One description record: a label followed by an optional cell. The label's
// zero-terminated text follows the fixed fields inside the block.
struct DescriptionNode {
  DescriptionNode* next;  // following record, or null
  DescriptionNode* prev;  // preceding record, or null
  uint8_t form;           // form kind 1 to 40
  int16_t item;           // 1 to 999
  int8_t textWidth;       // columns of the label
  int8_t cellWidth;       // columns of the cell; 0 for a record without a cell
  uint8_t endOfLine;      // 0: the line goes on; n: last record of its line (n line advances on paper)
  uint8_t cellKind;       // cell kind letter; upper case for cells fed by a detail schedule
  char label[];           // label text, zero-terminated
};

constexpr int kDescriptionFormKinds = 41;  // index entries 1 to 40 are used
constexpr uint32_t kDescriptionBlockSize = 136636;
constexpr const char* kDescriptionFileName = "c1040dat";

extern DescriptionNode* DescriptionList;  // first record, or null before loading
extern uint8_t* DescriptionBlock;         // the block holding every record
// Entry k: the first record whose form kind is k or greater, or null. Entry 0 is unused.
extern DescriptionNode* FormDescriptionIndex[kDescriptionFormKinds];
// Handle of the file OpenDataFile opened last; -1 when none is open.
extern int DataFileHandle;

// What loading c1040dat shows while it runs (the interactive layer draws it).
class DescriptionLoadProgress {
 public:
  virtual ~DescriptionLoadProgress() = default;
  // Before anything else.
  virtual void Starting() = 0;
  // The file is open; its records are read now.
  virtual void Reading() = 0;
};

// Reads c1040dat into DescriptionList. Nothing on success; otherwise the failure to
// report, with nothing kept. The progress, when given, hears how far it got.
Notice ReadDescriptions(DescriptionLoadProgress* progress = nullptr);
// The same on bytes in memory in place of the file.
Notice ReadDescriptionBytes(const uint8_t* bytes, size_t size, DescriptionLoadProgress* progress = nullptr);
// Allocates a read buffer of bufferSize bytes (far heap) and opens the file for
// reading; the handle goes to DataFileHandle. Returns the buffer, or null with the
// failure in `notice`. The caller closes the handle and frees the buffer with FarFree.
uint8_t* OpenDataFile(const char* fileName, uint32_t bufferSize, Notice& notice);
// The same on bytes in memory, opened under the file's name.
uint8_t* OpenDataBytes(const uint8_t* bytes, size_t size, const char* fileName, uint32_t bufferSize,
                       Notice& notice);
// 0 when there is at least one record and every record is sound (form kind 1 to
// 40, item 1 to 999, ascending form and item, no negative width), else 1.
int ValidateDescriptions();
// Far-heap bytes the description block of the c1040dat that LoadDescriptions would read
// takes: the standard block, or the larger one a file of more records needs.
uint32_t DescriptionMemoryNeeded();
void BuildFormIndex();
// Walks forward from start to the record of the position's form and item; null if none.
DescriptionNode* FindDescription(DescriptionNode* start, const Position& position);

// Bytes read from c1040dat per read: 512 times the description read size setting.
int DescriptionReadSize();

// Frees the block and forgets the records (start-up and tests).
void ResetDescriptionState();
