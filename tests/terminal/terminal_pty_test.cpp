// The terminal back end as the program starts it, in a child process on a pseudo-terminal:
// the size notice, keys through a real tty, and the terminal given back at exit and on signals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/keyboard.h"
#include "terminal/terminal.h"
#include "platform/video.h"

namespace {

// Each cell is two bytes, character then attribute, in rows of 80: column 2 of row 1 starts at
// byte (80 + 2) * 2 = 164.
void Write(int column, int row, const char* text) {
  uint8_t* mem = DisplayMemory();
  for (int i = 0; text[i]; ++i) {
    mem[(row * 80 + column + i) * 2] = static_cast<uint8_t>(text[i]);
    mem[(row * 80 + column + i) * 2 + 1] = 0x1E;
  }
}

void Throw() { throw std::runtime_error("uncaught"); }

// The ending hook of the child: one byte appended to the file PARVEL_TEST_ENDING names.
void MarkEnding() {
  const char* path = getenv("PARVEL_TEST_ENDING");
  // O_APPEND makes each run of the hook add a byte, so a second run would show in the file.
  int fd = path ? open(path, O_WRONLY | O_CREAT | O_APPEND, 0600) : -1;
  if (fd < 0) return;
  ssize_t ignored = write(fd, "x", 1);
  (void)ignored;
  close(fd);
}

// The child: a screen with a frame, then every key read shown in hex on row 2 until 'q'
// ('!' throws an exception that nothing catches, as the program would at its top).
[[noreturn]] void RunChild() noexcept {
  // _exit keeps the forked child from running the test binary's exit handlers; 90 tells a failed
  // start from the 0 of 'q'.
  if (!StartTerminal()) _exit(90);
  if (getenv("PARVEL_TEST_ENDING")) SetEndingHook(MarkEnding);
  uint8_t* mem = DisplayMemory();
  for (int i = 0; i < 2000; ++i) mem[i * 2] = ' ', mem[i * 2 + 1] = 0x07;
  mem[0] = 0xC9;
  Write(2, 0, "child ready");
  Write(2, 1, BiosVideoMode() == 7 ? "mode 7" : "mode 3");
  BiosSetCursor(3, 10);
  int count = 0;
  for (;;) {
    if (!BiosWaitForKey()) continue;
    uint16_t key = BiosReadKey();
    // RunChild is noexcept, so the exception ends in std::terminate and SIGABRT instead of
    // unwinding into the forked copy of the test framework.
    if (key == KeyWord('!', 0x02)) Throw();
    if (key == KeyWord('q', 0x10)) {
      // _exit runs no cleanup, so the terminal has to be given back first.
      StopTerminal();
      _exit(0);
    }
    char text[32];
    // The running number makes each key's text new, so a test can't match the row left by the key
    // before.
    snprintf(text, sizeof text, "key%d=%04X ", ++count, key);
    Write(0, 2, text);
  }
}

// The child runs on the slave side; WaitFor reads the master and feeds each piece both to the
// libvterm screen, where Row looks, and to output_, where escape sequences are searched. No output
// reaches either unless WaitFor runs, so checks on them come after a wait.
class TerminalOnPty : public testing::Test {
 protected:
  void StartChild(int rows, int columns, const char* termName = "xterm-256color", const char* env = nullptr) {
    struct winsize size = {static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    int slave = -1;
    ASSERT_EQ(openpty(&master_, &slave, nullptr, nullptr, &size), 0);
    // Taken before the fork, while the child can't have changed the modes yet.
    ASSERT_EQ(tcgetattr(slave, &before_), 0);
    fflush(nullptr);
    child_ = fork();
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      close(master_);
      // A new session has no controlling terminal, which TIOCSCTTY needs to make the pty the
      // child's. Closing the master then hangs up the child.
      setsid();
      ioctl(slave, TIOCSCTTY, 0);
      dup2(slave, 0);
      dup2(slave, 1);
      if (slave > 1) close(slave);
      setenv("TERM", termName, 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      // Settings of the shell that runs the tests must not decide the size or the adapter; a
      // test's own setting is added after these are gone.
      unsetenv("LINES");
      unsetenv("COLUMNS");
      unsetenv("NO_COLOR");
      unsetenv("PARVEL_MONO");
      setenv("PARVEL_QUIET", "1", 1);
      if (env) putenv(const_cast<char*>(env));
      RunChild();
    }
    // With the parent's slave end open, the master would not report the end when the child exits.
    close(slave);
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
  }

  void TearDown() override { EndChild(); }

  // Ends the child if it still runs and forgets it, so that a test can start another.
  void EndChild() {
    if (child_ > 0 && !reaped_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (vt_) vterm_free(vt_);
    master_ = -1;
    child_ = -1;
    reaped_ = false;
    vt_ = nullptr;
    // Sequences from this child must not satisfy a search made for the next one.
    output_.clear();
  }

  std::string Row(int row) {
    int rows, cols;
    vterm_get_size(vt_, &rows, &cols);
    char text[512];
    size_t n = vterm_screen_get_text(screen_, text, sizeof text, VTermRect{row, row + 1, 0, cols});
    return std::string(text, n);
  }

  // Feeds the child's output into the emulated terminal until `done` holds (or 5 seconds pass).
  bool WaitFor(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      struct pollfd fd = {master_, POLLIN, 0};
      // The 20 ms limit gets `done` asked again even while the child is silent.
      if (poll(&fd, 1, 20) > 0) {
        char buf[4096];
        ssize_t n = read(master_, buf, sizeof buf);
        if (n > 0) {
          output_.append(buf, static_cast<size_t>(n));
          vterm_input_write(vt_, buf, static_cast<size_t>(n));
        } else {
          return done();  // the child has closed the terminal
        }
      }
      if (done()) return true;
    }
    return done();
  }

  bool WaitForText(int row, const std::string& text) {
    return WaitFor([&] { return Row(row).find(text) != std::string::npos; });
  }

  void Resize(int rows, int columns) {
    struct winsize size = {static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    // The emulator is resized first, so that the redraw the child sends on SIGWINCH meets a screen
    // of the right size.
    vterm_set_size(vt_, rows, columns);
    ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
  }

  void Send(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  int Reap() {
    int status = 0;
    for (int i = 0; i < 500; ++i) {
      // Takes in at most one piece of output per round. A child blocked on a full pty could
      // otherwise never get to its end.
      WaitFor([] { return true; });
      pid_t r = waitpid(child_, &status, WNOHANG);
      if (r == child_) {
        reaped_ = true;
        WaitFor([] { return false; });  // the rest of the output
        return status;
      }
      usleep(10000);
    }
    ADD_FAILURE() << "child did not end";
    return -1;
  }

  // The terminal's modes are those it had before the program started.
  void ExpectModesRestored() {
    struct termios now;
    // On Linux the master shows the modes of the slave, so they can be read after the child is
    // gone.
    ASSERT_EQ(tcgetattr(master_, &now), 0);
    EXPECT_EQ(now.c_lflag & (ICANON | ECHO | ISIG), before_.c_lflag & (ICANON | ECHO | ISIG));
    EXPECT_EQ(now.c_iflag & (ICRNL | IXON), before_.c_iflag & (ICRNL | IXON));
    // Searched in the raw bytes, which Reap has read to the end; this check belongs after Reap.
    EXPECT_NE(output_.rfind("\x1b[?1049l"), std::string::npos) << "the terminal's own screen is back";
    EXPECT_NE(output_.rfind("\x1b[?25h"), std::string::npos) << "the cursor is visible again";
  }

  int master_ = -1;
  pid_t child_ = -1;
  bool reaped_ = false;
  struct termios before_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  std::string output_;
};

TEST_F(TerminalOnPty, KeysFromTheTtyArriveAndQuitRestoresTheTerminal) {
  StartChild(25, 80);
  ASSERT_TRUE(WaitForText(0, "child ready")) << Row(0);
  // The 0xC9 in display memory arrives as a box corner, three bytes long in UTF-8.
  EXPECT_EQ(Row(0).substr(0, 3), "\u2554");
  struct termios raw;
  ASSERT_EQ(tcgetattr(master_, &raw), 0);
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u) << "keys such as Ctrl+C reach the program";
  // The words hold the scan code above the character code: Ctrl+C is 2E and 03. The two bytes of
  // the last entry are one UTF-8 letter and give one key.
  const struct {
    const char* bytes;
    const char* shown;
  } keys[] = {
      {"\x1b[1;5H", "key1=7700"}, {"\x1b[1;5F", "key2=7500"}, {"\x1bOP", "key3=3B00"},
      {"\x1b", "key4=011B"},      {"\x03", "key5=2E03"},      {"\xc3\xa9", "key6=0082"},
  };
  for (const auto& k : keys) {
    Send(k.bytes);
    // Waiting for each key also keeps the lone Esc from being joined with the bytes sent next.
    EXPECT_TRUE(WaitForText(2, k.shown)) << k.shown << " / " << Row(2);
  }
  Send("q");
  int status = Reap();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ExpectModesRestored();
}

TEST_F(TerminalOnPty, AnUncaughtExceptionRestoresTheTerminalBeforeTheAbort) {
  StartChild(25, 80);
  ASSERT_TRUE(WaitForText(0, "child ready"));
  Send("!");
  int status = Reap();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGABRT);
  ExpectModesRestored();
}

TEST_F(TerminalOnPty, NoColorOrParvelMonoChooseTheMonochromeAdapter) {
  const struct {
    const char* term;
    const char* env;
    const char* mode;
  } cases[] = {
      {"xterm-256color", nullptr, "mode 3"},
      {"xterm-256color", "NO_COLOR=1", "mode 7"},
      {"xterm-256color", "NO_COLOR=", "mode 3"},  // empty means not set
      {"xterm-256color", "PARVEL_MONO=1", "mode 7"},
      {"vt100", nullptr, "mode 7"},  // no colours at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " " + (c.env ? c.env : ""));
    StartChild(25, 80, c.term, c.env);
    EXPECT_TRUE(WaitForText(1, c.mode)) << Row(1);
    Send("q");
    int status = Reap();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EndChild();
  }
}

TEST_F(TerminalOnPty, SmallTerminalShowsANoticeUntilItIsLargeEnough) {
  StartChild(20, 60);
  ASSERT_TRUE(WaitForText(0, "Please enlarge the terminal to 80x25 (now 60x20)")) << Row(0);
  Send("x");  // typed while the notice shows: dropped
  Resize(25, 80);
  ASSERT_TRUE(WaitForText(0, "child ready")) << Row(0);
  Resize(24, 100);
  ASSERT_TRUE(WaitForText(0, "(now 100x24)")) << Row(0);
  Resize(30, 100);
  // The child wrote this text once, at its start, so its return comes from the display memory
  // being drawn again.
  ASSERT_TRUE(WaitForText(0, "child ready")) << Row(0);
  Send("\x1b[2~");
  // Numbered key1 although 'x' was sent earlier: the dropped key never reached the child's count.
  EXPECT_TRUE(WaitForText(2, "key1=5200")) << Row(2);
}

// An 80x24 terminal is asked once to become 80x25. One that honours the request
// resizes (as the test does here) and the program goes on; one that does not keeps
// the notice.
TEST_F(TerminalOnPty, ATerminalOfTwentyFourRowsIsAskedForTwentyFive) {
  // CSI 8 ; rows ; columns t asks the terminal to resize its window.
  const std::string request = "\x1b[8;25;80t";
  StartChild(24, 80);
  ASSERT_TRUE(WaitFor([&] { return output_.find(request) != std::string::npos; })) << output_;
  Resize(25, 80);
  ASSERT_TRUE(WaitForText(0, "child ready")) << Row(0);
  EndChild();

  StartChild(24, 80);
  ASSERT_TRUE(WaitForText(0, "Please enlarge the terminal to 80x25 (now 80x24)")) << Row(0);
  Resize(24, 100);
  ASSERT_TRUE(WaitForText(0, "(now 100x24)")) << Row(0);
  EXPECT_EQ(output_.find(request), output_.rfind(request)) << "asked once";
  EXPECT_EQ(output_.find("\x1b[8;25;100t"), std::string::npos);
  Resize(25, 100);
  EXPECT_TRUE(WaitForText(0, "child ready")) << Row(0);
  EndChild();

  // A terminal that does not speak CSI sequences is not asked.
  StartChild(24, 80, "vt52");
  // Looked for in the raw output, since the emulator does not follow a VT52's sequences.
  ASSERT_TRUE(WaitFor([&] { return output_.find("Please enlarge") != std::string::npos; })) << output_;
  EXPECT_EQ(output_.find("\x1b[8;"), std::string::npos);
}

TEST_F(TerminalOnPty, TerminatingSignalsRestoreTheTerminalAndEndByTheSignal) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(sig);
    StartChild(25, 80);
    ASSERT_TRUE(WaitForText(0, "child ready"));
    kill(child_, sig);
    int status = Reap();
    // A death by the signal, not an exit status: the child has to restore the terminal and still
    // let the signal end it.
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), sig);
    ExpectModesRestored();
    EndChild();
  }
}

TEST_F(TerminalOnPty, TheEndingHookRunsOnceBeforeAHangUpOrTermEndsTheProgram) {
  const std::string mark = "/tmp/parvel-ending-" + std::to_string(getpid());
  std::string env = "PARVEL_TEST_ENDING=" + mark;
  auto markBytes = [&] {
    FILE* f = fopen(mark.c_str(), "rb");
    if (!f) return std::string();
    char buf[16];
    size_t n = fread(buf, 1, sizeof buf, f);
    fclose(f);
    return std::string(buf, n);
  };
  // -1: the terminal itself goes away (its other side closed).
  for (int sig : {SIGTERM, SIGHUP, -1}) {
    SCOPED_TRACE(sig);
    // The hook appends, so the byte of the round before has to go.
    std::remove(mark.c_str());
    StartChild(25, 80, "xterm-256color", env.c_str());
    ASSERT_TRUE(WaitForText(0, "child ready"));
    if (sig > 0) {
      kill(child_, sig);
      int status = Reap();
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), sig);
      ExpectModesRestored();
    } else {
      close(master_);
      // EndChild must not close it again, and Reap reads from it, so the wait below is written
      // out.
      master_ = -1;
      int status = 0;
      for (int i = 0; i < 500 && waitpid(child_, &status, WNOHANG) != child_; ++i) usleep(10000);
      reaped_ = true;
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      // The child leads the session of the pty, so losing the terminal sends it SIGHUP.
      EXPECT_EQ(WTERMSIG(status), SIGHUP);
    }
    EXPECT_EQ(markBytes(), "x");
    EndChild();
  }
  std::remove(mark.c_str());
}

}  // namespace
