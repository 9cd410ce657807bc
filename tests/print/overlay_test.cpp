// Form 1040 printed in Overlay and Fill_in_IRS modes to a PDF document: every value
// inside the box of its line on the form's page image.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "menu/printcommands.h"
#include "menu/settings.h"
#include "print/print.h"
#include "print_support.h"
#include "console/state.h"

using namespace printtest;

namespace {

// Stores one value for each box listed in a data file, prints Form 1040 to PDF in three settings,
// and checks with pdftotext that the middle of each printed word lies in its box. The box list
// drives both halves: the fixture enters a value per box, and the test then looks for the same
// item's text. ValueOf therefore has to give the typed and the printed spelling of one value.
// Boxes are measured on the page image and words in points, so positions are scaled before they
// are compared.
struct Box {
  int page, item, left, top, right, bottom;
  std::string line;
};

// A file that cannot be opened gives an empty list here; the size check at the start of the test
// is what turns that into a failure.
std::vector<Box> Boxes() {
  std::vector<Box> boxes;
  std::ifstream in(PARVEL_SOURCE_DIR "/tests/print/data/f1040-1988-boxes.txt");
  std::string text;
  while (std::getline(in, text)) {
    if (text.empty() || text[0] == '#') continue;
    std::istringstream fields(text);
    Box b;
    fields >> b.page >> b.item >> b.left >> b.top >> b.right >> b.bottom;
    // The rest of the line keeps its leading blank, which is why the failure messages write "box"
    // and "line" directly before it.
    std::getline(fields, b.line);
    boxes.push_back(b);
  }
  return boxes;
}

struct Word {
  int page;
  double x, y;  // middle, in points
  std::string text;
};

double Attribute(const std::string& tag, const char* name) {
  const size_t at = tag.find(std::string(name) + "=\"");
  // Skips the name and the two characters =" after it; atof then stops at the closing quote, so
  // xMin="72.5" gives 72.5. A missing attribute counts as 0.
  return at == std::string::npos ? 0 : std::atof(tag.c_str() + at + std::strlen(name) + 2);
}

std::vector<Word> Words(const std::string& pdf) {
  std::vector<Word> words;
  FILE* pipe = popen(("pdftotext -bbox '" + pdf + "' -").c_str(), "r");
  if (!pipe) return words;
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  std::istringstream lines(out);
  std::string line;
  // Counted up at each page tag, so the first page is 1, as in the box list.
  int page = 0;
  while (std::getline(lines, line)) {
    if (line.find("<page ") != std::string::npos) ++page;
    const size_t open = line.find("<word ");
    if (open == std::string::npos) continue;
    const size_t close = line.find('>', open);
    const size_t end = line.find("</word>", close);
    Word w;
    w.page = page;
    w.x = (Attribute(line, "xMin") + Attribute(line, "xMax")) / 2;
    w.y = (Attribute(line, "yMin") + Attribute(line, "yMax")) / 2;
    // The text is taken as it stands in the markup, without decoding entities. The values of
    // ValueOf hold only letters, digits, commas and hyphens, so they need none.
    w.text = line.substr(close + 1, end - close - 1);
    words.push_back(w);
  }
  return words;
}

bool CheckBox(int item) {
  for (int box : {13,  14,  15,  16,  19,  21,  23,  25,  27,  30,  34,  39,  46,  52,  59,  65,  72, 77,
                  116, 117, 118, 119, 122, 125, 134, 137, 138, 139, 178, 190})
    if (item == box) return true;
  return false;
}

// The value text of an item, one for each item but the check boxes: amounts,
// names, numbers.
std::string ValueOf(int item, bool typed) {
  if (CheckBox(item)) return "X";
  if (item == 28) return "88";  // two columns
  for (int name : {2,   3,   4,   24,  26,  37,  38,  41,  44,  45,  48,  50,  51,  54,  57,  58,  61, 63,
                   64,  67,  70,  71,  74,  184, 185, 186, 187, 189, 193, 195})
    if (item == name) return "T" + std::to_string(item);
  if (item == 194) return typed ? "990000194" : "99-0000194";
  if (item == 196) return "60196";
  for (int ssn : {40, 47, 53, 60, 66, 73, 192})
    if (item == ssn) {
      // Adding 1000 and dropping the first digit keeps leading zeros: item 40 gives 1040, then
      // "040", typed as 555000040 and printed as 555-00-0040.
      const std::string digits = std::to_string(1000 + item).substr(1);  // three digits
      return typed ? "555000" + digits : "555-00-0" + digits;
    }
  for (int count : {32, 42, 43, 49, 55, 56, 62, 68, 69, 75, 79, 121})  // months and counts: narrow cells
    if (item == count) return std::to_string(item);
  switch (item) {
    case 6: return typed ? "NAMEA" : "NAMEA";
    case 9: return "ADDRESSB";
    case 12: return "CITYC";
    case 7: return typed ? "111223333" : "111-22-3333";
    case 10: return typed ? "444556666" : "444-55-6666";
    default: break;
  }
  // The item number is part of the amount, so no two items share one. Item 82 gives 82017, printed
  // "82,017"; the same 1000 trick below keeps the zero of "017".
  const int amount = item * 1000 + 17;
  if (typed) return std::to_string(amount);
  return std::to_string(amount / 1000) + "," + std::to_string(amount % 1000 + 1000).substr(1);
}

class OverlayPdf : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    if (const char* old = std::getenv("PARVEL_DATA_DIR")) oldDataDir_ = old, hadDataDir_ = true;
    setenv("PARVEL_DATA_DIR", PARVEL_BUILD_DIR, 1);  // where the build puts the page images
    ASSERT_TRUE(LoadBuiltDescriptions());
    for (const Box& b : Boxes()) {
      // The kind of entry follows from the typed text, so the order of the branches matters. Items
      // 6, 9 and 12 are texts that do not start with T and need their own branch, and the numbers
      // with the 555000 prefix must be caught before the last branch, which stores whatever is
      // left as an amount.
      if (CheckBox(b.item))
        StoreText(1, 1, b.item, "X", 'B');
      else if (b.item == 6 || b.item == 9 || b.item == 12)
        StoreText(1, 1, b.item, ValueOf(b.item, true).c_str());
      else if (b.item == 7 || b.item == 10 || ValueOf(b.item, true).rfind("555000", 0) == 0)
        StoreText(1, 1, b.item, ValueOf(b.item, true).c_str(), 'S');
      else if (b.item == 194)
        StoreText(1, 1, b.item, ValueOf(b.item, true).c_str(), 'E');
      else if (b.item == 196)
        StoreText(1, 1, b.item, ValueOf(b.item, true).c_str(), 'Z');
      else if (ValueOf(b.item, true)[0] == 'T' || b.item == 28)
        StoreText(1, 1, b.item, ValueOf(b.item, true).c_str());
      else
        StoreNumber(1, 1, b.item, ValueOf(b.item, true).c_str());
    }
    // The store helpers leave the position on the last box's item; printing the current form
    // starts from here.
    CurrentPosition = {1, 1, 1, 1};
  }
  void TearDown() override {
    if (hadDataDir_)
      setenv("PARVEL_DATA_DIR", oldDataDir_.c_str(), 1);
    else
      unsetenv("PARVEL_DATA_DIR");
    PrinterTest::TearDown();
  }
  std::string oldDataDir_;
  // Tells an unset variable from one set to an empty string: TearDown removes the first and
  // restores the second.
  bool hadDataDir_ = false;
};

TEST_F(OverlayPdf, EveryValueLiesInsideTheBoxOfItsLine) {
  const std::vector<Box> boxes = Boxes();
  // With an empty or cut-off list the loops below would pass without checking much.
  ASSERT_GT(boxes.size(), 60u);
  struct Mode {
    int mode, hp;
  } modes[] = {{1, 0}, {1, 1}, {0, 0}};
  for (const Mode& m : modes) {
    SCOPED_TRACE("PrintMode " + std::to_string(m.mode) + " HpActive " + std::to_string(m.hp));
    PrintMode = m.mode;
    HpActive = m.hp;
    const std::string pdf = dir_.hostPath("f1040-" + std::to_string(m.mode) + std::to_string(m.hp) + ".pdf");
    SetPrinterOutput(pdf.c_str());
    PrintCommand(kPrintCurrentForm);
    SetPrinterOutput(nullptr);
    const std::vector<Word> words = Words(pdf);
    auto inside = [](const Box& b, const Word& w) {
      // The page images differ in size, so the scale depends on the page. The PDF page is 612 by
      // 792 points: on page 1, x = 306 becomes 306 * 1553 / 612 = 776.5.
      const double width = b.page == 1 ? 1553 : 1517, height = b.page == 1 ? 2042 : 2012;
      const double x = w.x * width / 612, y = w.y * height / 792;
      return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
    };
    // Every check box holds one of the marks, and there are no others.
    int checkBoxes = 0, marks = 0;
    for (const Word& w : words) marks += w.text == "X";
    for (const Box& b : boxes) {
      if (!CheckBox(b.item)) continue;
      ++checkBoxes;
      int in = 0;
      for (const Word& w : words) in += w.page == b.page && w.text == "X" && inside(b, w);
      EXPECT_EQ(in, 1) << "item " << b.item << " box" << b.line;
    }
    // The marks are counted over all pages, so an X that lies outside every box shows up here even
    // when each box has its own.
    EXPECT_EQ(marks, checkBoxes);
    for (const Box& b : boxes) {
      if (CheckBox(b.item)) continue;
      const std::string text = ValueOf(b.item, false);
      const Word* found = nullptr;
      for (const Word& w : words)
        if (w.page == b.page && w.text == text) found = &w;
      // Goes on to the next box, so one run reports every missing value and the null pointer is
      // never followed.
      if (found == nullptr) {
        ADD_FAILURE() << "item " << b.item << " (" << text << ") not printed on page " << b.page;
        continue;
      }
      // Scaled again here because the failure message shows the position in the units of the box.
      const double width = b.page == 1 ? 1553 : 1517, height = b.page == 1 ? 2042 : 2012;
      const double x = found->x * width / 612, y = found->y * height / 792;
      EXPECT_TRUE(x >= b.left && x <= b.right && y >= b.top && y <= b.bottom)
          << "item " << b.item << " line" << b.line << ": middle (" << static_cast<int>(x) << ", "
          << static_cast<int>(y) << ") outside " << b.left << " " << b.top << " " << b.right << " " << b.bottom;
    }
  }
}

}  // namespace
