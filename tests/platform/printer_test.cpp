// The printer port: destinations, one job per print command, and the status the
// BIOS service reports.
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/dos_temp.h"
#include "support/host_files.h"

namespace {

// Drives the printer port the way a program would: a destination is set, a job is opened, bytes go
// in one at a time, and the end of the job is checked against what lies in a temporary host
// directory. The port keeps its state between calls, so the fixture resets it after each test. The
// Spooler fixture adds a scripted lp in front of the PATH, which lets the same steps be checked
// down to the arguments and input the command receives. Listings include hidden names and are
// often compared as exact text, so a leftover temporary file fails the test.
std::string Listing(const std::string& dir) { return ShellOutput("ls -A '" + dir + "'"); }

// The statuses are dropped here, so a test that cares about one calls BiosPrinterSend itself. The
// cast turns a negative char into its byte value, such as 0xC4 into 196.
void Send(const std::string& bytes) {
  for (char c : bytes) BiosPrinterSend(static_cast<uint8_t>(c));
}

// PARVEL_PRINTER set or unset for one test, as it was afterwards.
class PrinterVariable {
 public:
  explicit PrinterVariable(const char* value) {
    // The old text is copied before setenv or unsetenv runs, because either may invalidate the
    // pointer getenv returned. had_ keeps an unset variable apart from one set to an empty string.
    if (const char* old = std::getenv("PARVEL_PRINTER")) old_ = old, had_ = true;
    if (value)
      setenv("PARVEL_PRINTER", value, 1);
    else
      unsetenv("PARVEL_PRINTER");
  }
  // Runs also when an ASSERT leaves the test early, so the variable is restored after a failure
  // too.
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

// gtest builds a new fixture object for each test, so each has its own directory. dir_ is
// destroyed after TearDown, which means the port is reset while the directory object still exists.
class Port : public testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
  // directory.
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  void TearDown() override { ResetPrinterState(); }
  DosTempDir dir_;
};

TEST_F(Port, SettingsChooseTheDestination) {
  // The prefixes pdf: and lp: decide first. A bare name is a PDF when it ends in .pdf or .PDF,
  // otherwise a file to append to: "lpt1" begins with lp but has no colon, so it is a file.
  struct Case {
    const char* setting;
    PrinterKind kind;
    const char* path;
    const char* queue;
  } cases[] = {
      {nullptr, PrinterKind::kPdf, "", ""},
      {"", PrinterKind::kPdf, "", ""},
      {"pdf:/tmp/out", PrinterKind::kPdf, "/tmp/out", ""},
      {"/tmp/Return%n.PDF", PrinterKind::kPdf, "/tmp/Return%n.PDF", ""},
      {"pdf:prints/", PrinterKind::kPdf, "prints/", ""},
      {"lp", PrinterKind::kSpooler, "", ""},
      {"lp:laser", PrinterKind::kSpooler, "", "laser"},
      {"/dev/usb/lp0", PrinterKind::kAppend, "/dev/usb/lp0", ""},
      {"lpt1", PrinterKind::kAppend, "lpt1", ""},
  };
  for (const Case& c : cases) {
    PrinterDestination d = ParsePrinterSetting(c.setting);
    EXPECT_EQ(d.kind, c.kind) << (c.setting ? c.setting : "(unset)");
    EXPECT_EQ(d.path, c.path) << (c.setting ? c.setting : "(unset)");
    EXPECT_EQ(d.queue, c.queue) << (c.setting ? c.setting : "(unset)");
  }
  // This object lives to the end of the test, so the variable is still set when the override is
  // described below. That is what makes the second check one of precedence.
  PrinterVariable set("lp:laser");
  EXPECT_EQ(DescribePrinterDestination(), "Spooler lp -d laser");
  SetPrinterOutput("/dev/lp0");
  EXPECT_EQ(DescribePrinterDestination(), "File /dev/lp0") << "the test override comes first";
}

TEST_F(Port, WithoutASettingEachJobIsAPdfNamedAfterItInTheCurrentDirectory) {
  PrinterVariable unset(nullptr);
  // The default destination is the current directory, so the process has to move into the test's
  // own one before the job begins.
  ASSERT_EQ(chdir(dir_.host().c_str()), 0);
  ASSERT_TRUE(PrinterBeginJob("SMITH-1040"));
  Send("Line one\r\n\f");
  // The form feed has already ended the page here, so it is the end of the job and not of a page
  // that gives the document its name.
  EXPECT_EQ(Listing(dir_.host()).find("SMITH-1040.pdf\n"), std::string::npos) << "not before the job is complete";
  ASSERT_TRUE(PrinterEndJob());
  const std::string path = dir_.hostPath("SMITH-1040.pdf");
  EXPECT_EQ(PrinterLastResult(), path);
  EXPECT_EQ(ReadHostFile(path).substr(0, 5), "%PDF-");
  // The search runs over the raw bytes of the file, so the title has to stand in it as plain,
  // uncompressed text.
  EXPECT_NE(ReadHostFile(path).find("SMITH-1040"), std::string::npos) << "the document's title";
  EXPECT_EQ(Listing(dir_.host()), "SMITH-1040.pdf\n") << "no temporary file is left";

  // A name with characters a file name should not have; a job that prints nothing.
  ASSERT_TRUE(PrinterBeginJob("a b/c"));
  Send("x\f");
  ASSERT_TRUE(PrinterEndJob());
  // The space and the slash each become an underscore. A slash left in place would make "a b" a
  // directory.
  EXPECT_EQ(PrinterLastResult(), dir_.hostPath("a_b_c.pdf"));
  ASSERT_TRUE(PrinterBeginJob("empty"));
  // A reset, a return and a form feed put nothing on paper, so the job succeeds without a document
  // and its result is empty, not the path of the job before. The literal is split because E is a
  // hex digit and would join the escape.
  Send("\x1b" "E\r\f");
  ASSERT_TRUE(PrinterEndJob());
  EXPECT_EQ(PrinterLastResult(), "");
  EXPECT_EQ(Listing(dir_.host()), "SMITH-1040.pdf\na_b_c.pdf\n");
}

TEST_F(Port, NumberedDocumentsTakeTheFirstFreeNumber) {
  SetPrinterOutput(dir_.hostPath("job-%n.pdf").c_str());
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the first job looks for a free number. With 2 taken, the jobs get 1 and then 3.
  std::ofstream(dir_.hostPath("job-2.pdf")) << "older";
  for (const char* expected : {"job-1.pdf", "job-3.pdf"}) {
    ASSERT_TRUE(PrinterBeginJob("ignored"));
    Send("page\f");
    ASSERT_TRUE(PrinterEndJob());
    EXPECT_EQ(PrinterLastResult(), dir_.hostPath(expected));
  }
  EXPECT_EQ(ReadHostFile(dir_.hostPath("job-2.pdf")), "older");
}

TEST_F(Port, AFileDestinationIsAppendedWholeLinesAtATime) {
  const std::string path = dir_.hostPath("lpt1");
  std::ofstream(path) << "before|";
  SetPrinterOutput(path.c_str());
  ASSERT_TRUE(PrinterBeginJob("x"));
  Send("abc");
  EXPECT_EQ(ReadHostFile(path), "before|") << "a line goes out when it ends";
  Send("\r\n");
  EXPECT_EQ(ReadHostFile(path), "before|abc\r\n");
  Send("tail");
  // Writes are counted per piece that goes out, not per byte: "abc" with its line end was one, and
  // "tail" is still held back.
  EXPECT_EQ(PrinterWriteCount(), 1);
  ASSERT_TRUE(PrinterEndJob());
  // The end of the job sends the unfinished line as it stands, with no line end added. That is the
  // second write.
  EXPECT_EQ(ReadHostFile(path), "before|abc\r\ntail");
  EXPECT_EQ(PrinterLastResult(), path);
  EXPECT_EQ(PrinterWriteCount(), 2);
  // Outside a job the first byte begins one.
  Send("!\n?");
  EXPECT_TRUE(PrinterJobOpen());
  EXPECT_EQ(ReadHostFile(path), "before|abc\r\ntail!\n");
  ASSERT_TRUE(PrinterBeginJob("next"));  // which completes that one, its last line too
  EXPECT_EQ(ReadHostFile(path), "before|abc\r\ntail!\n?");
}

TEST_F(Port, AFailedDestinationNamesPathAndReasonAndTheNextJobTriesAfresh) {
  const std::string missing = dir_.hostPath("later");
  struct Case {
    std::string setting;
    std::string where;
  } cases[] = {
      {missing + "/out.prn", missing + "/out.prn"},
      {"pdf:" + missing + "/out.pdf", missing + "/out.pdf"},
  };
  for (const Case& c : cases) {
    SetPrinterOutput(c.setting.c_str());
    // The destination is opened when the job begins, so a missing directory shows here and not at
    // the first byte or at the end.
    EXPECT_FALSE(PrinterBeginJob("x"));
    EXPECT_EQ(PrinterLastFailure().Text(), c.where + ": No such file or directory");
    // A byte sent after the failed start is refused with the error status, and the job stays
    // failed until PrinterEndJob reports it by returning false.
    EXPECT_EQ(BiosPrinterSend('a'), PrinterStatus::IoError | PrinterStatus::Selected);
    EXPECT_TRUE(PrinterJobFailed());
    EXPECT_FALSE(PrinterEndJob());
  }
  // Creating the directory removes the cause. The same two settings then succeed, which shows that
  // no failure is remembered from one job to the next.
  ASSERT_TRUE(dir_.mkdir("later"));
  for (const Case& c : cases) {
    SetPrinterOutput(c.setting.c_str());
    ASSERT_TRUE(PrinterBeginJob("x")) << c.setting;
    EXPECT_EQ(BiosPrinterSend('a'), PrinterStatus::Ready);
    Send("\f");
    EXPECT_TRUE(PrinterEndJob());
    EXPECT_EQ(PrinterLastResult(), c.where);
  }
  EXPECT_EQ(Listing(missing), "out.pdf\nout.prn\n");
}

// An `lp` on PATH that keeps its arguments and input, one pair of files per job,
// and exits with the status in the file "status" (0 when there is none).
class Spooler : public Port {
 protected:
  void SetUp() override {
    Port::SetUp();
    ASSERT_TRUE(dir_.mkdir("bin"));
    const std::string lp = dir_.hostPath("bin/lp");
    // Jobs are numbered by the args files already there: the first finds none and writes args0 and
    // input0, the second args1 and input1. Each argument gets a line of its own, so one with a
    // space can't pass for two. The script reads all its input before it exits, whichever status
    // it returns.
    std::ofstream(lp) << "#!/bin/sh\n"
                         "d='" << dir_.host() << "'\n"
                         "n=$(ls \"$d\" | grep -c '^args')\n"
                         "printf '%s\\n' \"$@\" > \"$d/args$n\"\n"
                         "cat > \"$d/input$n\"\n"
                         "s=$(cat \"$d/status\" 2>/dev/null || echo 0)\n"
                         "[ \"$s\" = 0 ] && echo \"request id is laser-$n (1 file(s))\" || echo 'lp: The printer or class does not exist.' >&2\n"
                         "exit $s\n";
    // A file written by a stream has no execute permission, and without it the script could not be
    // run as a command.
    ASSERT_EQ(chmod(lp.c_str(), 0755), 0);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    // In front, this lp is found before one of the system. The old PATH stays behind it because
    // the script itself needs ls, grep and cat.
    setenv("PATH", (dir_.hostPath("bin") + ":" + oldPath_).c_str(), 1);
  }
  // Also undoes the PATH that a test has replaced in its body.
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    Port::TearDown();
  }
  std::string oldPath_;
};

TEST_F(Spooler, EachJobIsOneSpoolerRequestForItsQueue) {
  SetPrinterOutput("lp:laser");
  for (const char* name : {"SMITH-1040", "SMITH-Return"}) {
    ASSERT_TRUE(PrinterBeginJob(name));
    Send("Form 1040\r\n\f");
    ASSERT_TRUE(PrinterEndJob()) << PrinterLastFailure().Text();
  }
  // -d carries the queue and -t the job's name, which becomes the title of the request.
  EXPECT_EQ(ReadHostFile(dir_.hostPath("args0")), "-d\nlaser\n-t\nSMITH-1040\n");
  EXPECT_EQ(ReadHostFile(dir_.hostPath("args1")), "-d\nlaser\n-t\nSMITH-Return\n");
  EXPECT_EQ(ReadHostFile(dir_.hostPath("input1")).substr(0, 5), "%PDF-") << "the spooler gets the pages, not the raw bytes";
  // The text after the colon is what lp wrote to its standard output. The 1 is the script's own
  // count, as this was its second job.
  EXPECT_EQ(PrinterLastResult(), "lp -d laser: request id is laser-1 (1 file(s))");

  SetPrinterOutput("lp");
  ASSERT_TRUE(PrinterBeginJob("x"));
  Send("x\f");
  ASSERT_TRUE(PrinterEndJob());
  // No -d is passed when the setting names no queue. The file is args2 because two jobs came
  // before.
  EXPECT_EQ(ReadHostFile(dir_.hostPath("args2")), "-t\nx\n") << "the spooler's own default queue";
}

TEST_F(Spooler, ANonZeroExitFailsTheJobWithTheSpoolersWords) {
  SetPrinterOutput("lp:nosuch");
  std::ofstream(dir_.hostPath("status")) << "1\n";
  // Beginning the job and sending bytes succeed even for a bad queue; the exit status is known
  // only at the end of the job.
  ASSERT_TRUE(PrinterBeginJob("x"));
  Send("x\f");
  EXPECT_FALSE(PrinterEndJob());
  EXPECT_EQ(PrinterLastFailure().Text(), "lp -d nosuch: exit status 1 (lp: The printer or class does not exist.)");
  EXPECT_EQ(PrinterLastFailure().status, PrinterStatus::IoError | PrinterStatus::Selected);
  EXPECT_EQ(PrinterLastResult(), "");

  // With no lp to be found the command can't be started at all, so the message gives the system's
  // reason in place of an exit status and the spooler's words.
  setenv("PATH", "/nonexistent", 1);
  ASSERT_TRUE(PrinterBeginJob("x"));
  Send("x\f");
  EXPECT_FALSE(PrinterEndJob());
  EXPECT_EQ(PrinterLastFailure().Text(), "lp -d nosuch: No such file or directory");
}

TEST_F(Port, ScriptedStatusesComeFirstThenTheFault) {
  SetPrinterOutput(dir_.hostPath("out").c_str());
  // One queued status is used up per send, before the lasting fault is looked at: 'a' gets
  // TimeOut, 'b' gets Selected and 'c' is the first to meet PaperOut.
  QueuePrinterStatus(PrinterStatus::TimeOut);
  QueuePrinterStatus(PrinterStatus::Selected);  // busy, but the byte is taken
  SetPrinterFault(PrinterStatus::PaperOut);
  EXPECT_EQ(BiosPrinterSend('a'), PrinterStatus::TimeOut);
  EXPECT_EQ(BiosPrinterSend('b'), PrinterStatus::Selected);
  EXPECT_EQ(BiosPrinterSend('c'), PrinterStatus::PaperOut);
  EXPECT_EQ(BiosPrinterStatus(), PrinterStatus::PaperOut);
  SetPrinterFault(0);
  EXPECT_EQ(BiosPrinterSend('d'), PrinterStatus::Ready);
  PrinterEndJob();
  // Only the bytes answered with Selected or Ready were taken, so 'a' and 'c' are absent.
  EXPECT_EQ(ReadHostFile(dir_.hostPath("out")), "bd");
  // Refused bytes count as sends too, while the status query is counted separately.
  EXPECT_EQ(PrinterSendCount(), 4);
  EXPECT_EQ(PrinterStatusCount(), 1);
}

}  // namespace
