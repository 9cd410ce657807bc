// Pieces shared by the benchmarks.
#pragma once
#include <cstdio>
#include <cstdlib>

#include "platform/headless.h"
#include "terminal/terminal.h"

// An 80x25 terminal back end whose screen goes to /dev/null and whose keyboard reads
// `in` (/dev/null when null). The streams are closed after the terminal is given back.
class NullScreenTerminal {
 public:
  explicit NullScreenTerminal(FILE* in = nullptr) : files_{Screen(), in ? in : std::fopen("/dev/null", "r")} {}
  TerminalBackend& terminal() { return terminal_; }

 private:
  static FILE* Screen() {
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    return std::fopen("/dev/null", "w");
  }
  struct Files {
    FILE* out;
    FILE* in;
    ~Files() {
      if (out != nullptr) std::fclose(out);
      if (in != nullptr) std::fclose(in);
    }
  } files_;
  TerminalBackend terminal_{"xterm-256color", files_.out, files_.in, false};
};

// Keys from the headless script; the screen through a terminal back end. With
// `endWhenScriptDone` a key check after the script's last key ends the run at once
// (HeadlessKeysExhausted) instead of after the headless back end's idle polls.
class BenchBackend : public Backend {
 public:
  BenchBackend(TerminalBackend& terminal, bool endWhenScriptDone)
      : terminal_(terminal), endWhenScriptDone_(endWhenScriptDone) {}
  void Present(const uint8_t* memory, int row, int column) override { terminal_.Present(memory, row, column); }
  bool KeyAvailable() override {
    if (endWhenScriptDone_ && Headless().PendingKeys() == 0) throw HeadlessKeysExhausted();
    return Headless().KeyAvailable();
  }
  uint16_t ReadKey() override { return Headless().ReadKey(); }
  uint8_t KeyboardFlags() override { return 0; }
  void Bell() override {}
  void Suspend() override {}
  void Resume() override {}

 private:
  TerminalBackend& terminal_;
  bool endWhenScriptDone_;
};
