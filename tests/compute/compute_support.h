// Builds returns in the entry list and reads them back for the computation tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "compute/framework.h"
#include "model/entrylist.h"
#include "model/position.h"
#include "platform/farheap.h"

namespace compute_test {

inline void At(int form, int mult, int item, int sub = 1) {
  CurrentPosition = {static_cast<int16_t>(form), static_cast<int16_t>(mult), static_cast<int16_t>(item),
                     static_cast<int16_t>(sub)};
  FindCurrentCell();
}

inline void SetNumber(int form, int item, double value, int mult = 1) {
  At(form, mult, item);
  CellValue record;
  MakeNumberValue(&record, value, FormatNumber(value));
  StoreCellValue(record);
}

inline void SetFormula(int form, int item, double value, const char* formula, int mult = 1) {
  At(form, mult, item);
  CellValue record;
  MakeFormulaValue(&record, value, formula, FormatNumber(value));
  StoreCellValue(record);
}

inline void SetText(int form, int item, const char* text, uint8_t kind = 'T', int mult = 1) {
  At(form, mult, item);
  CellValue record;
  MakeTextValue(&record, kind, text);
  StoreCellValue(record);
}

inline void Check(int form, int item, int mult = 1) { SetText(form, item, "X", 'B', mult); }

// Puts a record into one column of a detail line, making the line when needed.
inline void SetColumn(int form, int item, int line, int column, int count, const CellValue& record, int mult = 1) {
  At(form, mult, item, line);
  if (IsCurrentKey(CurrentNode) && !IsDetailLine(*CurrentNode)) {
    DeleteValue();  // a plain value under the line's key gives way to the line
    At(form, mult, item, line);
  }
  EntryNode* node = CurrentNode;
  if (!IsCurrentKey(node)) {
    node = NewDetailLineNode(count);
    node->form = static_cast<int8_t>(form);
    node->mult = static_cast<int8_t>(mult);
    node->item = static_cast<int16_t>(item);
    node->sub = static_cast<int16_t>(line);
    LinkAtCurrentNode(node);
  }
  CellValue* block = NewColumnBlock(record.length);
  CopyCellValue(block, record);
  FarFree(DetailColumn(*node, column));
  SetDetailColumn(node, column, block);
}

inline void SetColumnNumber(int form, int item, int line, int column, int count, double value, int mult = 1) {
  CellValue record;
  MakeNumberValue(&record, value, FormatNumber(value));
  SetColumn(form, item, line, column, count, record, mult);
}

inline void SetColumnText(int form, int item, int line, int column, int count, const char* text, int mult = 1) {
  CellValue record;
  MakeTextValue(&record, 'T', text);
  SetColumn(form, item, line, column, count, record, mult);
}

inline const EntryNode* Node(int form, int item, int mult = 1, int sub = 1) {
  for (const EntryNode* node = EntryList.head; node != nullptr; node = node->next)
    if (node->form == form && node->mult == mult && node->item == item && node->sub == sub) return node;
  return nullptr;
}

inline bool Has(int form, int item, int mult = 1) { return Node(form, item, mult) != nullptr; }

inline double Number(int form, int item, int mult = 1) {
  const EntryNode* node = Node(form, item, mult);
  return node != nullptr ? CellNumber(node->value) : 0.0;
}

inline std::string Text(int form, int item, int mult = 1) {
  const EntryNode* node = Node(form, item, mult);
  return node != nullptr ? CellShownText(node->value) : std::string("<none>");
}

// A column of a detail line, or null.
inline const CellValue* Column(int form, int item, int line, int column, int mult = 1) {
  const EntryNode* node = Node(form, item, mult, line);
  return node != nullptr && IsDetailLine(*node) ? DetailColumn(*node, column) : nullptr;
}

// Every key in list order, with a check that the list is sorted and doubly linked.
inline std::vector<std::string> ListImage(bool* ordered) {
  std::vector<std::string> image;
  *ordered = true;
  const EntryNode* previous = nullptr;
  for (const EntryNode* node = EntryList.head; node != nullptr; node = node->next) {
    if (node->prev != previous) *ordered = false;
    if (previous != nullptr && CompareKeys(KeyOf(*previous), KeyOf(*node)) >= 0) *ordered = false;
    std::string entry = std::to_string(node->form) + "/" + std::to_string(node->mult) + "/" +
                        std::to_string(node->item) + "/" + std::to_string(node->sub) + " ";
    if (IsDetailLine(*node)) {
      for (int c = 0; c < DetailColumnCount(*node); ++c) {
        const CellValue* column = DetailColumn(*node, c);
        entry += column != nullptr ? CellShownText(*column) : "-";
        entry += "|";
      }
    } else {
      entry += static_cast<char>(node->value.kind);
      entry += CellShownText(node->value);
    }
    image.push_back(entry);
    previous = node;
  }
  if (previous != EntryList.tail) *ordered = false;
  return image;
}

}  // namespace compute_test
