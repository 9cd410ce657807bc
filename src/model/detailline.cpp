/*
 * Stores and erases one column value of the detail line whose key is CurrentPosition. Both
 * operations first move CurrentNode with FindNear and then work on that node, so CurrentPosition
 * must be set beforehand. A line owns one heap block per filled column. Storing prepares whatever
 * memory it needs before it touches the list, and erasing removes the line once no column is left.
 */
#include "model/detailline.h"

#include <algorithm>

#include "model/detailtable.h"
#include "model/entrylist.h"
#include "model/messages.h"
#include "model/position.h"
#include "platform/farheap.h"

namespace {

bool LineHasValue(const EntryNode& node) {
  for (int c = 0; c < DetailColumnCount(node); ++c)
    if (DetailColumn(node, c) != nullptr) return true;
  return false;
}

}  // namespace

Notice StoreDetailColumn(int column, int columnCount, const CellValue& record) {
  const int length = record.length;
  if (length > kMaxValueLength || length < 1 || column < 0 || column > kMaxDetailColumns - 1)
    return {Message::LengthError, " insert "};
  // FindNear can stop on a neighbour of the key, so the exact match is tested before the node is
  // used.
  CurrentNode = FindNear(CurrentNode);
  EntryNode* line = IsCurrentKey(CurrentNode) ? CurrentNode : nullptr;
  const bool usable = line != nullptr && IsDetailLine(*line) && column < DetailColumnCount(*line);
  if (usable) {
    CellValue* block = DetailColumn(*line, column);
    if (block != nullptr && block->length >= length + 3) {
      CopyCellValue(block, record);
      return {};
    }
  }

  // A line to make, or to remake with room for the column (a line from an older
  // or damaged file may have fewer columns; a plain cell may sit at its key).
  EntryNode* fresh = nullptr;
  if (!usable) {
    const int had = line != nullptr && IsDetailLine(*line) ? DetailColumnCount(*line) : 0;
    // The old column count is included so that no existing block loses its slot: columnCount 2,
    // column 4 and 3 old columns give 5.
    const int count = std::max({std::min(columnCount, kMaxDetailColumns), column + 1, had});
    fresh = NewDetailLineNode(count);
    if (fresh == nullptr) return {Message::NoMemory, "Sub base"};
  }
  CellValue* block = NewColumnBlock(length);
  if (block == nullptr) {
    if (fresh != nullptr) FreeEntryNode(fresh);
    return {Message::NoMemory, "Data input"};
  }
  CopyCellValue(block, record);

  if (fresh != nullptr) {
    if (line != nullptr) {
      // The blocks change owner by pointer, so the old node is freed without its columns.
      if (IsDetailLine(*line))
        for (int c = 0; c < DetailColumnCount(*line); ++c) SetDetailColumn(fresh, c, DetailColumn(*line, c));
      else
        FreeDetailColumns(line);
      ReplaceEntryNode(line, fresh);
      FreeEntryNode(line);
    } else {
      fresh->form = static_cast<int8_t>(CurrentPosition.form);
      fresh->mult = static_cast<int8_t>(CurrentPosition.mult);
      fresh->item = CurrentPosition.item;
      fresh->sub = CurrentPosition.sub;
      LinkAtCurrentNode(fresh);
    }
    line = fresh;
  }
  // The previous block is released only now, after its replacement exists.
  FarFree(DetailColumn(*line, column));
  SetDetailColumn(line, column, block);
  return {};
}

void EraseDetailColumnAt(int column) {
  CurrentNode = FindNear(CurrentNode);
  EntryNode* line = CurrentNode;
  if (!IsCurrentKey(line) || !IsDetailLine(*line)) return;
  CellValue* block = DetailColumn(*line, column);
  if (block != nullptr) {
    FarFree(block);
    SetDetailColumn(line, column, nullptr);
  }
  // DeleteValue acts on CurrentNode, which is still this line.
  if (!LineHasValue(*line)) DeleteValue();
}
