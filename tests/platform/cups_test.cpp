// The spooler destination against a real CUPS scheduler, where one is installed:
// a private cupsd in a temporary directory, with a queue whose backend keeps each
// job it gets as a file.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/printer.h"
#include "support/dos_temp.h"

// Passed to posix_spawn below, which takes the child's environment as an explicit argument.
extern char** environ;

namespace {

bool Executable(const char* path) { return access(path, X_OK) == 0; }

// Binary mode keeps the job's bytes unchanged. A file that cannot be opened gives an empty string.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> Listing(const std::string& dir) {
  std::vector<std::string> names;
  // `ls` sorts its output, so the names come back in an order the test can compare. The path
  // stands in single quotes and must not contain one.
  FILE* pipe = popen(("ls '" + dir + "'").c_str(), "r");
  char line[512];
  while (pipe && fgets(line, sizeof line, pipe)) {
    std::string name = line;
    if (!name.empty() && name.back() == '\n') name.pop_back();
    names.push_back(name);
  }
  if (pipe) pclose(pipe);
  return names;
}

// CUPS_SERVER steers the command line tools to the private daemon. It belongs to the whole
// process, so its former value is kept for TearDown.
class RealSpooler : public testing::Test {
 protected:
  void SetUp() override {
    if (!Executable("/usr/sbin/cupsd") || !Executable("/usr/sbin/lpadmin") || !Executable("/usr/bin/lp"))
      GTEST_SKIP() << "CUPS is not installed";
    ASSERT_TRUE(dir_.ok());
    const std::string d = dir_.host();
    for (const char* sub : {"root", "root/ppd", "spool", "spool/tmp", "cache", "state", "state/certs", "log",
                            "out", "bin", "bin/backend", "bin/filter", "bin/daemon"})
      ASSERT_TRUE(dir_.mkdir(sub)) << sub;
    std::ofstream(d + "/cupsd.conf") << "Listen " << d << "/cups.sock\nLogLevel warn\nWebInterface No\n"
                                        "Browsing No\nDefaultAuthType None\n"
                                        "<Location />\n Order allow,deny\n Allow all\n</Location>\n"
                                        "<Policy default>\n <Limit All>\n  Order deny,allow\n  Allow all\n"
                                        " </Limit>\n</Policy>\n";
    std::ofstream(d + "/cups-files.conf") << "ServerRoot " << d << "/root\nRequestRoot " << d << "/spool\n"
                                          << "TempDir " << d << "/spool/tmp\nCacheDir " << d << "/cache\n"
                                          << "StateDir " << d << "/state\nErrorLog " << d << "/log/error_log\n"
                                          << "AccessLog " << d << "/log/access_log\nPageLog " << d
                                          << "/log/page_log\nServerBin " << d << "/bin\nSandboxing Relaxed\n";
    // Called without arguments, a backend has to list its device. Otherwise the job comes from the
    // file in argument 6 or from standard input, and is kept under job number and title.
    std::ofstream(d + "/bin/backend/keep")
        << "#!/bin/sh\n"
           "if [ $# -eq 0 ]; then echo 'direct keep \"Unknown\" \"Keep each job\"'; exit 0; fi\n"
           "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > '" << d << "/out/job-'\"$1-$3\"\n";
    // cupsd refuses programs others may write; the backend runs as another user.
    const std::string setUp = "cd '" + d + "' && cp -a /usr/lib/cups/daemon/. bin/daemon/ && chmod 755 . && " +
                              "chmod -R 755 bin root && chmod -R a+rwx out spool log cache state";
    // Runs after the files are written, because the recursive chmod also makes the backend script
    // executable.
    ASSERT_EQ(std::system(setUp.c_str()), 0);

    const std::string conf = d + "/cupsd.conf", files = d + "/cups-files.conf";
    // With -f the daemon stays in the foreground, so the spawned pid is its own and TearDown can
    // stop it.
    std::vector<std::string> args = {"cupsd", "-f", "-c", conf, "-s", files};
    std::vector<char*> argv;
    // The pointers refer into `args`, which must not change any more; the list ends with a null.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&cupsd_, "/usr/sbin/cupsd", nullptr, nullptr, argv.data(), environ), 0);
    if (const char* old = std::getenv("CUPS_SERVER")) oldServer_ = old, hadServer_ = true;
    // Set before lpstat and lpadmin run, since they inherit it and would otherwise ask the
    // system's own scheduler.
    setenv("CUPS_SERVER", (d + "/cups.sock").c_str(), 1);
    bool up = false;
    // Waits at most 100 * 50 ms, about five seconds plus the time of the lpstat calls.
    for (int i = 0; i < 100 && !up; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      up = std::system("lpstat -r >/dev/null 2>&1") == 0;
    }
    if (!up) GTEST_SKIP() << "the private cupsd did not start";
    // The -E after -p enables the queue and lets it accept jobs; keep:/ picks the script above.
    ASSERT_EQ(std::system("lpadmin -p parvel -E -v keep:/ >/dev/null 2>&1"), 0);
  }
  void TearDown() override {
    ResetPrinterState();
    if (cupsd_ > 0) {
      kill(cupsd_, SIGTERM);
      int status;
      // Waiting collects the child and makes sure the daemon has ended before dir_ is destroyed.
      waitpid(cupsd_, &status, 0);
    }
    if (hadServer_)
      setenv("CUPS_SERVER", oldServer_.c_str(), 1);
    else
      unsetenv("CUPS_SERVER");
  }
  // The jobs the queue's backend kept, once `count` of them are there.
  std::vector<std::string> Kept(size_t count) {
    std::vector<std::string> names;
    // Jobs are printed after `lp` has returned, hence the polling, for about ten seconds. On a
    // timeout the shorter list is returned and the comparison fails.
    for (int i = 0; i < 200 && names.size() < count; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      names = Listing(dir_.hostPath("out"));
    }
    return names;
  }

  DosTempDir dir_;
  pid_t cupsd_ = 0;
  std::string oldServer_;
  bool hadServer_ = false;
};

TEST_F(RealSpooler, EachCommandIsOneJobOfTheQueue) {
  SetPrinterOutput("lp:parvel");
  for (const char* name : {"SMITH-1040", "SMITH-Return"}) {
    ASSERT_TRUE(PrinterBeginJob(name));
    for (char c : std::string("Form 1040\r\n\f")) BiosPrinterSend(static_cast<uint8_t>(c));
    ASSERT_TRUE(PrinterEndJob()) << PrinterLastFailure().Text();
    // rfind with position 0 is a prefix test; the job number that follows is left open.
    EXPECT_EQ(PrinterLastResult().rfind("lp -d parvel: request id is parvel-", 0), 0u) << PrinterLastResult();
  }
  const std::vector<std::string> kept = Kept(2);
  // The private spool starts empty, so the jobs are numbered from 1.
  ASSERT_EQ(kept, (std::vector<std::string>{"job-1-SMITH-1040", "job-2-SMITH-Return"}))
      << FileText(dir_.hostPath("log/error_log"));
  // The plain printer bytes reach the queue as a PDF document.
  for (const std::string& job : kept) EXPECT_EQ(FileText(dir_.hostPath("out/" + job)).substr(0, 5), "%PDF-");

  SetPrinterOutput("lp:nosuch");
  ASSERT_TRUE(PrinterBeginJob("x"));
  BiosPrinterSend('x');
  // An unknown queue does not show when the job begins, only when it is handed over at the end.
  EXPECT_FALSE(PrinterEndJob());
  EXPECT_EQ(PrinterLastFailure().Text().rfind("lp -d nosuch: exit status 1", 0), 0u) << PrinterLastFailure().Text();
}

}  // namespace
