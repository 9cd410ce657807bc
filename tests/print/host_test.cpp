// Printing through a print host of the caller's own, with no screen: the bytes are
// those of the Print menu, the host hears of every page and steers the print, and
// nothing is drawn or read from the keyboard.
#include "print/printhost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/printcommands.h"
#include "menu/settings.h"
#include "platform/headless.h"
#include "platform/printer.h"
#include "print/print.h"
#include "print_support.h"
#include "console/state.h"

using namespace printtest;

namespace {

// Writes down what it is told and answers as it is set up to.
class RecordingHost : public QuietPrintHost {
 public:
  bool BeforePage(const PageStart& page) override {
    pages.push_back(std::string(page.formName) + " " + std::to_string(page.page) + " mult " +
                    std::to_string(page.mult) + " " + std::to_string(page.copy) + "/" + std::to_string(page.copies));
    return skipPage == static_cast<int>(pages.size());
  }
  bool StopRequested() override { return ++lines == stopAtLine; }
  bool PrintAgain() override { return reprints-- > 0; }
  void ShowNotice(const Notice& notice) override { notices.push_back(notice.code); }
  void ShowResult(const std::string& note) override { results.push_back(note); }

  std::vector<std::string> pages;
  std::vector<int> notices;
  std::vector<std::string> results;
  int lines = 0;
  int stopAtLine = 0;  // 0: never
  int skipPage = 0;    // the page (counted from 1) to skip; 0: none
  int reprints = 0;
};

std::vector<std::string> Screen() {
  std::vector<std::string> rows;
  for (int row = 0; row < 25; ++row) rows.push_back(ScreenRow(row));
  return rows;
}

class OwnHost : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    ASSERT_TRUE(LoadBuiltDescriptions());
    PrintMode = 3;
    StoreNumber(1, 1, 82, "1234");
    StoreNumber(4, 1, 1, "1");  // Schedule C copies 1 and 2
    StoreNumber(4, 2, 1, "2");
    CurrentPosition = {1, 1, 1, 1};
  }
  void TearDown() override { ResetPrintCommandState(); }

  // Print > Return as a program without a screen runs it.
  void PrintReturn(RecordingHost& host) {
    SetPrintHost(&host);
    PrintJob job(PrintJobName("SMITH.88", "Return"));
    if (job.ok()) PrintEntireReturn();
    job.Finish();
    SetPrintHost(nullptr);
  }
};

TEST_F(OwnHost, TheReturnPrintsAsFromTheMenuWithNothingShown) {
  PrintCommand(kPrintEntireReturn);
  const std::string fromMenu = Printed();
  ASSERT_FALSE(fromMenu.empty());

  NewOutput(1);
  PushEsc();  // a key no one may read
  const std::vector<std::string> screen = Screen();
  RecordingHost host;
  PrintReturn(host);
  EXPECT_EQ(Printed(), fromMenu);
  EXPECT_EQ(Screen(), screen);
  EXPECT_EQ(Headless().PendingKeys(), 1);
  EXPECT_EQ(host.pages, (std::vector<std::string>{"Form 1040 1 mult 1 1/3", "Form 1040 2 mult 1 1/3",
                                                  "Schedule C 1 mult 1 2/3", "Schedule C 2 mult 1 2/3",
                                                  "Schedule C 1 mult 2 3/3", "Schedule C 2 mult 2 3/3"}));
  EXPECT_EQ(host.results, std::vector<std::string>{"Printed to " + path_});
  EXPECT_TRUE(host.notices.empty());
  EXPECT_GT(host.lines, 100) << "asked after every line";
}

TEST_F(OwnHost, TheHostsAnswersSkipStopAndReprint) {
  RecordingHost all;
  PrintReturn(all);
  const std::string whole = Printed();

  PauseBetweenForms = 1;  // the host is asked again after every page
  NewOutput(1);
  RecordingHost reprint;
  reprint.reprints = 1;
  PrintReturn(reprint);
  EXPECT_EQ(reprint.pages.size(), 7u) << "the first page twice";
  EXPECT_EQ(Count(Printed(), "\f"), Count(whole, "\f") + 1);
  PauseBetweenForms = 0;

  NewOutput(2);
  RecordingHost skip;
  skip.skipPage = 1;
  PrintReturn(skip);
  EXPECT_EQ(skip.pages.size(), 6u);
  EXPECT_EQ(Count(Printed(), "\f"), Count(whole, "\f") - 1) << "Form 1040's page 1 left out";
  EXPECT_EQ(Count(Printed(), "       1,234 "), Count(whole, "       1,234 ") - 1);

  NewOutput(3);
  RecordingHost stop;
  stop.stopAtLine = 3;
  PrintReturn(stop);
  EXPECT_EQ(stop.pages.size(), 1u) << "nothing after the stop";
  EXPECT_FALSE(Printed().empty());
  EXPECT_LT(Printed().size(), whole.size() / 10);
  EXPECT_EQ(whole.compare(0, Printed().size(), Printed()), 0) << "the stopped print is the start of the whole";
}

TEST_F(OwnHost, APrinterFailureGoesToTheHost) {
  RecordingHost host;
  QueuePrinterStatus(PrinterStatus::Ready);
  SetPrinterFault(PrinterStatus::PaperOut);
  PrintReturn(host);
  EXPECT_EQ(host.notices, std::vector<int>{66});
  EXPECT_EQ(host.pages.size(), 1u);
  EXPECT_TRUE(PrintAborted);
}

}  // namespace
