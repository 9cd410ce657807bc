/*
 * Keeps the entered values in one doubly linked list ordered by form, mult, item and sub, and
 * offers the searches, links, stores and deletes on it. CurrentPosition names the wanted key and
 * CurrentNode is the cursor: a search moves near the key, and the store or delete then checks
 * whether the cursor really matches it. A copy index beside the list gives the first node of each
 * form and mult, and it switches itself off when the list stops being strictly ordered. Nodes own
 * their memory, and a detail line also owns one block per filled column, which must be freed or
 * handed over before the node goes.
 */
#include "model/entrylist.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "model/formtypes.h"
#include "platform/farheap.h"

// Highest sub that IsValidEntry accepts; ResetEntryListState puts it back to 100.
int16_t DetailLineLimit = 100;
EntryListState EntryList = {};
EntryNode* CurrentNode = nullptr;
EntryNode* FormAnchor = nullptr;

namespace {

constexpr int kMaxLengthByte = 255;
// Bytes a node has here before its record, and what the original charged for them.
constexpr size_t kNodeHeadBytes = offsetof(EntryNode, value);
constexpr uint32_t kChargedNodeHead = 14;
constexpr uint32_t kChargedColumnPointer = 4;

// The zero-terminated text at payload index `at`, or null when no zero ends it
// within the record (payload index L is the record's last byte).
const char* TextAt(const CellValue& value, int at) {
  // A record takes length + 3 bytes: the length, the kind and payload 0 to length. The search for
  // the zero stops at that last byte, so a damaged record cannot lead the reader beyond itself.
  const int last = value.length;
  if (at < 0 || at > last) return nullptr;
  if (std::memchr(value.payload + at, 0, static_cast<size_t>(last - at + 1)) == nullptr) return nullptr;
  return reinterpret_cast<const char*>(value.payload + at);
}

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

int CappedLength(const char* text, int most) {
  if (text == nullptr || most <= 0) return 0;
  const size_t length = std::strlen(text);
  return static_cast<int>(std::min<size_t>(length, static_cast<size_t>(most)));
}

bool HasMultiples(int form) { return FormTypeOf(form).maxMultiples > 0; }

// ---------------------------------------------------------------------------
// The copy index. While it is on, every node has an indexable key and the list is
// in strict key order, so the nodes of a copy are one run and (form, mult) names it.

bool IndexableKey(const EntryNode& node) {
  // Forms without multiples are searched without regard to mult, so only mult 1 may be indexed for
  // them; another value would split one copy in two.
  if (node.form < 1 || node.form >= CopyIndex::kForms) return false;
  if (node.mult < 1 || node.mult >= CopyIndex::kCopies) return false;
  return node.mult == 1 || HasMultiples(node.form);
}

bool SameCopy(const EntryNode& a, const EntryNode& b) { return a.form == b.form && a.mult == b.mult; }

// The pointer and its presence bit change together because CopyStartNode trusts the bits alone.
// Mult 70 is bit 6 of word 1.
void SetCopyFirst(int form, int mult, EntryNode* node) {
  CopyIndex& index = EntryList.copies;
  index.first[form][mult] = node;
  const uint64_t bit = uint64_t{1} << (mult & 63);
  if (node != nullptr) index.present[form][mult >> 6] |= bit;
  else index.present[form][mult >> 6] &= ~bit;
}

// An empty list: nothing indexed, and the index on again.
void ClearCopyIndex() {
  CopyIndex& index = EntryList.copies;
  std::memset(static_cast<void*>(index.first), 0, sizeof index.first);
  std::memset(index.present, 0, sizeof index.present);
  index.off = false;
}

// Equal keys count as out of order, so a duplicate also switches the index off. A missing
// neighbour is always in order.
bool InKeyOrder(const EntryNode* before, const EntryNode* after) {
  return before == nullptr || after == nullptr || CompareKeys(KeyOf(*before), KeyOf(*after)) < 0;
}

// After `node` was linked between its neighbours.
void IndexLinked(EntryNode* node) {
  CopyIndex& index = EntryList.copies;
  if (index.off) return;
  // Once off, the index stays off until the list is empty again, because the entries are no longer
  // kept up from here on.
  if (!IndexableKey(*node) || !InKeyOrder(node->prev, node) || !InKeyOrder(node, node->next)) {
    index.off = true;
    return;
  }
  if (node->prev == nullptr || !SameCopy(*node->prev, *node)) SetCopyFirst(node->form, node->mult, node);
}

// Before `node` leaves the list.
void IndexUnlinking(const EntryNode* node) {
  // Only the first node of a copy is recorded, so removing a later one changes nothing. If the
  // following node belongs to the same copy it takes over, otherwise the entry is cleared.
  if (EntryList.copies.off || EntryList.copies.first[node->form][node->mult] != node) return;
  EntryNode* next = node->next;
  SetCopyFirst(node->form, node->mult, next != nullptr && SameCopy(*next, *node) ? next : nullptr);
}

// Walks from the tail and reads prev before the node is freed. Nodes are not unlinked one by one;
// the pointers and the index are cleared together at the end.
void FreeEveryNode() {
  EntryNode* node = EntryList.tail;
  while (node != nullptr) {
    EntryNode* before = node->prev;
    if (IsDetailLine(*node)) FreeDetailColumns(node);
    FreeEntryNode(node);
    node = before;
  }
  EntryList.head = nullptr;
  EntryList.tail = nullptr;
  CurrentNode = nullptr;
  FormAnchor = nullptr;
  ClearCopyIndex();
}

}  // namespace

// Exact lookup: null when the copy is absent, the numbers are out of range or the index is off.
// Unlike CopyStartNode it does not look at the bypassed flag.
EntryNode* CopyFirstNode(int form, int mult) {
  const CopyIndex& index = EntryList.copies;
  if (index.off || form < 1 || form >= CopyIndex::kForms || mult < 1 || mult >= CopyIndex::kCopies) return nullptr;
  return index.first[form][mult];
}

// Picks a starting point for a forward search without walking the list. Null means the index
// cannot help and the caller must start elsewhere; the tail means that no indexed copy lies at or
// after the wanted one.
EntryNode* CopyStartNode(int form, int mult) {
  const CopyIndex& index = EntryList.copies;
  if (index.off || index.bypassed || EntryList.head == nullptr) return nullptr;
  if (form < 1 || form >= CopyIndex::kForms) return nullptr;
  if (!HasMultiples(form)) mult = 1;
  if (mult < 1 || mult >= CopyIndex::kCopies) return nullptr;
  // The first present copy at or after (form, mult).
  for (int f = form, m = mult; f < CopyIndex::kForms; ++f, m = 0) {
    for (int word = m >> 6; word < 2; ++word) {
      uint64_t bits = index.present[f][word];
      // Masks off the copies before m in the first word looked at: for m 70 the bits of 64 to 69
      // go. Later words are taken whole, and m restarts at 0 for each following form.
      if (word == m >> 6) bits &= ~uint64_t{0} << (m & 63);
      if (bits != 0) return index.first[f][word * 64 + std::countr_zero(bits)];
    }
  }
  return EntryList.tail;
}

// ---------------------------------------------------------------------------
// CellValue

void CopyCellValue(CellValue* dest, const CellValue& source) {
  // Copies as many bytes as the source record has and does not check the room at dest, so the
  // caller must have compared the lengths.
  std::memmove(static_cast<void*>(dest), &source, static_cast<size_t>(CellRecordSize(source)));
}

void ClearCellValue(CellValue* value) {
  value->length = 0;
  value->kind = 0;
  value->payload[0] = 0;
}

int16_t CellDayNumber(const CellValue& value) {
  if (value.kind != 'v' || value.length < 2) return 0;
  // The low byte comes first: bytes 16 and 39 give 16 + 39 * 256 = 10000.
  return static_cast<int16_t>(value.payload[0] | (value.payload[1] << 8));
}

const char* CellFormulaText(const CellValue& value) {
  if (value.kind != 'f' || value.length < 10) return nullptr;
  return TextAt(value, 9);
}

const char* CellShownText(const CellValue& value) {
  switch (value.kind) {
    case 'n':
      return value.length >= 9 ? OrEmpty(TextAt(value, 9)) : "";
    case 'f':
      // Byte 8 holds the distance from the formula text to the value text. A formula of 3
      // characters stores 4, so the value text starts at payload 13.
      return value.length >= 10 ? OrEmpty(TextAt(value, 9 + value.payload[8])) : "";
    case 'v':
      return value.length >= 2 ? OrEmpty(TextAt(value, 2)) : "";
    case 'a':
      return value.length >= kCarryDestinationBytes ? OrEmpty(TextAt(value, kCarryDestinationBytes)) : "";
    case kDetailLineKind:
      return "";
    default:
      return OrEmpty(TextAt(value, 0));
  }
}

// For a formula this gives the formula itself, where CellShownText gives its value text; other
// kinds read the same either way.
const char* CellTypedText(const CellValue& value) {
  if (value.kind == 'f') return OrEmpty(CellFormulaText(value));
  return CellShownText(value);
}

void MakeTextValue(CellValue* out, uint8_t kind, const char* text) {
  const int length = CappedLength(text, kMaxLengthByte);
  out->length = static_cast<uint8_t>(length);
  out->kind = kind;
  if (length > 0) std::memcpy(out->payload, text, static_cast<size_t>(length));
  out->payload[length] = 0;
}

void MakeNumberValue(CellValue* out, double number, const char* text) {
  // The number takes 8 bytes and a zero follows it, so at most 246 characters of text remain
  // within the length byte; longer text is cut.
  const int length = CappedLength(text, kMaxLengthByte - 9);
  out->length = static_cast<uint8_t>(9 + length);
  out->kind = 'n';
  std::memcpy(out->payload, &number, sizeof number);
  out->payload[8] = 0;
  if (length > 0) std::memcpy(out->payload + 9, text, static_cast<size_t>(length));
  out->payload[9 + length] = 0;
}

void MakeDateValue(CellValue* out, int16_t dayNumber, const char* text) {
  const int length = CappedLength(text, kMaxLengthByte - 2);
  const auto day = static_cast<uint16_t>(dayNumber);
  out->length = static_cast<uint8_t>(2 + length);
  out->kind = 'v';
  out->payload[0] = static_cast<uint8_t>(day & 0xFF);
  out->payload[1] = static_cast<uint8_t>(day >> 8);
  if (length > 0) std::memcpy(out->payload + 2, text, static_cast<size_t>(length));
  out->payload[2 + length] = 0;
}

void MakeFormulaValue(CellValue* out, double number, const char* formula, const char* valueText) {
  // L = 9 + (formula + 1) + (value text + 1) must fit the length byte.
  constexpr int kTextRoom = kMaxLengthByte - 11;
  // The formula gets the room first and the value text only what is left of 244, so a long formula
  // shortens the shown value.
  int formulaLength = CappedLength(formula, kTextRoom);
  int valueLength = CappedLength(valueText, kTextRoom - formulaLength);
  const int offset = formulaLength + 1;
  // Formula 1+2 with value 3 gives offset 4 and length 9 + 4 + 1 + 1 = 15. The texts then start at
  // payload 9 and 13, and payload 15 is the closing byte.
  out->length = static_cast<uint8_t>(9 + offset + valueLength + 1);
  out->kind = 'f';
  std::memcpy(out->payload, &number, sizeof number);
  out->payload[8] = static_cast<uint8_t>(offset);
  if (formulaLength > 0) std::memcpy(out->payload + 9, formula, static_cast<size_t>(formulaLength));
  out->payload[9 + formulaLength] = 0;
  if (valueLength > 0) std::memcpy(out->payload + 9 + offset, valueText, static_cast<size_t>(valueLength));
  out->payload[9 + offset + valueLength] = 0;
  out->payload[out->length] = 0;  // the record's last byte
}

// ---------------------------------------------------------------------------
// Keys

EntryKey CurrentKey() {
  return {CurrentPosition.form, CurrentPosition.mult, CurrentPosition.item, CurrentPosition.sub};
}

CellValue* DetailColumn(const EntryNode& node, int column) {
  if (column < 0 || column >= DetailColumnCount(node)) return nullptr;
  CellValue* block;
  // The column pointers lie in the byte payload, and copying them out bytewise needs no pointer
  // alignment there.
  std::memcpy(&block, node.value.payload + column * sizeof block, sizeof block);
  return block;
}

void SetDetailColumn(EntryNode* node, int column, CellValue* block) {
  if (column < 0 || column >= DetailColumnCount(*node)) return;
  std::memcpy(node->value.payload + column * sizeof block, &block, sizeof block);
}

// ---------------------------------------------------------------------------
// Searches

namespace {

// Moves forward to the first node at or after the key, or to the last node when the list ends
// first. The result may therefore be a neighbour, and the caller must test its key. It never steps
// back, so start must not lie behind the target.
EntryNode* SearchForward(EntryNode* start, int targetItem) {
  EntryNode* p = start;
  if (p == nullptr) return nullptr;
  const int form = CurrentPosition.form;
  const int mult = CurrentPosition.mult;
  const int sub = CurrentPosition.sub;
  const int item = targetItem;
  // One step forward; false when there is no following node (p is then the answer).
  auto step = [&p]() {
    if (p->next == nullptr) return false;
    p = p->next;
    return true;
  };

  while (p->form < form)
    if (!step()) return p;
  if (HasMultiples(form)) {
    // The guards on 1 here and below skip loops that could not step, since 1 is the lowest valid
    // mult, item and sub.
    if (mult > 1)
      while (p->form == form && p->mult < mult)
        if (!step()) return p;
    if (item > 1)
      while (p->form == form && p->mult == mult && p->item < item)
        if (!step()) return p;
    if (sub > 1)
      while (p->form == form && p->mult == mult && p->item == item && p->sub < sub)
        if (!step()) return p;
  } else {
    if (item > 1)
      while (p->form == form && p->item < item)
        if (!step()) return p;
    if (sub > 1)
      while (p->form == form && p->item == item && p->sub < sub)
        if (!step()) return p;
  }
  return p;
}

}  // namespace

EntryNode* FindForward(EntryNode* start) { return SearchForward(start, CurrentPosition.item); }

EntryNode* FindItemForward(EntryNode* start, int16_t item) { return SearchForward(start, item); }

// Chooses the cheapest start: the copy index when `from` is in another copy, otherwise `from`
// itself, forward or backward by key.
EntryNode* FindNear(EntryNode* from) {
  const int form = CurrentPosition.form;
  const bool inTargetCopy =
      from != nullptr && from->form == form && (!HasMultiples(form) || from->mult == CurrentPosition.mult);
  if (!inTargetCopy)
    if (EntryNode* start = CopyStartNode(form, CurrentPosition.mult)) return FindForward(start);
  if (from == nullptr) return FindForward(EntryList.head);
  if (CompareKeys(KeyOf(*from), CurrentKey()) <= 0) return FindForward(from);
  // Behind `from` in its copy: forward from the copy's first node when the target's
  // item lies nearer to that node's than to from's (items stand for the nodes between).
  const CopyIndex& index = EntryList.copies;
  if (!index.off && !index.bypassed) {
    const EntryNode* start = index.first[from->form][from->mult];
    // With a first item of 10, `from` at item 200 and a target of 30, the distances are 20 and
    // 170, so the search restarts at the copy's first node.
    if (start != nullptr && CurrentPosition.item - start->item < from->item - CurrentPosition.item)
      return FindForward(index.first[from->form][from->mult]);
  }
  return FindBackward(from);
}

// Narrows backward by form, mult, item and sub in turn. The answer is the node at the key or one
// next to its place, on either side, which is why LinkAtCurrentNode compares keys before it links.
EntryNode* FindBackward(EntryNode* start) {
  EntryNode* q = start;
  if (q == nullptr) return nullptr;
  const int form = CurrentPosition.form;
  const int mult = CurrentPosition.mult;
  const int item = CurrentPosition.item;
  const int sub = CurrentPosition.sub;
  const bool multiples = HasMultiples(form);
  // Every step and every look at the preceding node needs one: without it q is the answer.
  auto inCopy = [&](const EntryNode* n) { return n->form == form && (!multiples || n->mult == mult); };
  auto onItem = [&](const EntryNode* n) { return inCopy(n) && n->item == item; };

  if (q->prev == nullptr) return q;
  while (q->prev->form > form) {
    q = q->prev;
    if (q->prev == nullptr) return q;
  }
  // Enters the wanted form at its last node, from which the narrower steps below go on.
  if (q->form > form && q->prev->form == form) {
    q = q->prev;
    if (q->prev == nullptr) return q;
  }

  if (multiples && q->mult > 1) {
    while (q->prev->form == form && q->prev->mult > mult) {
      q = q->prev;
      if (q->prev == nullptr) return q;
    }
    if (q->form == form && q->mult != mult && q->prev->form == form && q->prev->mult >= mult) {
      q = q->prev;
      if (q->prev == nullptr) return q;
    }
  }

  if (q->item > 1) {
    while (inCopy(q->prev) && q->prev->item > item) {
      q = q->prev;
      if (q->prev == nullptr) return q;
    }
    if (inCopy(q) && q->item > item && inCopy(q->prev) && q->prev->item >= item) {
      q = q->prev;
      if (q->prev == nullptr) return q;
    }
  }

  if (q->sub > 1) {
    while (onItem(q->prev) && q->prev->sub > sub) {
      q = q->prev;
      if (q->prev == nullptr) return q;
    }
    if (onItem(q) && q->sub > sub && onItem(q->prev) && q->prev->sub >= sub) q = q->prev;
  }
  return q;
}

// ---------------------------------------------------------------------------
// Nodes

EntryNode* NewCellNode(int length) {
  length = std::clamp(length, 0, kMaxLengthByte);
  const size_t realBytes = kNodeHeadBytes + static_cast<size_t>(length) + 3;
  // The heap is charged by the fixed sizes above, not by the real node size: a length of 10 is
  // charged 27, which is 14 for the head, 3 for the record's fixed bytes and 10.
  auto* node = static_cast<EntryNode*>(FarAllocCharged(realBytes, static_cast<uint32_t>(length) + 17));
  if (node == nullptr) return nullptr;
  // The key is left zero; the caller fills it in or ReplaceEntryNode copies it before the node
  // counts as an entry.
  std::memset(static_cast<void*>(node), 0, realBytes);
  node->next = nullptr;
  node->prev = nullptr;
  node->value.length = static_cast<uint8_t>(length);
  return node;
}

EntryNode* NewDetailLineNode(int count) {
  count = std::clamp(count, 0, kMaxLengthByte);
  const size_t realBytes = kNodeHeadBytes + 2 + static_cast<size_t>(count) * sizeof(CellValue*);
  // Pointers are charged at 4 bytes whatever their real size: 5 columns cost 14 + 2 + 20 = 36.
  const uint32_t charged = kChargedNodeHead + 2 + kChargedColumnPointer * static_cast<uint32_t>(count);
  auto* node = static_cast<EntryNode*>(FarAllocCharged(realBytes, charged));
  if (node == nullptr) return nullptr;
  std::memset(static_cast<void*>(node), 0, realBytes);
  node->next = nullptr;
  node->prev = nullptr;
  // In a detail line the length byte holds the number of columns, not a count of payload bytes.
  node->value.length = static_cast<uint8_t>(count);
  node->value.kind = kDetailLineKind;
  for (int column = 0; column < count; ++column) SetDetailColumn(node, column, nullptr);
  return node;
}

CellValue* NewColumnBlock(int length) {
  length = std::clamp(length, 0, kMaxLengthByte);
  auto* block = static_cast<CellValue*>(FarAlloc(static_cast<uint32_t>(length) + 3));
  if (block == nullptr) return nullptr;
  std::memset(static_cast<void*>(block), 0, static_cast<size_t>(length) + 3);
  block->length = static_cast<uint8_t>(length);
  return block;
}

// Frees the node alone. Column blocks must have been freed or moved to another node before.
void FreeEntryNode(EntryNode* node) { FarFree(node); }

void FreeDetailColumns(EntryNode* node) {
  if (node == nullptr || !IsDetailLine(*node)) return;
  for (int column = 0; column < DetailColumnCount(*node); ++column) {
    FarFree(DetailColumn(*node, column));
    // The emptied slot keeps a second call from freeing the same block again.
    SetDetailColumn(node, column, nullptr);
  }
}

// Links the node directly before or after CurrentNode, so the cursor must already stand next to
// the right place. Only the side is worked out here, and the new node becomes the cursor.
void LinkAtCurrentNode(EntryNode* node) {
  const EntryKey key = KeyOf(*node);
  if (CurrentNode == nullptr && EntryList.head != nullptr) {
    // No cursor into a non-empty list: take the first node not below the key, or the tail.
    CurrentNode = CopyStartNode(key.form, key.mult);
    if (CurrentNode == nullptr) CurrentNode = EntryList.head;
    while (CurrentNode->next != nullptr && CompareKeys(KeyOf(*CurrentNode), key) < 0)
      CurrentNode = CurrentNode->next;
  }
  if (CurrentNode == nullptr) {
    node->next = nullptr;
    node->prev = nullptr;
    EntryList.head = EntryList.tail = node;
    FormAnchor = CurrentNode = node;
    IndexLinked(node);
    return;
  }
  if (CompareKeys(key, KeyOf(*CurrentNode)) > 0) {
    node->prev = CurrentNode;
    node->next = CurrentNode->next;
    if (node->next != nullptr) node->next->prev = node;
    else EntryList.tail = node;
    CurrentNode->next = node;
  } else {
    node->next = CurrentNode;
    node->prev = CurrentNode->prev;
    if (node->prev != nullptr) node->prev->next = node;
    else EntryList.head = node;
    CurrentNode->prev = node;
    // The anchor moves to a node put directly in front of it, so it does not end up behind the new
    // one.
    if (FormAnchor == CurrentNode) FormAnchor = node;
  }
  CurrentNode = node;
  IndexLinked(node);
}

// Adds at the tail without comparing keys, and moves the cursor only if there was none. A node
// that arrives out of order switches the copy index off.
void AppendEntryNode(EntryNode* node) {
  node->next = nullptr;
  node->prev = EntryList.tail;
  if (EntryList.tail != nullptr) EntryList.tail->next = node;
  else EntryList.head = node;
  EntryList.tail = node;
  if (CurrentNode == nullptr) CurrentNode = node;
  if (FormAnchor == nullptr) FormAnchor = node;
  IndexLinked(node);
}

void UnlinkEntryNode(EntryNode* node) {
  // Must come first, because it reads the node's next pointer, which is cleared below.
  IndexUnlinking(node);
  EntryNode* after = node->next;
  EntryNode* before = node->prev;
  if (before != nullptr) before->next = after;
  else EntryList.head = after;
  if (after != nullptr) after->prev = before;
  else EntryList.tail = before;
  // Cursor and anchor move to the following node, or to the preceding one at the end of the list,
  // so they never point at a node about to be freed.
  EntryNode* neighbour = after != nullptr ? after : before;
  if (CurrentNode == node) CurrentNode = neighbour;
  if (FormAnchor == node) FormAnchor = neighbour;
  node->next = nullptr;
  node->prev = nullptr;
  if (EntryList.head == nullptr) ClearCopyIndex();
}

// Links the given nodes in array order between `before` and `after`. The neighbours must be the
// ones that enclose the run, since links outside it are not searched for.
void RelinkRun(EntryNode* before, EntryNode* after, EntryNode* const* nodes, size_t count) {
  if (count == 0) return;
  EntryNode* prev = before;
  for (size_t i = 0; i < count; ++i) {
    EntryNode* p = nodes[i];
    p->prev = prev;
    if (prev != nullptr) prev->next = p;
    else EntryList.head = p;
    prev = p;
  }
  prev->next = after;
  if (after != nullptr) after->prev = prev;
  else EntryList.tail = prev;

  CopyIndex& index = EntryList.copies;
  if (index.off) return;
  // Here prev is the last node of the run. The index stays on only if the run is strictly ordered,
  // fits between its neighbours and belongs to one copy.
  bool ordered = InKeyOrder(before, nodes[0]) && InKeyOrder(prev, after);
  for (size_t i = 0; i < count && ordered; ++i)
    ordered = IndexableKey(*nodes[i]) && (i == 0 || (SameCopy(*nodes[i - 1], *nodes[i]) && InKeyOrder(nodes[i - 1], nodes[i])));
  if (!ordered) {
    index.off = true;
    return;
  }
  if (before == nullptr || !SameCopy(*before, *nodes[0])) SetCopyFirst(nodes[0]->form, nodes[0]->mult, nodes[0]);
}

// ---------------------------------------------------------------------------
// Store and delete

Notice StoreNotice(int stored) {
  if (stored == 0) return {};
  return Notice(stored, stored == kStoreNoMemory ? "Data input" : " insert ");
}

// Stores a plain value at CurrentPosition: over the old record if it fits, otherwise in a new node
// that replaces the old one or is linked at the cursor. The cursor must already be near the key,
// as a search is made here only when there is none.
int StoreCellValue(const CellValue& record) {
  const int length = record.length;
  if (record.kind == kDetailLineKind) {
    // Detail lines are made by the detail schedules, never from a record.
    return kStoreRefused;
  }
  if (CurrentNode == nullptr && EntryList.head != nullptr) CurrentNode = FindNear(nullptr);

  EntryNode* old = nullptr;
  if (IsCurrentKey(CurrentNode)) {
    // A detail line's block holds column pointers, not a record: it is always replaced.
    if (!IsDetailLine(*CurrentNode) && CurrentNode->value.length >= length) {
      // The copy also overwrites the length byte, which is the only note of the node's room. After
      // a value of 5 goes over one of 20, a value of 12 gets a new node.
      CopyCellValue(&CurrentNode->value, record);
      return 0;
    }
    old = CurrentNode;
  }
  // The old node, when it is to go, goes with its columns.
  auto dropOld = [old]() {
    if (old == nullptr) return;
    FreeDetailColumns(old);
    DeleteValue();
  };

  // A refused record also takes away the value that stood at the key, so the key is left empty.
  if (length > kMaxValueLength || length < 1) {
    dropOld();
    return kStoreRefused;
  }
  EntryNode* node = NewCellNode(length);
  if (node == nullptr) {
    // The value there stays: a full far heap loses nothing that was typed before.
    return kStoreNoMemory;
  }
  CopyCellValue(&node->value, record);

  if (old != nullptr) {
    // The replacement reads the old node's links and key, so the old node is freed only
    // afterwards.
    ReplaceEntryNode(old, node);
    FreeDetailColumns(old);
    FreeEntryNode(old);
    return 0;
  }

  node->form = static_cast<int8_t>(CurrentPosition.form);
  node->mult = static_cast<int8_t>(CurrentPosition.mult);
  node->item = CurrentPosition.item;
  node->sub = CurrentPosition.sub;
  LinkAtCurrentNode(node);
  return 0;
}

// Gives the fresh node the old one's place and key, so the order of the list cannot change. The
// old node is only detached; freeing it, and its columns if they were not moved, is up to the
// caller.
void ReplaceEntryNode(EntryNode* old, EntryNode* fresh) {
  fresh->next = old->next;
  fresh->prev = old->prev;
  fresh->form = old->form;
  fresh->mult = old->mult;
  fresh->item = old->item;
  fresh->sub = old->sub;
  if (fresh->prev != nullptr) fresh->prev->next = fresh;
  else EntryList.head = fresh;
  if (fresh->next != nullptr) fresh->next->prev = fresh;
  else EntryList.tail = fresh;
  if (FormAnchor == old) FormAnchor = fresh;
  if (CurrentNode == old) CurrentNode = fresh;
  old->next = old->prev = nullptr;
  if (!EntryList.copies.off && EntryList.copies.first[fresh->form][fresh->mult] == old)
    SetCopyFirst(fresh->form, fresh->mult, fresh);
}

// Does nothing unless the cursor is exactly at CurrentPosition, so a search that ended on a
// neighbour deletes nothing.
void DeleteValue() {
  if (!IsCurrentKey(CurrentNode)) return;
  EntryNode* node = CurrentNode;
  // A file can put a detail line where a plain cell belongs; it goes with its columns
  // wherever it is deleted from.
  if (IsDetailLine(*node)) FreeDetailColumns(node);
  UnlinkEntryNode(node);
  FreeEntryNode(node);
}

// Leaves CurrentPosition.item at the given item. Because the search only goes forward, start must
// not lie beyond that item; null or empty text deletes the value.
int PutText(EntryNode* start, int16_t item, const char* text) {
  CurrentPosition.item = item;
  CurrentNode = FindForward(start);
  if (text == nullptr || *text == '\0') {
    DeleteValue();
    return 0;
  }
  CellValue record{};
  MakeTextValue(&record, 't', text);
  return StoreCellValue(record);
}

int PutNumberText(EntryNode* start, int16_t item, const char* text) {
  CurrentPosition.item = item;
  CurrentNode = FindForward(start);
  // Only null deletes here. An empty text is stored as a number record of length 9 with the value
  // 0.
  if (text == nullptr) {
    DeleteValue();
    return 0;
  }
  CellValue record{};
  MakeNumberValue(&record, 0.0, text);
  return StoreCellValue(record);
}

void DeleteItem(EntryNode* start, int16_t item) {
  CurrentPosition.item = item;
  CurrentNode = FindForward(start);
  DeleteValue();
}

void FreeAllEntries() { FreeEveryNode(); }

bool IsValidEntry(const EntryNode* node) {
  if (node == nullptr) return false;
  if (node->form < 1 || node->form > 40) return false;
  if (node->mult < 1 || node->mult > 99) return false;
  if (node->item < 1 || node->item > 999) return false;
  if (node->sub < 1 || node->sub > DetailLineLimit) return false;
  // A plain cell may exist only at sub 1; higher subs are reserved for detail lines.
  if (node->sub > 1 && !IsDetailLine(*node)) return false;
  return true;
}

void ResetEntryListState() {
  FreeEveryNode();
  // Freeing the list turns the index on again but leaves this flag alone, so it is cleared
  // separately.
  EntryList.copies.bypassed = false;
  DetailLineLimit = 100;
  CurrentPosition = {1, 1, 1, 1};
}
