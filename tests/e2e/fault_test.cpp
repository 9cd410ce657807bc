// Faults of the real program in a real terminal: signals at the worksheet, in a dialog
// and in the shell escape; a kill in the middle of a save; a disk that fills up; a far
// heap that runs out.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/tmux.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// Polls until the file exists.
bool WaitForFile(const std::string& path, int milliseconds = 5000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (Exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

// A text cell record of a client file: key, length, kind 't', text, zero.
std::string TextRecord(int form, int mult, int item, const std::string& text) {
  std::string r = {static_cast<char>(form), static_cast<char>(mult), static_cast<char>(item & 0xFF),
                   static_cast<char>(item >> 8), 1, 0, static_cast<char>(text.size()), 't'};
  return r + text + std::string(1, '\0');
}

// A client file: Form 1040's first cell (the beginning of the tax year) and `count`
// further cells of `text`.
std::string ClientFile(int count, const std::string& text, const std::string& first = "Jul88") {
  std::string file = TextRecord(1, 1, 2, first);
  for (int n = 0; n < count; ++n) file += TextRecord(40, 1 + n / 999, 1 + n % 999, text);
  return file;
}

// The real program in tmux, run by a shell that notes the terminal's settings before
// and after it and its exit status, so that what it leaves behind can be compared.
class Fault : public testing::Test {
 protected:
  void Start(const std::vector<std::string>& environment = {}, const std::string& limits = "") {
    WriteFile(dir_.path() + "/c1040dat", ReadFile(std::string(PARVEL_BUILD_DIR) + "/c1040dat"));
    const std::string script = limits + "stty -g >stty.before; \"$0\"; echo $? >status; stty -g >stty.now; mv stty.now stty.after; exec sleep 600";
    tmux_ = std::make_unique<TmuxSession>("/bin/sh -c '" + script + "' " PARVEL_BINARY, dir_.path(), environment);
    ASSERT_TRUE(tmux_->WaitFor("Form 1040"));
    program_ = ProgramPid();
    ASSERT_GT(program_, 0);
  }
  // The program is the child of the pane's shell.
  int ProgramPid() {
    const int shell = tmux_->PanePid();
    const std::string children =
        ReadFile("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) + "/children");
    return std::atoi(children.c_str());
  }
  // Waits for the program to end; its status as the shell gives it (128 + n for signal n).
  int Ended() {
    if (!WaitForFile(Path("stty.after"), 10000)) return -1;
    return std::atoi(ReadFile(Path("status")).c_str());
  }
  std::string Path(const std::string& name) const { return dir_.path() + "/" + name; }
  void Type(const std::string& text) { tmux_->Send({"-l", text}); }
  void Key(const std::string& key) { tmux_->Send({key}); }

  TempDirectory dir_;
  std::unique_ptr<TmuxSession> tmux_;
  int program_ = 0;
};

// SIGTERM and SIGHUP end the program after its rescue file; SIGINT ends it at once,
// except in the shell, where the keyboard's signals are the shell's. The terminal's
// settings are as they were before the program, and the shell it ran is gone.
TEST_F(Fault, SignalsGiveTheTerminalBackAsItWasWhereverTheyCome) {
  for (const char* place : {"worksheet", "dialog", "shell"}) {
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
      SCOPED_TRACE(std::string(place) + " " + strsignal(sig));
      for (const char* name : {"stty.before", "stty.after", "status", "RESCUE.TAX", "shell.pid"})
        std::remove(Path(name).c_str());
      Start({"SHELL=/bin/sh", "PS1=shell$ "});
      Type("Jul88");
      Key("Enter");
      ASSERT_TRUE(tmux_->WaitFor("beginning Jul88"));
      const std::string place_ = place;
      if (place_ == "dialog") {
        Type("/FS");
        ASSERT_TRUE(tmux_->WaitFor("Enter name of file to save."));
      } else if (place_ == "shell") {
        Type("/FO");
        ASSERT_TRUE(tmux_->WaitFor("shell$"));
        Type("echo $$ >shell.new && mv shell.new shell.pid");  // appears with its number
        Key("Enter");
        ASSERT_TRUE(WaitForFile(Path("shell.pid")));
      }
      ASSERT_EQ(kill(program_, sig), 0);
      if (place_ == "shell" && sig == SIGINT) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(Exists(Path("stty.after"))) << "the program goes on";
        Type("exit");
        Key("Enter");
        ASSERT_TRUE(tmux_->WaitFor("Retrieve  Save  List")) << "back in the File group";
        Key("Escape");
        Key("Escape");
        Type("/QY");
        EXPECT_EQ(Ended(), 0);
      } else {
        EXPECT_EQ(Ended(), 128 + sig);
        if (sig != SIGINT) {
          EXPECT_TRUE(Exists(Path("RESCUE.TAX"))) << "the unsaved return is rescued";
        }
      }
      EXPECT_EQ(ReadFile(Path("stty.after")), ReadFile(Path("stty.before")));
      if (place_ == "shell") {
        const int shell = std::atoi(ReadFile(Path("shell.pid")).c_str());
        ASSERT_GT(shell, 0);
        EXPECT_NE(kill(shell, 0), 0) << "the shell has ended";
      }
      tmux_.reset();
    }
  }
}

// Kill -9 at any moment of a save: the client file is the old one byte for byte until
// the new one has taken its place whole.
TEST_F(Fault, AKillInTheMiddleOfASaveLeavesTheOldFile) {
  const std::string old = ClientFile(60000, std::string(100, 'o'));
  WriteFile(Path("BIG.TAX"), old);
  Start();
  Type("/FR");
  ASSERT_TRUE(tmux_->WaitFor("Enter name of file to retrieve."));
  Type("BIG.TAX");
  Key("Enter");
  ASSERT_TRUE(tmux_->WaitFor("beginning Jul88", 20000));
  Type("Aug88");  // the return now differs from the file
  Key("Enter");
  ASSERT_TRUE(tmux_->WaitFor("beginning Aug88"));
  Type("/FS");
  ASSERT_TRUE(tmux_->WaitFor("Enter name of file to save."));
  struct stat before {};
  ASSERT_EQ(stat(Path("BIG.TAX").c_str(), &before), 0);
  Key("Enter");
  // The work file shows the save under way. A test thread that a busy machine keeps
  // from running through the whole save sees only its end: the file put in place.
  const auto replaced = [&] {
    struct stat now {};
    return stat(Path("BIG.TAX").c_str(), &now) == 0 && now.st_ino != before.st_ino;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool began = false;
  while (!(began = Exists(Path("BIG.$$$")) || replaced()) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  ASSERT_TRUE(began) << "the save never began";
  ASSERT_EQ(kill(program_, SIGKILL), 0);
  EXPECT_EQ(Ended(), 128 + SIGKILL);
  // On a busy machine the kill may come only after the rename: then the file is the new
  // one, whole (the same records but the first, which holds the date typed).
  const std::string now = ReadFile(Path("BIG.TAX"));
  const bool whole_new = now.size() == old.size() && now.compare(64, std::string::npos, old, 64) == 0;
  EXPECT_TRUE(now == old || whole_new) << "the client file is neither the old nor the new one: "
                                       << now.size() << " bytes";
}

// The disk fills up in the middle of a save: a small file system of its own when the
// test may mount one, and a file-size limit (which would end the program by SIGXFSZ
// unless it is ignored) in any case. The write error is reported, the old file stays
// as it was and no work file is left; the program goes on.
TEST_F(Fault, AFullDiskDuringASaveKeepsTheOldFileAndReportsTheWriteError) {
  const std::string old = ClientFile(10, "old");
  const std::string large = ClientFile(20000, std::string(100, 'n'));  // about 2 MB
  struct Case {
    std::string where;   // the directory saved into, below the test's
    std::string limits;  // shell limits before the program
  };
  std::vector<Case> cases = {{"limited", "ulimit -f 1024; "}};  // 512 KB
  const std::string small = Path("small");
  ASSERT_EQ(mkdir(small.c_str(), 0755), 0);
  const bool mounted = geteuid() == 0 && mount("tmpfs", small.c_str(), "tmpfs", 0, "size=1m") == 0;
  struct Unmount {
    std::string path;
    bool mounted;
    ~Unmount() {
      if (mounted) umount(path.c_str());
    }
  } unmount{small, mounted};
  if (mounted) cases.push_back({"small", ""});
  else std::fprintf(stderr, "no tmpfs could be mounted; the file-size limit stands for a full disk\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    mkdir(Path(c.where).c_str(), 0755);
    WriteFile(Path(c.where + "/TAX.TAX"), old);
    WriteFile(Path("LARGE.TAX"), large);
    std::remove(Path("stty.after").c_str());
    Start({}, c.limits);
    Type("/FR");
    ASSERT_TRUE(tmux_->WaitFor("Enter name of file to retrieve."));
    Type("LARGE.TAX");
    Key("Enter");
    ASSERT_TRUE(tmux_->WaitFor("beginning Jul88", 20000));
    Type("/FS");
    ASSERT_TRUE(tmux_->WaitFor("Enter name of file to save."));
    Type(c.where + "/TAX.TAX");
    Key("Enter");
    EXPECT_TRUE(tmux_->WaitFor("Disk write error.", 20000));
    EXPECT_EQ(ReadFile(Path(c.where + "/TAX.TAX")), old);
    EXPECT_FALSE(Exists(Path(c.where + "/TAX.$$$")));
    Key("Enter");
    EXPECT_FALSE(Exists(Path("stty.after"))) << "the program goes on";
    Type("/QY");
    EXPECT_NE(Ended(), -1);
    tmux_.reset();
  }
}

// A far heap that runs out: retrieving a file too large for it reports the shortage and
// leaves the file alone; typing into a return that fills it reports it and keeps every
// value, and Save still finds its buffer.
TEST_F(Fault, AFarHeapThatRunsOutGivesTheMessageAndKeepsWhatWasThere) {
  Start({"PARVEL_FAR_HEAP=600K"});
  // The largest return that loads, found by halving: cells of one byte (18 bytes each
  // on the far heap), so that no further value fits once it is in.
  // Each file's first cell names it, so that a stale screen is not taken for a load.
  auto marker = [](int count) {
    char text[16];
    std::snprintf(text, sizeof text, "%05d", count);
    return std::string(text);
  };
  auto retrieve = [&](int count) {
    WriteFile(Path("FILL.TAX"), ClientFile(count, "x", marker(count)));
    Type("/FR");
    EXPECT_TRUE(tmux_->WaitFor("Enter name of file to retrieve."));
    Type("FILL.TAX");
    Key("Enter");
    for (int i = 0; i < 400; ++i) {
      for (const std::string& line : tmux_->Capture()) {
        if (line.find("Insufficient memory for this operation.") != std::string::npos) {
          Key("Enter");
          tmux_->WaitFor("beginning       ,");
          return false;
        }
        if (line.find("beginning " + marker(count)) != std::string::npos) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "neither loaded nor refused: " << count;
    return false;
  };
  EXPECT_FALSE(retrieve(60000)) << "60,000 cells do not fit in 600K";
  EXPECT_EQ(ReadFile(Path("FILL.TAX")), ClientFile(60000, "x", marker(60000))) << "the file is left as it was";
  int fits = 0, fails = 60000;
  while (fails - fits > 1) {
    const int middle = (fits + fails) / 2;
    (retrieve(middle) ? fits : fails) = middle;
  }
  ASSERT_TRUE(retrieve(fits));
  const std::string loaded = ClientFile(fits, "x", marker(fits));

  Type("12345678");  // a number cell of 17 bytes: no room for it
  Key("Enter");
  EXPECT_TRUE(tmux_->WaitFor("Insufficient memory for this operation."));
  Key("Enter");
  EXPECT_TRUE(tmux_->WaitFor("beginning " + marker(fits))) << "the value there is kept";

  Type("/FS");
  ASSERT_TRUE(tmux_->WaitFor("Enter name of file to save."));
  Type("SAVED.TAX");
  Key("Enter");
  ASSERT_TRUE(WaitForFile(Path("SAVED.TAX"), 10000)) << "Save found no buffer";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::string saved = ReadFile(Path("SAVED.TAX"));
  EXPECT_TRUE(saved == loaded) << saved.size() << " bytes saved, " << loaded.size() << " loaded; first record at "
                               << saved.find(loaded.substr(0, 14));
  Type("/QY");
  EXPECT_EQ(Ended(), 0);
}

}  // namespace
