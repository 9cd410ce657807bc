// Runs the real program in a private tmux server and reads its screen.
#pragma once
#include <string>
#include <vector>

class TmuxSession {
 public:
  // Starts `command` in an 80x25 pane, in `directory`, with extra environment settings.
  TmuxSession(const std::string& command, const std::string& directory,
              const std::vector<std::string>& environment = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // tmux send-keys arguments, e.g. {"Down"} or {"-l", "123"}.
  void Send(const std::vector<std::string>& keys);
  std::vector<std::string> Capture();
  // Polls the screen until `text` appears (true) or the time runs out (false).
  bool WaitFor(const std::string& text, int milliseconds = 5000);
  // Polls until screen row `row` differs from `before`; returns the row as it is then.
  std::string WaitForRowChange(int row, const std::string& before, int milliseconds = 5000);
  // The process id of the pane's program (the command runs in place of its shell).
  int PanePid();
  // Waits for the program to end; its exit status, or -1 when it is still running.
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
