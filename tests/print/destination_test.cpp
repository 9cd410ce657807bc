// Print commands and their destinations: one job each, where it went on row 1,
// and a failing destination reported once with its path and reason.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "menu/menu.h"
#include "files/session.h"
#include "menu/printcommands.h"
#include "menu/status.h"
#include "menu/settings.h"
#include "platform/headless.h"
#include "platform/printer.h"
#include "print/print.h"
#include "print_support.h"
#include "console/state.h"
#include "support/filled_return.h"
#include "support/host_files.h"

using namespace printtest;

namespace {

class Destination : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    ASSERT_TRUE(LoadBuiltDescriptions());
    StoreNumber(1, 1, 82, "1234");
    CurrentPosition = {1, 1, 1, 1};
    std::snprintf(CurrentSession.clientName, sizeof CurrentSession.clientName, "SMITH");
  }
  void TearDown() override {
    SetPrinterOutput(nullptr);
    PrinterTest::TearDown();
  }
};

TEST_F(Destination, ThePrintOfAFormIsADocumentNamedAfterClientAndForm) {
  SetPrinterOutput(("pdf:" + dir_.host() + "/").c_str());
  PrintCommand(kPrintCurrentForm);
  EXPECT_EQ(ScreenRow(1), Padded("Printed to " + dir_.hostPath("SMITH-1040.pdf"), 80));
  CurrentPosition = {4, 2, 1, 1};  // Schedule C copy 2: nothing in it, still two pages
  PrintCommand(kPrintCurrentForm);
  EXPECT_EQ(ScreenRow(1), Padded("Printed to " + dir_.hostPath("SMITH-ScheduleC-2.pdf"), 80));
  PrintCommand(kPrintEntireReturn);
  EXPECT_EQ(ScreenRow(1), Padded("Printed to " + dir_.hostPath("SMITH-Return.pdf"), 80));
  EXPECT_EQ(Headless().bells(), 0);
}

// Through the menu: the Print menu comes back with where the job went below it.
TEST_F(Destination, TheMenuShowsWhereThePrintWent) {
  SetPrinterOutput(("pdf:" + dir_.host() + "/").c_str());
  MenuReopenGroup = 15;  // the Print menu
  PushText("f");
  try {
    MenuLoop();
  } catch (const HeadlessKeysExhausted&) {
  }
  EXPECT_EQ(ScreenRow(2), Padded("Printed to " + dir_.hostPath("SMITH-1040.pdf"), 80));
  EXPECT_EQ(ScreenRow(1).substr(0, 14), "Return  Form  ");
}

TEST_F(Destination, TheStatusScreenNamesTheDestination) {
  struct Case {
    const char* setting;
    const char* shown;
  } cases[] = {
      {nullptr, "PDF per print in the current directory"},
      {"lp:laser", "Spooler lp -d laser"},
      {"pdf:/srv/prints/%n.pdf", "PDF /srv/prints/%n.pdf"},
      {"/dev/usb/lp0", "File /dev/usb/lp0"},
  };
  for (const Case& c : cases) {
    SetPrinterOutput(c.setting ? c.setting : "");
    try {
      StatusScreen();
    } catch (const HeadlessKeysExhausted&) {
    }
    EXPECT_EQ(ScreenRow(20), Padded(Padded("Printer destination :", 30) + c.shown, 80));
  }
}

// Each fault gives one message naming the destination and the reason, leaves no
// document behind, and the next command prints once the fault is gone.
TEST_F(Destination, FaultsAreReportedOnceAndTheNextCommandTriesAfresh) {
  std::ofstream(dir_.hostPath("plain")) << "a file, not a directory";
  const std::string underFile = dir_.hostPath("plain/SMITH.pdf");
  const std::string later = dir_.hostPath("later/SMITH.prn");
  struct Case {
    std::string setting;
    std::string message;
  } cases[] = {
      {underFile, "Printer output error - please check printer  " + underFile + ": Not a directory"},
      {later, "Printer output error - please check printer  " + later + ": No such file or directory"},
  };
  for (const Case& c : cases) {
    SetPrinterOutput(c.setting.c_str());
    const int bells = Headless().bells();
    PushEnter();
    PrintCommand(kPrintEntireReturn);
    EXPECT_EQ(Headless().bells(), bells + 1) << c.setting;
    EXPECT_EQ(ScreenRow(1), Padded(c.message, 80));
  }
  ASSERT_TRUE(dir_.mkdir("later"));
  SetPrinterOutput(later.c_str());
  PrintCommand(kPrintCurrentForm);
  EXPECT_EQ(ScreenRow(1), Padded("Printed to " + later, 80));
  EXPECT_NE(Printed(later).find("1,234"), std::string::npos);
}

// A disk that fills up while the document is written: the file-size limit stands
// in for it. The message is the printer's paper out; the older document stays.
TEST_F(Destination, AFullDiskLeavesTheOlderDocumentAndNoPartOfTheNewOne) {
  const std::string pdf = dir_.hostPath("SMITH.pdf");
  SetPrinterOutput(pdf.c_str());
  PrintCommand(kPrintCurrentForm);
  ASSERT_EQ(ScreenRow(1), Padded("Printed to " + pdf, 80));
  const std::string older = Printed(pdf);

  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 2000;
  void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  PrintMode = 3;
  bool waited = false;  // for a key after the message (printing takes the keys pushed before)
  try {
    PrintCommand(kPrintEntireReturn);
  } catch (const HeadlessKeysExhausted&) {
    waited = true;
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  EXPECT_TRUE(waited);
  EXPECT_EQ(ScreenRow(1), Padded("Printer paper out - please replenish before continuing  " + pdf + ": File too large", 80));
  EXPECT_EQ(Printed(pdf), older);
  EXPECT_EQ(ShellOutput("ls -A '" + dir_.host() + "'"), "SMITH.pdf\n") << "no temporary file is left";
}

}  // namespace
