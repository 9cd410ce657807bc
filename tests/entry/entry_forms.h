// Small form descriptions for the detail window and carry-code tests, written as
// a description file and loaded by the program's own loader.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/descriptions.h"
#include "console/state.h"
#include "support/forms.h"
#include "worksheet/movement.h"
#include "worksheet/view.h"

namespace entry_forms {

struct Cell {
  int textWidth;
  int cellWidth;
  char kind;
};

class FormBytes {
 public:
  // One screen line of the form: each cell is a description record with the next item.
  void Line(int form, const std::vector<Cell>& cells) {
    if (form != form_) {
      form_ = form;
      item_ = 1;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
      const Cell& c = cells[i];
      bytes_.push_back(static_cast<char>(form));
      bytes_.push_back(static_cast<char>(item_ & 0xFF));
      bytes_.push_back(static_cast<char>(item_ >> 8));
      bytes_.push_back(static_cast<char>(c.textWidth));
      bytes_.push_back(static_cast<char>(c.cellWidth));
      bytes_.push_back(static_cast<char>(i + 1 == cells.size() ? 1 : 0));
      bytes_.push_back(c.kind);
      char label[16];
      std::snprintf(label, sizeof label, "L%d", item_);
      bytes_ += std::string(label).substr(0, static_cast<size_t>(c.textWidth));
      bytes_.push_back('\0');
      ++item_;
    }
  }
  int NextItem() const { return item_; }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  int form_ = 0;
  int item_ = 1;
};

inline bool LoadFormBytes(const std::string& bytes) { return LoadDescriptionBytes(bytes); }

// The description file the build makes from the form sources.
inline bool LoadBuiltForms() { return LoadBuiltDescriptions(); }

// Form 1040: items 1 to 4 numbers (item 4 a text), item 5 a carry-code cell,
// items 6 to 80 labels without cells, item 81 the wages cell fed by its schedule,
// item 82 an upper-case cell without a schedule, then numbers to item 207.
// Schedule A: item 1 a text, then numbers to item 61.
inline bool LoadEntryTestForms() {
  FormBytes f;
  f.Line(1, {{10, 14, 'n'}, {10, 14, 'n'}});
  f.Line(1, {{10, 14, 'n'}, {10, 14, 't'}});
  f.Line(1, {{20, 12, 'a'}});
  std::vector<Cell> labels(75, Cell{0, 0, 't'});
  labels.back().textWidth = 10;
  f.Line(1, labels);
  f.Line(1, {{20, 14, 'N'}, {10, 14, 'N'}});
  while (f.NextItem() <= 207) {
    if (f.NextItem() == 207) f.Line(1, {{10, 14, 'n'}});
    else f.Line(1, {{10, 14, 'n'}, {10, 14, 'n'}});
  }
  f.Line(2, {{10, 20, 't'}, {10, 14, 'n'}});
  while (f.NextItem() <= 61) {
    if (f.NextItem() == 61) f.Line(2, {{10, 14, 'n'}});
    else f.Line(2, {{10, 14, 'n'}, {10, 14, 'n'}});
  }
  return LoadFormBytes(f.Bytes());
}

}  // namespace entry_forms

// The worksheet on Form 1040 of the entry test forms with the cursor on `item`.
inline void WorksheetAt(int item) {
  ASSERT_TRUE(entry_forms::LoadEntryTestForms());
  ShowFirstForm();
  for (int guard = 0; CurrentPosition.item < item && guard < 300; ++guard) MoveRight();
  ASSERT_EQ(CurrentPosition.item, item);
}
