#include "support/filled_return.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "model/descriptions.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "startup/state.h"

namespace {

void StoreAt(int form, int mult, int item, const CellValue& value) {
  CurrentPosition = {static_cast<int16_t>(form), static_cast<int16_t>(mult), static_cast<int16_t>(item), 1};
  CurrentNode = FindForward(EntryList.head);
  if (CurrentNode == nullptr) CurrentNode = EntryList.head;
  ASSERT_EQ(StoreCellValue(value), 0);
}

// Fills every lower-case cell of the form copy with a plausible value of its kind.
void FillCopy(int form, int mult) {
  for (const DescriptionNode* p = FormDescriptionIndex[form]; p != nullptr && p->form == form; p = p->next) {
    if (p->cellWidth == 0) continue;
    CellValue value;
    char text[16];
    switch (p->cellKind) {
      case 'n':
        std::snprintf(text, sizeof text, "%d", 100 + p->item * 7);
        MakeNumberValue(&value, 100 + p->item * 7, text);
        break;
      case 'r':
        MakeNumberValue(&value, 20, "20");
        break;
      case 'b': case 'y': case 't': case 'd': case 'w': case 'z':
        MakeTextValue(&value, static_cast<uint8_t>(p->cellKind - 32), "X");
        break;
      case 's': case 'e':
        MakeTextValue(&value, static_cast<uint8_t>(p->cellKind - 32), "123456789");
        break;
      case 'c': case 'o':
        MakeTextValue(&value, static_cast<uint8_t>(p->cellKind - 32), mult == 2 ? "S" : "T");
        break;
      case 'v':
        MakeDateValue(&value, 3200, "4/15/88");
        break;
      default:
        continue;  // protected, carry-code and schedule-fed cells
    }
    StoreAt(form, mult, p->item, value);
  }
}

}  // namespace

std::string ListImage() {
  std::string out;
  for (const EntryNode* p = EntryList.head; p != nullptr; p = p->next) {
    char key[48];
    std::snprintf(key, sizeof key, "%d,%d,%d,%d:", p->form, p->mult, p->item, p->sub);
    out += key;
    out += IsDetailLine(*p) ? "line" : CellShownText(p->value);
    out += '\n';
  }
  return out;
}


void FillEveryForm() {
  for (int form = 1; form <= 40; ++form) {
    if (FormListPosition[form] == 0) continue;
    FillCopy(form, 1);
    if (FormTypeOf(form).maxMultiples > 1) FillCopy(form, 2);
  }
}
