// Looking at the entry list in tests.
#pragma once
#include <string>

#include "model/carrycode.h"
#include "model/entrylist.h"

// "form.mult.item.sub" of a node, "none" for null.
inline std::string KeyText(const EntryNode* node) {
  if (node == nullptr) return "none";
  return std::to_string(node->form) + "." + std::to_string(node->mult) + "." + std::to_string(node->item) +
         "." + std::to_string(node->sub);
}

// The keys of the whole list in order, separated by blanks.
inline std::string ListKeys() {
  std::string out;
  for (const EntryNode* n = EntryList.head; n != nullptr; n = n->next) out += (out.empty() ? "" : " ") + KeyText(n);
  return out;
}

// The node with this key, or null.
inline const EntryNode* NodeAt(int form, int mult, int item, int sub) {
  for (const EntryNode* p = EntryList.head; p != nullptr; p = p->next)
    if (p->form == form && p->mult == mult && p->item == item && p->sub == sub) return p;
  return nullptr;
}

// The return in memory as a client file's bytes (what File > Save writes).
inline std::string ClientFileBytes() {
  std::string out;
  for (const EntryNode* node = EntryList.head; node != nullptr; node = node->next) {
    const auto* record = reinterpret_cast<const char*>(EntryRecordBytes(node));
    if (!IsDetailLine(*node)) {
      // A cell emptied in place has no value to keep; it is not saved.
      if (node->value.length < 1 || node->value.length > kMaxValueLength) continue;
      out.append(record, static_cast<size_t>(node->value.length) + 9);
      continue;
    }
    out.append(record, 8);
    for (int column = 0; column < DetailColumnCount(*node); ++column) {
      const CellValue* value = DetailColumn(*node, column);
      if (value == nullptr || value->length < 1 || value->length > kMaxValueLength) out.push_back('\0');
      else out.append(reinterpret_cast<const char*>(value), static_cast<size_t>(value->length) + 3);
    }
  }
  return out;
}

inline int EntryCount() {
  int n = 0;
  for (const EntryNode* p = EntryList.head; p != nullptr; p = p->next) ++n;
  return n;
}

// A carry code's destination naming the cell (form, mult, item).
inline CarryDestination CarryToCell(int form, int mult, int item) {
  CarryDestination destination{};
  destination.form = static_cast<uint8_t>(form);
  destination.mult = static_cast<uint8_t>(mult);
  destination.item = static_cast<int16_t>(item);
  destination.sub = 1;
  return destination;
}
