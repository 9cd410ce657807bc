// Key scripts and list set-up shared by the menu tests.
#pragma once
#include <string>

#include "model/entrylist.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "console/state.h"
#include "support/entries.h"
#include "support/keys.h"
#include "support/screen.h"

namespace menutest {

using ::Padded;

// Stores a text cell, keeping the list in order.
inline void StoreText(int form, int mult, int item, int sub, const char* text) {
  CurrentPosition = {static_cast<int16_t>(form), static_cast<int16_t>(mult),
                     static_cast<int16_t>(item), static_cast<int16_t>(sub)};
  CurrentNode = EntryList.head ? FindForward(EntryList.head) : nullptr;
  CellValue value;
  MakeTextValue(&value, 't', text);
  StoreCellValue(value);
}

// A detail line with a text in each of its columns.
inline void StoreDetailLine(int form, int mult, int item, int sub, int columns) {
  CurrentPosition = {static_cast<int16_t>(form), static_cast<int16_t>(mult),
                     static_cast<int16_t>(item), static_cast<int16_t>(sub)};
  CurrentNode = EntryList.head ? FindForward(EntryList.head) : nullptr;
  EntryNode* node = NewDetailLineNode(columns);
  node->form = static_cast<int8_t>(form);
  node->mult = static_cast<int8_t>(mult);
  node->item = static_cast<int16_t>(item);
  node->sub = static_cast<int16_t>(sub);
  for (int c = 0; c < columns; ++c) {
    CellValue* block = NewColumnBlock(4);
    MakeTextValue(block, 'T', "abcd");
    SetDetailColumn(node, c, block);
  }
  LinkAtCurrentNode(node);
}

// Puts the worksheet on a form copy: position and the list cursors as on entering it.
inline void EnterCopy(int form, int mult, int item = 1, int sub = 1) {
  CurrentPosition = {static_cast<int16_t>(form), static_cast<int16_t>(mult), 1, 1};
  FormAnchor = EntryList.head ? FindForward(EntryList.head) : nullptr;
  CurrentPosition.item = static_cast<int16_t>(item);
  CurrentPosition.sub = static_cast<int16_t>(sub);
  CurrentNode = FormAnchor ? FindForward(FormAnchor) : nullptr;
}

}  // namespace menutest
