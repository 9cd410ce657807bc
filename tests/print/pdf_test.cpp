// Print jobs that become PDF documents: the pages the virtual printer lays out,
// read back with poppler's pdftotext and pdftoppm.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "menu/printcommands.h"
#include "menu/settings.h"
#include "platform/printer.h"
#include "print/print.h"
#include "print_support.h"
#include "console/state.h"
#include "support/filled_return.h"
#include "support/host_files.h"

using namespace printtest;

namespace {

bool HavePoppler() {
  return ShellOutput("pdftotext -v 2>&1").find("pdftotext") != std::string::npos &&
         ShellOutput("pdftoppm -v 2>&1").find("pdftoppm") != std::string::npos;
}

std::string WithoutTrailingBlanks(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

// The pages of a raw byte stream as a line printer with 66-line paper shows them:
// a page ends at a form feed (unless nothing is on it yet) or after its 66th line
// feed; a carriage return goes back over the line.
std::vector<std::vector<std::string>> RawPages(const std::string& bytes) {
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  size_t column = 0;
  bool used = false;
  auto newPage = [&] {
    if (used) pages.emplace_back();
    used = false;
  };
  auto endLine = [&] {
    pages.back().push_back(WithoutTrailingBlanks(line));
    line.clear();
    used = true;
    if (pages.back().size() == 66) newPage();
  };
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\x1b') {  // a printer sequence prints nothing
      size_t j = i + 1;
      if (j < bytes.size() && bytes[j] >= 33 && bytes[j] <= 47) {
        for (j += 2; j < bytes.size() && !(bytes[j] >= 64 && bytes[j] <= 94); ++j) {
        }
      }
      i = j;
      continue;
    }
    if (c == '\n') {
      endLine();
    } else if (c == '\r') {
      column = 0;
    } else if (c == '\f') {
      if (!WithoutTrailingBlanks(line).empty()) {
        pages.back().push_back(WithoutTrailingBlanks(line));
        used = true;
      }
      line.clear();
      newPage();
    } else {
      if (line.size() <= column) line.resize(column + 1, ' ');
      if (c != ' ' && !(c == '_' && line[column] != ' ')) line[column] = c;
      if (c != ' ') used = true;
      ++column;
    }
  }
  if (!WithoutTrailingBlanks(line).empty()) pages.back().push_back(WithoutTrailingBlanks(line));
  if (!used && pages.back().empty()) pages.pop_back();
  return pages;
}

// The lines of page `page` of a PDF document as pdftotext lays them out in
// columns of `pitch` points.
std::vector<std::string> PdfPage(const std::string& path, int page, double pitch) {
  char options[96];
  std::snprintf(options, sizeof options, "-f %d -l %d -fixed %.4f -nopgbrk -eol unix", page, page, pitch);
  const std::string text = ShellOutput("pdftotext " + std::string(options) + " '" + path + "' -");
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(WithoutTrailingBlanks(line));
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  return lines;
}

int PdfPageCount(const std::string& path) {
  const std::string info = ShellOutput("pdfinfo '" + path + "' 2>/dev/null");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// The column width of a page whose widest line has `widest` columns: 10 to the
// inch, narrowed to fit 81 columns.
double Pitch(const std::vector<std::string>& lines) {
  size_t widest = 0;
  for (const std::string& l : lines) widest = std::max(widest, l.size());
  return widest > 81 ? 7.2 * 81 / widest : 7.2;
}

// A page's lines that hold text, without the indentation they all share
// (pdftotext keeps the order of lines and their columns, not runs of blank lines).
std::vector<std::string> Trimmed(std::vector<std::string> lines) {
  std::erase_if(lines, [](const std::string& l) { return l.find_first_not_of(' ') == std::string::npos; });
  size_t indent = std::string::npos;
  for (const std::string& l : lines)
    if (!l.empty()) indent = std::min(indent, l.find_first_not_of(' '));
  for (std::string& l : lines) l = l.empty() ? l : l.substr(indent);
  return lines;
}

// "" when the pages are alike, else the first line that differs in each.
std::string FirstDifference(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  for (size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
    const std::string a = i < got.size() ? got[i] : "(none)";
    const std::string b = i < want.size() ? want[i] : "(none)";
    if (a != b) return "line " + std::to_string(i + 1) + ":\n  got  [" + a + "]\n  want [" + b + "]";
  }
  return "";
}

class PdfPrint : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    ASSERT_TRUE(HavePoppler()) << "poppler-utils (pdftotext, pdftoppm) is needed";
  }
  void PrintTo(const std::string& setting, int which) {
    SetPrinterOutput(setting.c_str());
    PrintCommand(which);
    SetPrinterOutput(nullptr);
  }
};

TEST_F(PdfPrint, SimulatedReturnMatchesTheRawPagesLineForLine) {
  ASSERT_TRUE(LoadBuiltDescriptions());
  FillEveryForm();
  PrintMode = 3;
  const std::string raw = dir_.hostPath("return.prn");
  PrintTo(raw, kPrintEntireReturn);
  std::vector<std::vector<std::string>> expected = RawPages(Printed(raw));
  while (!expected.empty() && Trimmed(expected.back()).empty()) expected.pop_back();
  for (int hp = 0; hp <= 1; ++hp) {
    HpActive = hp;
    const std::string pdf = dir_.hostPath("return" + std::to_string(hp) + ".pdf");
    PrintTo(pdf, kPrintEntireReturn);
    ASSERT_EQ(PdfPageCount(pdf), static_cast<int>(expected.size())) << "HpActive " << hp;
    for (size_t p = 0; p < expected.size(); ++p) {
      EXPECT_EQ(FirstDifference(Trimmed(PdfPage(pdf, static_cast<int>(p + 1), Pitch(expected[p]))), Trimmed(expected[p])), "")
          << "page " << p + 1 << ", HpActive " << hp;
    }
    // Every page renders.
    const std::string images = dir_.hostPath("page" + std::to_string(hp));
    ShellOutput("pdftoppm -r 12 -gray '" + pdf + "' '" + images + "'");
    EXPECT_EQ(ShellOutput("ls '" + dir_.host() + "' | grep -c '^page" + std::to_string(hp) + "-.*pgm$'"),
              std::to_string(expected.size()) + "\n");
  }
}

}  // namespace
