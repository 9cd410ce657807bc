// A return with a value in every typed cell of every form, computed as a whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "compute/framework.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "platform/headless.h"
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

// The whole entry list as text: keys and shown values.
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

}  // namespace

TEST(AllFormsCompute, EveryFormFilledComputesAndASecondComputationChangesNothing) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(PARVEL_BUILD_DIR), 0);
  ASSERT_EQ(LoadDescriptions(), 0);
  BuildFormIndex();
  ASSERT_EQ(chdir(cwd), 0);
  for (int form = 1; form <= 40; ++form) {
    if (FormListPosition[form] == 0) continue;
    FillCopy(form, 1);
    if (FormTypeOf(form).maxMultiples > 1) FillCopy(form, 2);
  }
  CurrentPosition = {1, 1, 1, 1};
  CurrentNode = FindForward(EntryList.head);
  FormAnchor = CurrentNode;
  // Forms computed before the forms that feed them (Form 4797 before Form 4684)
  // settle on the second computation; after that nothing changes.
  Compute(1);
  Compute(1);
  std::string first = ListImage();
  Compute(1);
  EXPECT_EQ(ListImage(), first);
  EXPECT_NE(first.find("1,1,102,1:"), std::string::npos) << "total income computed";
}
