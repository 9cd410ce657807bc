/*
 * Drives a program in tmux by building shell commands and reading what they print. The constructor
 * starts a server on a socket of its own, the methods reach it through Tmux and Run, and the
 * destructor kills it with the session in it. The waiting methods poll with fresh tmux calls every
 * 50 ms until a steady-clock deadline.
 */
#include "support/tmux.h"

#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// Inside single quotes only the quote itself is special: the string is closed, an escaped quote
// added and the string reopened, so it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += "'\\''";
    else out.push_back(c);
  }
  return out + "'";
}

// Blocks until the command closes its output. A failed popen gives the same empty string as a
// silent command.
std::string Run(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    pclose(pipe);
  }
  return out;
}

}  // namespace

TmuxSession::TmuxSession(const std::string& command, const std::string& directory,
                         const std::vector<std::string>& environment, int rows) {
  static int counter = 0;
  // The process id separates test binaries running side by side, the counter the sessions within
  // one.
  socket_ = "parvel-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
  std::string env;
  for (const auto& e : environment) env += "export " + Quote(e) + "; ";
  // The shell replaces itself with the program by exec, so the pane's pid and exit status are the
  // program's own. The extra settings come after TERM and can override it.
  std::string inner =
      "cd " + Quote(directory) + " && export TERM=tmux-256color; " + env + "exec " + command;
  // The pane stays after the program ends, so that its exit status can be read.
  Tmux("-f /dev/null start-server \\; set-option -g remain-on-exit on \\; "
       "new-session -d -x 80 -y " + std::to_string(rows) + " " + Quote(inner));
}

TmuxSession::~TmuxSession() { Tmux("kill-server"); }

std::string TmuxSession::Tmux(const std::string& arguments) {
  return Run("tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
}

void TmuxSession::Send(const std::vector<std::string>& keys) {
  std::string args;
  for (const auto& k : keys) args += " " + Quote(k);
  Tmux("send-keys -t 0" + args);
}

std::vector<std::string> TmuxSession::Capture(int history) {
  std::string text = Tmux("capture-pane -p -t 0" + (history > 0 ? " -S -" + std::to_string(history) : std::string()));
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return lines;
}

bool TmuxSession::WaitFor(const std::string& text, int milliseconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < deadline) {
    for (const auto& line : Capture())
      if (line.find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::string TmuxSession::WaitForRowChange(int row, const std::string& before, int milliseconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  // If the time runs out with the row unchanged, the caller gets `before` back.
  std::string now = before;
  while (std::chrono::steady_clock::now() < deadline) {
    auto lines = Capture();
    now = row < static_cast<int>(lines.size()) ? lines[row] : std::string();
    if (now != before) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return now;
}

// Quoted twice: the path for the shell tmux runs cat in, the whole command for the shell of popen.
void TmuxSession::PipeOutputTo(const std::string& path) { Tmux("pipe-pane -O -t 0 " + Quote("cat >> " + Quote(path))); }

void TmuxSession::Resize(int columns, int rows) {
  Tmux("resize-window -t 0 -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

int TmuxSession::PanePid() { return std::atoi(Tmux("display-message -p -t 0 '#{pane_pid}'").c_str()); }

int TmuxSession::WaitExit(int milliseconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < deadline) {
    std::string dead = Tmux("display-message -p -t 0 '#{pane_dead}:#{pane_dead_status}:#{pane_dead_signal}'");
    // tmux may mark the pane dead a moment before it has the status or the signal.
    int status = -1, signal = -1;
    if (dead.rfind("1:", 0) == 0) {
      // "1:3:" has its second colon at 3, so the status is 3; "1::9" has it at 2, so the status is
      // empty and signal 9 gives 137.
      const size_t colon = dead.find(':', 2);
      if (colon != std::string::npos && colon > 2) status = std::atoi(dead.c_str() + 2);
      if (colon != std::string::npos && colon + 1 < dead.size() && std::isdigit(static_cast<unsigned char>(dead[colon + 1])))
        signal = std::atoi(dead.c_str() + colon + 1);
    }
    if (status >= 0) return status;
    if (signal > 0) return 128 + signal;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return -1;
}

TempDirectory::TempDirectory() {
  char tmpl[] = "/tmp/parvel-test-XXXXXX";
  // mkdtemp fills in the X's in place; on failure path_ stays empty and the destructor removes
  // nothing.
  if (mkdtemp(tmpl) != nullptr) path_ = tmpl;
}

TempDirectory::~TempDirectory() {
  if (!path_.empty()) Run("rm -rf " + Quote(path_));
}
