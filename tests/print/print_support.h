// Printer capture, hand-made descriptions and entries for the print tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "menu/settings.h"
#include "model/entrylist.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "console/state.h"
#include "support/dos_temp.h"
#include "support/forms.h"
#include "support/keys.h"
#include "support/screen.h"

namespace printtest {

// A description record with its own item number and line advance.
struct Record {
  int form;
  int item;
  int textWidth;
  int cellWidth;
  int advance;
  char kind;
  std::string label;
};

inline std::string RecordBytes(const std::vector<Record>& records) {
  std::string out;
  for (const Record& r : records) {
    out.push_back(static_cast<char>(r.form));
    out.push_back(static_cast<char>(r.item & 0xFF));
    out.push_back(static_cast<char>(r.item >> 8));
    out.push_back(static_cast<char>(r.textWidth));
    out.push_back(static_cast<char>(r.cellWidth));
    out.push_back(static_cast<char>(r.advance));
    out.push_back(r.kind);
    out += r.label;
    out.push_back('\0');
  }
  return out;
}

inline bool LoadRecords(const std::vector<Record>& records) { return LoadDescriptionBytes(RecordBytes(records)); }

inline void At(int form, int mult, int item, int sub) {
  CurrentPosition = {static_cast<int16_t>(form), static_cast<int16_t>(mult), static_cast<int16_t>(item),
                     static_cast<int16_t>(sub)};
  CurrentNode = EntryList.head ? FindForward(EntryList.head) : nullptr;
}

// A number cell whose typed text is `text`.
inline void StoreNumber(int form, int mult, int item, const char* text) {
  At(form, mult, item, 1);
  CellValue value;
  MakeNumberValue(&value, std::atof(text), text);
  StoreCellValue(value);
}

inline void StoreText(int form, int mult, int item, const char* text, uint8_t kind = 'T') {
  At(form, mult, item, 1);
  CellValue value;
  MakeTextValue(&value, kind, text);
  StoreCellValue(value);
}

// A detail line; each column holds a number when its text starts with a digit or
// "-", a text otherwise, and nothing when absent.
inline void StoreLine(int form, int mult, int item, int sub, const std::vector<std::optional<std::string>>& columns) {
  At(form, mult, item, sub);
  EntryNode* node = NewDetailLineNode(static_cast<int>(columns.size()));
  node->form = static_cast<int8_t>(form);
  node->mult = static_cast<int8_t>(mult);
  node->item = static_cast<int16_t>(item);
  node->sub = static_cast<int16_t>(sub);
  for (size_t c = 0; c < columns.size(); ++c) {
    if (!columns[c]) continue;
    const std::string& text = *columns[c];
    CellValue* block = NewColumnBlock(static_cast<int>(text.size()) + 9);
    if (!text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '-'))
      MakeNumberValue(block, std::atof(text.c_str()), text.c_str());
    else
      MakeTextValue(block, 'T', text.c_str());
    SetDetailColumn(node, static_cast<int>(c), block);
  }
  LinkAtCurrentNode(node);
}

// Lines as the printer receives them: split after each line feed, carriage
// returns kept.
inline std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : bytes) {
    line.push_back(c);
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Every test prints into its own file with no pause and no delay.
class PrinterTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    path_ = dir_.hostPath("printer.out");
    SetPrinterOutput(path_.c_str());
    PrintDelay = 0;
    PauseBetweenForms = 0;
    PrintDestination = 1;
  }
  std::string Printed() const { return Printed(path_); }
  static std::string Printed(const std::string& path) {
    PrinterFlush();
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> PrintedLines() const { return SplitLines(Printed()); }
  // Output into a new file of its own (for the cases of a table).
  void NewOutput(int number) {
    path_ = dir_.hostPath("out-" + std::to_string(number));
    SetPrinterOutput(path_.c_str());
  }
  // The printed line that contains `text`, or "".
  std::string LineWith(const std::string& text) const {
    for (const std::string& line : PrintedLines())
      if (line.find(text) != std::string::npos) return line;
    return "";
  }

  DosTempDir dir_;
  std::string path_;
};

inline int Count(const std::string& haystack, const std::string& needle) {
  int n = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + needle.size())) ++n;
  return n;
}

}  // namespace printtest
