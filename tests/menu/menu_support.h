// Key scripts and list set-up shared by the menu tests.
#pragma once
#include <string>

#include "model/entrylist.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "startup/state.h"

namespace menutest {

inline void PushEsc() { PushKey(27, Scan::Esc); }
inline void PushEnter() { PushKey(13, Scan::Enter); }

inline std::string Padded(const std::string& text, size_t width = 80) {
  return text.size() >= width ? text.substr(0, width) : text + std::string(width - text.size(), ' ');
}

// Runs a screen routine until the key script is used up; true when it ran out of keys.
template <typename F>
bool RunUntilKeysRunOut(F routine) {
  try {
    routine();
  } catch (const HeadlessKeysExhausted&) {
    return true;
  }
  return false;
}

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

// Keys of an entry list, in order, as "form.mult.item.sub" separated by blanks.
inline std::string ListKeys() {
  std::string out;
  for (EntryNode* n = EntryList.head; n; n = n->next) {
    if (!out.empty()) out += ' ';
    out += std::to_string(n->form) + "." + std::to_string(n->mult) + "." + std::to_string(n->item) +
           "." + std::to_string(n->sub);
  }
  return out;
}

}  // namespace menutest
