// Runs the real program in a private tmux server and reads its screen.
#pragma once
#include <string>
#include <vector>

class TmuxSession {
 public:
  // Starts `command` in an 80x25 pane (or `rows` rows), in `directory`, with extra
  // environment settings.
  TmuxSession(const std::string& command, const std::string& directory,
              const std::vector<std::string>& environment = {}, int rows = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // tmux send-keys arguments, e.g. {"Down"} or {"-l", "123"}.
  void Send(const std::vector<std::string>& keys);
  // The screen's lines, after `history` lines scrolled off above it.
  std::vector<std::string> Capture(int history = 0);
  // Polls the screen until `text` appears (true) or the time runs out (false).
  bool WaitFor(const std::string& text, int milliseconds = 5000);
  // Polls until screen row `row` differs from `before`; returns the row as it is then.
  std::string WaitForRowChange(int row, const std::string& before, int milliseconds = 5000);
  // Everything the program writes from now on is appended to the file.
  void PipeOutputTo(const std::string& path);
  // Gives the window a new size, as a user enlarging the terminal would.
  void Resize(int columns, int rows);
  // The process id of the pane's program (the command runs in place of its shell).
  int PanePid();
  // Waits for the program to end; its exit status (128 + the signal that ended it),
  // or -1 when it is still running or tmux did not learn how it ended.
  int WaitExit(int milliseconds = 5000);

 private:
  std::string Tmux(const std::string& arguments);
  std::string socket_;
};

// A fresh temporary directory, removed by the destructor.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
