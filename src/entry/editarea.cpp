#include "entry/editarea.h"

#include <cstring>

EditAreaData EditArea{};

void ResetEditAreaState() {
  EditArea.width = 0;
  EditArea.column = 0;
  EditArea.row = 0;
  ClearCellValue(&EditArea.value);
  std::memset(EditArea.value.payload, 0, sizeof EditArea.value.payload);
  EditArea.length = 0;
  EditArea.cursor = 0;
  EditArea.result = 0.0;
}
