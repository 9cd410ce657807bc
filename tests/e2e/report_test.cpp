// parvel-report against the program itself: the summary window of a retrieved return
// after F9, in a real terminal, and the report's table for the same file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "compute/review.h"
#include "model/entrylist.h"
#include "platform/headless.h"
#include "report/program.h"
#include "startup/reset.h"
#include "support/client_return.h"
#include "support/forms.h"
#include "support/host_files.h"
#include "support/tmux.h"

namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Client files of returns that F9 leaves without a review message (a message would wait
// for a key before the window could open).
std::vector<std::string> WriteQuietClients(const std::string& dir, int count) {
  ResetProgramState();
  SetBackend(&Headless());
  std::vector<std::string> names;
  if (!LoadBuiltDescriptions()) return names;
  for (unsigned seed = 1; static_cast<int>(names.size()) < count && seed < 200; ++seed) {
    ResetEntryListState();
    BuildClientReturn(seed);
    const std::string bytes = ClientFileBytes();
    report::ComputeReturn();
    const ReturnFindings findings = ReviewReturn();
    if (findings.selfEmploymentScheduleMissing || findings.childTaxFormMissing) continue;
    names.push_back("CL" + std::to_string(seed) + ".TAX");
    WriteHostFile(dir + "/" + names.back(), bytes);
  }
  ResetProgramState();
  SetBackend(&Headless());
  return names;
}

TEST(ReportProgram, TheReportShowsWhatTheSummaryWindowShowsAfterF9) {
  TempDirectory dir;
  WriteHostFile(dir.path() + "/c1040dat", ReadHostFile(std::string(PARVEL_BUILD_DIR) + "/c1040dat"));
  const std::vector<std::string> names = WriteQuietClients(dir.path(), 3);
  ASSERT_EQ(names.size(), 3u);
  std::string command = "cd '" + dir.path() + "' && " + PARVEL_REPORT_BINARY + " -j 2";
  for (const std::string& name : names) command += " " + name;
  const std::string table = ShellOutput(command);

  for (size_t n = 0; n < names.size(); ++n) {
    SCOPED_TRACE(names[n]);
    TmuxSession tmux(PARVEL_BINARY, dir.path());
    ASSERT_TRUE(tmux.WaitFor("Form 1040"));
    tmux.Send({"-l", "/FR"});
    ASSERT_TRUE(tmux.WaitFor("Enter name of file to retrieve."));
    tmux.Send({"-l", names[n]});
    tmux.Send({"Enter"});
    ASSERT_TRUE(tmux.WaitFor(names[n] + " "));
    tmux.Send({"F9"});
    tmux.Send({"-l", "/WV"});
    ASSERT_TRUE(tmux.WaitFor("Balance due/<Refund>"));
    const std::vector<std::string> screen = tmux.Capture();
    ASSERT_GE(screen.size(), 19u);
    // The window's amount beside a label: the 10 columns after its 25 (the box's lines
    // are several bytes in the captured text, so the label is looked for).
    auto windowAmount = [&](const std::string& label, size_t width = 10) {
      for (const std::string& line : screen) {
        const size_t at = line.find(label + std::string(25 - label.size(), ' '));
        if (at != std::string::npos && line.size() >= at + 25 + width) return Trimmed(line.substr(at + 25, width));
      }
      return std::string("(no " + label + ")");
    };

    // The report's row for the file: client (12), status (8), then amounts 14 wide.
    const size_t at = table.find("\n" + names[n] + " ");
    ASSERT_NE(at, std::string::npos) << table;
    std::string row = table.substr(at + 1, table.find('\n', at + 1) - at - 1);
    row.resize(12 + 1 + 8 + 8 * 14, ' ');
    auto reportAmount = [&](int column) { return Trimmed(row.substr(21 + 14 * static_cast<size_t>(column), 14)); };

    EXPECT_EQ(windowAmount("Filing status", 9), Trimmed(row.substr(13, 8)));
    const char* labels[] = {"Adjusted gross income", "Taxable income", "Tax", "Credits", "Other taxes",
                            "Total tax", "Total payments", "Balance due/<Refund>"};
    for (int c = 0; c < 8; ++c) EXPECT_EQ(windowAmount(labels[c]), reportAmount(c)) << labels[c];
    EXPECT_NE(reportAmount(0), "");  // every return here has an income

    tmux.Send({"Enter"});  // closes the window
    tmux.Send({"-l", "/QY"});
    tmux.WaitExit(15000);  // before the folder goes
  }
}

}  // namespace
