// The printer port: where the bytes go, and the status the BIOS service reports.
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/dos_temp.h"

namespace {

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// PARVEL_PRINTER set or unset for one test, as it was afterwards.
class PrinterVariable {
 public:
  explicit PrinterVariable(const char* value) {
    if (const char* old = std::getenv("PARVEL_PRINTER")) old_ = old, had_ = true;
    if (value)
      setenv("PARVEL_PRINTER", value, 1);
    else
      unsetenv("PARVEL_PRINTER");
  }
  ~PrinterVariable() {
    if (had_)
      setenv("PARVEL_PRINTER", old_.c_str(), 1);
    else
      unsetenv("PARVEL_PRINTER");
  }

 private:
  std::string old_;
  bool had_ = false;
};

TEST(Printer, WithoutASettingBytesGoToPrnTxtInTheCurrentDirectory) {
  DosTempDir dir;
  ASSERT_TRUE(dir.ok());
  PrinterVariable unset(nullptr);
  ASSERT_EQ(chdir(dir.host().c_str()), 0);
  EXPECT_EQ(BiosPrinterSend('A'), PrinterStatus::Ready);
  ResetPrinterState();  // closed; the next byte opens it again and appends
  EXPECT_EQ(BiosPrinterStatus(), PrinterStatus::Ready);
  BiosPrinterSend('B');
  EXPECT_EQ(FileText(dir.hostPath("PRN.TXT")), "AB");
  ResetPrinterState();
}

TEST(Printer, ParvelPrinterNamesTheFile) {
  DosTempDir dir;
  ASSERT_TRUE(dir.ok());
  PrinterVariable set(dir.hostPath("lpt1").c_str());
  BiosPrinterSend('x');
  BiosPrinterSend('\f');
  EXPECT_EQ(FileText(dir.hostPath("lpt1")), "x\f");
  ResetPrinterState();
  PrinterVariable missing(dir.hostPath("no/such/dir").c_str());
  EXPECT_EQ(BiosPrinterSend('x'), PrinterStatus::IoError | PrinterStatus::Selected);
  EXPECT_EQ(BiosPrinterStatus(), PrinterStatus::IoError | PrinterStatus::Selected);
  ResetPrinterState();
}

TEST(Printer, ScriptedStatusesComeFirstThenTheFault) {
  DosTempDir dir;
  ASSERT_TRUE(dir.ok());
  SetPrinterOutput(dir.hostPath("out").c_str());
  QueuePrinterStatus(PrinterStatus::TimeOut);
  QueuePrinterStatus(PrinterStatus::Selected);  // busy, but the byte is taken
  SetPrinterFault(PrinterStatus::PaperOut);
  EXPECT_EQ(BiosPrinterSend('a'), PrinterStatus::TimeOut);
  EXPECT_EQ(BiosPrinterSend('b'), PrinterStatus::Selected);
  EXPECT_EQ(BiosPrinterSend('c'), PrinterStatus::PaperOut);
  EXPECT_EQ(BiosPrinterStatus(), PrinterStatus::PaperOut);
  SetPrinterFault(0);
  EXPECT_EQ(BiosPrinterSend('d'), PrinterStatus::Ready);
  EXPECT_EQ(FileText(dir.hostPath("out")), "bd");
  EXPECT_EQ(PrinterSendCount(), 4);
  EXPECT_EQ(PrinterStatusCount(), 1);
}

}  // namespace
