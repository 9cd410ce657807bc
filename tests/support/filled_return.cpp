#include "support/filled_return.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "model/entrylist.h"
#include "model/formtypes.h"
#include "support/forms.h"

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
    EXPECT_EQ(FillFormCopy(form, 1), 0) << "form " << form;
    if (FormTypeOf(form).maxMultiples > 1) {
      EXPECT_EQ(FillFormCopy(form, 2), 0) << "form " << form << " copy 2";
    }
  }
}
