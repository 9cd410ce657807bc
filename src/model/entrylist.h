// The client's entries in memory: one doubly linked list of nodes in key order
// (form, mult, item, sub), each a far-heap block sized to its value record.
#pragma once
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/messages.h"
#include "model/notice.h"
#include "model/position.h"

// ---------------------------------------------------------------------------
// CellValue: length byte L, kind byte, payload, terminating zero.
//
// Payload by kind:
//   'T','D','S','E','C','O','Z','B','Y','t'  text, zero               L = text length
//   'v'  16-bit day number, text, zero                                 L = 2 + text length
//   'n'  double, byte 0, text, zero                                    L = 9 + text length
//   'f'  double, byte k, formula, zero, value text, zero               L = 9 + k + value length + 1
//        (k = formula length + 1; the record's last byte is one more zero)
//   'a'  26-byte carry destination, text, zero                         L = 27 + text length
//   5    detail line: L is the column count, the payload the column blocks
//
// A record always moves as L + 3 bytes. The struct has room for any length byte;
// a record inside a node or a column block has only its L + 3 bytes, so records
// are never copied by assignment (use CopyCellValue).
constexpr int kMaxValueLength = 110;   // the list accepts 1 <= L <= 110
constexpr int kCellValueRoom = 260;    // L up to 255, header, terminator, one spare zero
constexpr uint8_t kDetailLineKind = 5;
constexpr int kCarryDestinationBytes = 26;

struct CellValue {
  uint8_t length;
  uint8_t kind;
  uint8_t payload[kCellValueRoom - 2];

  CellValue() = default;
  CellValue(const CellValue&) = delete;
  CellValue& operator=(const CellValue&) = delete;
};

inline int CellRecordSize(const CellValue& value) { return value.length + 3; }
// Copies the L + 3 bytes of the record.
void CopyCellValue(CellValue* dest, const CellValue& source);
// An empty record: L 0, kind 0, zero text.
void ClearCellValue(CellValue* value);

// Readers. They never look past the record's L + 3 bytes: a record whose text is
// not terminated inside them, or too short for its kind, reads as 0 or "". So does a
// double that is no finite number (only a damaged file holds one).
inline double CellNumber(const CellValue& value) {  // 'n', 'f': the double; else 0
  if ((value.kind != 'n' && value.kind != 'f') || value.length < 9) return 0.0;
  double number;
  std::memcpy(&number, value.payload, sizeof number);
  return std::isfinite(number) ? number : 0.0;
}
int16_t CellDayNumber(const CellValue& value);     // 'v': the day number; else 0
const char* CellFormulaText(const CellValue& value);  // 'f': the formula; else null
// The text shown for the value: the typed number of 'n', the value text of 'f', the
// text after the day number of 'v', the text after the destination of 'a', the text
// of the text kinds; "" for a detail line.
const char* CellShownText(const CellValue& value);
// The text as it was typed: the formula for 'f', otherwise as CellShownText.
const char* CellTypedText(const CellValue& value);

// Builders. Each writes a complete record with its terminator; a text is cut where
// the length byte could not count it any more (L stays at most 255).
void MakeNumberValue(CellValue* out, double number, const char* text);
void MakeFormulaValue(CellValue* out, double number, const char* formula, const char* valueText);
void MakeDateValue(CellValue* out, int16_t dayNumber, const char* text);
void MakeTextValue(CellValue* out, uint8_t kind, const char* text);  // text kinds and 't'

// ---------------------------------------------------------------------------
// EntryNode. On the original machine a node is two 4-byte links, the 6-byte key and
// the record; that is what each node is charged on the far heap: L + 17 bytes for a
// cell, 16 + 4n for a detail line of n columns. The key and the record lie together
// from `form` on, so a cell's file image is the L + 9 bytes from EntryRecordBytes.
struct EntryNode {
  EntryNode* next;
  EntryNode* prev;
  int8_t form;
  int8_t mult;
  int16_t item;
  int16_t sub;
  CellValue value;  // only the record's bytes exist in the block
};

constexpr int kEntryKeyBytes = 6;
static_assert(offsetof(EntryNode, form) + kEntryKeyBytes == offsetof(EntryNode, value));
static_assert(offsetof(EntryNode, item) == offsetof(EntryNode, form) + 2);
static_assert(std::endian::native == std::endian::little, "key bytes are stored little-endian");

inline uint8_t* EntryRecordBytes(EntryNode* node) { return reinterpret_cast<uint8_t*>(&node->form); }
inline const uint8_t* EntryRecordBytes(const EntryNode* node) {
  return reinterpret_cast<const uint8_t*>(&node->form);
}

struct EntryKey {
  int16_t form;
  int16_t mult;
  int16_t item;
  int16_t sub;
};

inline EntryKey KeyOf(const EntryNode& node) { return {node.form, node.mult, node.item, node.sub}; }
EntryKey CurrentKey();  // the key of CurrentPosition
// Negative, zero or positive as a sorts before, with or after b (signed fields in order).
inline int CompareKeys(const EntryKey& a, const EntryKey& b) {
  if (a.form != b.form) return a.form < b.form ? -1 : 1;
  if (a.mult != b.mult) return a.mult < b.mult ? -1 : 1;
  if (a.item != b.item) return a.item < b.item ? -1 : 1;
  if (a.sub != b.sub) return a.sub < b.sub ? -1 : 1;
  return 0;
}
// True when node exists and its key equals CurrentPosition in all four fields.
inline bool IsCurrentKey(const EntryNode* node) {
  return node != nullptr && node->form == CurrentPosition.form && node->mult == CurrentPosition.mult &&
         node->item == CurrentPosition.item && node->sub == CurrentPosition.sub;
}

inline bool IsDetailLine(const EntryNode& node) { return node.value.kind == kDetailLineKind; }
// Column count and columns of a detail line (null for an empty column).
inline int DetailColumnCount(const EntryNode& node) { return node.value.length; }
CellValue* DetailColumn(const EntryNode& node, int column);
void SetDetailColumn(EntryNode* node, int column, CellValue* block);

// ---------------------------------------------------------------------------
// List state.

// The first node of every form copy present in the list, kept beside it by every
// operation that links, unlinks or replaces nodes, so that a search into another
// copy starts there instead of walking through every copy in between. It holds
// only while the list is in strict key order with keys in range and copy 1 for the
// kinds without copies; a list that is not (a damaged client file) turns it off
// until the list is emptied, and searches walk as they always did.
struct CopyIndex {
  static constexpr int kForms = 41;   // form kinds 1 to 40
  static constexpr int kCopies = 100; // copy numbers 1 to 99
  EntryNode* first[kForms][kCopies];  // null: no node of that copy
  uint64_t present[kForms][2];        // bit m: first[form][m] is set
  bool off;                           // the list is out of order: not kept, not used
  bool bypassed;                      // tests: searches walk the list as without the index
};

struct EntryListState {
  EntryNode* head;
  EntryNode* tail;
  CopyIndex copies;
};
extern EntryListState EntryList;

// The first node of copy (form, mult), or null when the copy has none or the index
// is off.
EntryNode* CopyFirstNode(int form, int mult);
// Where a search for a key of copy (form, mult) starts without walking: the copy's
// first node, else the first node after the copy's place, else the tail. Null when
// the index is off or bypassed, the list is empty or the copy is out of range.
// The kinds without copies keep all their nodes in copy 1, whatever mult says.
EntryNode* CopyStartNode(int form, int mult);
extern EntryNode* CurrentNode;  // the node found for CurrentPosition by the last search
extern EntryNode* FormAnchor;   // first node of the current form copy, or next to its place

// The current cell has a value: CurrentNode exists and has the key of CurrentPosition.
inline bool CurrentCellHasValue() { return IsCurrentKey(CurrentNode); }

// Searches. The target is CurrentPosition (FindItemForward: with `item` in place of
// its item). Forward: the node with the target key at or after start, else the first
// node after the target's place, else the last node. Backward: the node with the
// target key between the list start and start, else a node next to its place.
// Both return null only for a null start.
EntryNode* FindForward(EntryNode* start);
EntryNode* FindItemForward(EntryNode* start, int16_t item);
EntryNode* FindBackward(EntryNode* start);
// The node for CurrentPosition searched from `from`: from the start of the target
// copy (CopyStartNode) when `from` is null or lies in another copy; in the same copy
// forward from `from` when it lies at or before the target, else backward from it,
// or forward from the copy's first node when the target's item lies nearer to that.
// The node found is the one with the target key, else one next to its place.
EntryNode* FindNear(EntryNode* from);

// Stores the record at CurrentPosition, CurrentNode being the place; afterwards
// CurrentNode is the stored node. Returns 0, or the message that tells why nothing
// was stored: kStoreRefused (a detail line, or a length outside 1 to 110 on a new
// node) or kStoreNoMemory (far heap exhausted). StoreNotice gives the notice to show.
int StoreCellValue(const CellValue& record);
constexpr int kStoreRefused = Message::LengthError;
constexpr int kStoreNoMemory = Message::NoMemory;
// The notice of what StoreCellValue returned: none for 0.
Notice StoreNotice(int stored);
// Removes and frees CurrentNode when its key is CurrentPosition (a detail line with its
// column blocks); otherwise nothing.
void DeleteValue();
// item of CurrentPosition := item; CurrentNode := FindForward(start); then store the
// text as kind 't' (PutText) or as kind 'n' with the number 0 and the text shown
// (PutNumberText). With no text the value is deleted; PutText also deletes for an
// empty text. Each returns what StoreCellValue did (0 after a delete).
int PutText(EntryNode* start, int16_t item, const char* text);
int PutNumberText(EntryNode* start, int16_t item, const char* text);
void DeleteItem(EntryNode* start, int16_t item);
// Frees every node and column block and leaves the list empty.
void FreeAllEntries();
// The highest detail line number a key may have.
extern int16_t DetailLineLimit;
// The key is in range: form 1-40, mult 1-99, item 1-999, sub 1 to DetailLineLimit,
// and sub above 1 only on a detail line. Null is invalid.
bool IsValidEntry(const EntryNode* node);

// ---------------------------------------------------------------------------
// Building blocks for detail lines and the client file.
//
// A cell node with room for a record of `length` (charged length + 17), a detail
// line of `count` empty columns (length byte count, kind 5; charged 16 + 4 count),
// a column block for a record of `length` (length + 3). Null when the far heap is
// exhausted; nothing is reported. The key and links are left for the caller.
EntryNode* NewCellNode(int length);
EntryNode* NewDetailLineNode(int count);
CellValue* NewColumnBlock(int length);
// Frees a node (not its columns) / the column blocks of a detail line, emptying them.
void FreeEntryNode(EntryNode* node);
void FreeDetailColumns(EntryNode* node);
// Links a node whose key is set next to CurrentNode in key order (or as the only node
// of an empty list), keeping head, tail and FormAnchor right; CurrentNode := node.
void LinkAtCurrentNode(EntryNode* node);
// Appends a node at the tail without regard to order (file loading). An empty list's
// first node also becomes CurrentNode and FormAnchor.
void AppendEntryNode(EntryNode* node);
// Puts `fresh` into the place of `old` in the list, with old's links and key;
// head, tail, FormAnchor and CurrentNode follow. `old` is unlinked, not freed.
void ReplaceEntryNode(EntryNode* old, EntryNode* fresh);
// Unlinks a node without freeing it. CurrentNode and FormAnchor, where they named it,
// move to its successor, or its predecessor when it was the last.
void UnlinkEntryNode(EntryNode* node);
// Links the `count` nodes, in this order, between `before` and `after` (neighbours
// in the list, null at its ends), which are left linked to them: a run of one form
// copy put back in a new order with its keys still ascending.
void RelinkRun(EntryNode* before, EntryNode* after, EntryNode* const* nodes, size_t count);

// Frees everything silently and empties the list.
void ResetEntryListState();
