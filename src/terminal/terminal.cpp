#include "terminal/terminal.h"

#include "platform/dos.h"

#include <curses.h>
#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <clocale>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <exception>

#include "platform/cp437.h"
#include "platform/keydecode.h"

// term.h defines macros named like terminfo capabilities; none may leak into the code below.
#undef lines
#undef columns

namespace {

constexpr int kEscapeDelayMs = 25;  // the rest of an escape sequence arrives within this

// Set up by StartTerminal for the signal handlers, which may only use
// async-signal-safe calls: the bytes that restore the terminal and its modes.
volatile sig_atomic_t g_terminalActive = 0;
char g_restoreBytes[512];
size_t g_restoreLength = 0;
int g_restoreOutFd = -1;
int g_ttyFd = -1;
struct termios g_savedModes;
bool g_haveSavedModes = false;
int g_wakePipe[2] = {-1, -1};  // written on SIGWINCH (and an ending signal) to end a wait
TerminalBackend* g_terminal = nullptr;

// SIGHUP or SIGTERM received while an ending hook is set: the program ends at its next
// key wait, after the hook. A wait that does not come within the grace time (or a
// second, different signal) ends it at once. The same signal again changes nothing: a
// hang-up is often signalled twice, to the session leader and to the foreground group.
void (*g_endingHook)() = nullptr;
volatile sig_atomic_t g_pendingSignal = 0;
constexpr unsigned kEndingGraceSeconds = 5;
std::terminate_handler g_previousTerminate = nullptr;

// An exception nobody caught: give the terminal back before the report and abort.
[[noreturn]] void OnTerminate() {
  StopTerminal();
  if (g_previousTerminate) g_previousTerminate();
  std::abort();
}

void RestoreFromSignal() {
  if (!g_terminalActive) return;
  g_terminalActive = 0;
  if (g_restoreOutFd >= 0 && g_restoreLength > 0) {
    ssize_t ignored = write(g_restoreOutFd, g_restoreBytes, g_restoreLength);
    (void)ignored;
  }
  if (g_haveSavedModes) tcsetattr(g_ttyFd, TCSADRAIN, &g_savedModes);
}

// Ends the process by `sig` with its usual status once the terminal is back (and a
// command running from the shell escape has ended).
[[noreturn]] void DieBySignal(int sig) {
  // A command that had the terminal may have left it in modes of its own.
  if (EndRunningProgram() && !g_terminalActive && g_haveSavedModes) tcsetattr(g_ttyFd, TCSADRAIN, &g_savedModes);
  RestoreFromSignal();
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

void WakeWait() {
  if (g_wakePipe[1] >= 0) {
    char byte = 1;
    ssize_t ignored = write(g_wakePipe[1], &byte, 1);
    (void)ignored;
  }
}

void OnTerminatingSignal(int sig) {
  if (g_endingHook != nullptr && g_pendingSignal == 0 && (sig == SIGHUP || sig == SIGTERM)) {
    int saved = errno;
    g_pendingSignal = sig;
    alarm(kEndingGraceSeconds);
    WakeWait();
    errno = saved;
    return;
  }
  if (sig == g_pendingSignal) return;  // already ending; the grace alarm bounds the wait
  DieBySignal(sig);
}

void OnGraceOver(int) { DieBySignal(g_pendingSignal != 0 ? g_pendingSignal : SIGTERM); }

// The hook, at most once, with a fresh grace time for its own work.
void RunEndingHook() {
  void (*hook)() = g_endingHook;
  g_endingHook = nullptr;
  if (hook == nullptr) return;
  if (g_pendingSignal != 0) alarm(kEndingGraceSeconds);
  hook();
}

// Ends the program the way a pending ending signal asked for.
void EndOnPendingSignal() {
  const int sig = g_pendingSignal;
  if (sig == 0) return;
  RunEndingHook();
  StopTerminal();
  DieBySignal(sig);
}

void OnWindowChange(int) {
  int saved = errno;
  WakeWait();
  errno = saved;
}

constexpr int kTerminatingSignals[] = {SIGTERM, SIGHUP, SIGINT};

void InstallHandler(int sig, void (*handler)(int)) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int s : kTerminatingSignals) sigaddset(&action.sa_mask, s);
  action.sa_flags = sig == SIGWINCH ? SA_RESTART : 0;
  sigaction(sig, &action, nullptr);
}

void AppendCapability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
  size_t n = strlen(value);
  if (g_restoreLength + n >= sizeof g_restoreBytes) return;
  memcpy(g_restoreBytes + g_restoreLength, value, n);
  g_restoreLength += n;
}

// What the signal handlers send: cancel a sequence cut short, plain attributes and
// colours, the cursor back, on the last line, and the terminal's own screen.
void PrepareRestoreBytes() {
  g_restoreLength = 0;
  g_restoreBytes[g_restoreLength++] = '\x18';
  AppendCapability("sgr0");
  AppendCapability("op");
  AppendCapability("cnorm");
  char* cup = tigetstr(const_cast<char*>("cup"));
  if (cup != nullptr && cup != reinterpret_cast<char*>(-1)) {
    const char* moved = tiparm(cup, LINES - 1, 0);
    if (moved) {
      size_t n = strlen(moved);
      if (g_restoreLength + n + 2 < sizeof g_restoreBytes) {
        memcpy(g_restoreBytes + g_restoreLength, moved, n);
        g_restoreLength += n;
      }
    }
  }
  AppendCapability("rmcup");
  g_restoreBytes[g_restoreLength++] = '\r';
  g_restoreBytes[g_restoreLength++] = '\n';
}

long long NowMs() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// PC colour numbers list blue, green, red from bit 0; curses lists red first.
int CursesColor(int pc) { return (pc & 0x0A) | ((pc & 1) << 2) | ((pc & 4) >> 2); }

// Line-drawing stand-ins (VT100 alternate set letters) for terminals that cannot
// show the Unicode glyphs; 0 where none fits.
char AlternateFor(uint8_t byte) {
  static const char kBox[] = "xuuukkuxkjjjkmvwtqntt"  // B3-C7
                             "mlvwtqnvvwwmmllnnjl";   // C8-DA
  if (byte >= 0xB3 && byte <= 0xDA) return kBox[byte - 0xB3];
  switch (byte) {
    case 0xB0: case 0xB1: case 0xB2: return 'a';
    case 0xDB: return '0';
    case 0x18: return '-';
    case 0x19: return '.';
    case 0x1A: return '+';
    case 0x1B: return ',';
    case 0x04: return '`';
    case 0xF1: return 'g';
    case 0xF2: return 'z';
    case 0xF3: return 'y';
    case 0xF8: return 'f';
    case 0xF9: case 0xFA: case 0x07: return '~';
    case 0xE3: return '{';
    case 0x9C: return '}';
    default: return 0;
  }
}

// Plain ASCII stand-ins for the rest.
char AsciiFor(uint8_t byte) {
  static const char kLow[] = " @@****.o.o??++*><|!PS_|^v><L-^v";  // 00-1F
  static const char kHigh[] = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?++24!<>";  // 80-AF
  if (byte < 0x20) return kLow[byte];
  if (byte == 0x7F) return '^';
  if (byte >= 0x80 && byte <= 0xAF) return kHigh[byte - 0x80];
  if (byte >= 0xB0 && byte <= 0xDF) return '#';
  if (byte == 0xFF) return ' ';
  return '?';
}

}  // namespace

TerminalBackend::TerminalBackend(const char* termName, FILE* out, FILE* in, bool monochrome) {
  // Only the character set follows the user's locale: numbers and times stay as the program writes them.
  setlocale(LC_CTYPE, "");
  screen_ = newterm(termName, out, in);
  if (screen_ == nullptr) return;
  set_term(screen_);
  // Without cursor addressing nothing of the screen could be shown.
  const char* cup = tigetstr(const_cast<char*>("cup"));
  if (cup == nullptr || cup == reinterpret_cast<char*>(-1)) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    noAddressing_ = true;
    return;
  }
  // A terminal whose cursor moves by CSI sequences ignores those it does not know,
  // so it may be asked to change its size.
  canAskSize_ = std::strncmp(cup, "\x1b[", 2) == 0;
  outFd_ = fileno(out);
  inFd_ = fileno(in);
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);  // keys are decoded here, from the raw bytes
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  set_escdelay(kEscapeDelayMs);
  // Eight-bit input (UTF-8), without asking the terminal for its meta mode, which
  // would turn Alt+letter into a high byte.
  struct termios modes;
  if (tcgetattr(outFd_, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(ISTRIP);
    modes.c_cflag = (modes.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
    tcsetattr(outFd_, TCSADRAIN, &modes);
    def_prog_mode();
  }
  if (!monochrome && has_colors() && start_color() == OK) {
    colorPairs_ = COLOR_PAIRS;
    if (COLORS >= 16 && COLOR_PAIRS > 16 * 8) colors_ = 16;
    else if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8) colors_ = 8;
    for (int fg = 0; fg < colors_; ++fg)
      for (int bg = 0; bg < 8; ++bg) {
        int pair = 1 + fg * 8 + bg;
        if (pair < COLOR_PAIRS) init_pair(static_cast<short>(pair), static_cast<short>(fg), static_cast<short>(bg));
      }
  }
  BuildGlyphs();
}

TerminalBackend::~TerminalBackend() {
  if (screen_ == nullptr) return;
  set_term(screen_);
  if (!suspended_) {
    curs_set(1);
    endwin();
  }
  delscreen(screen_);
  screen_ = nullptr;
}

void TerminalBackend::BuildGlyphs() {
  const char* codeset = nl_langinfo(CODESET);
  bool utf8 = codeset && (strcmp(codeset, "UTF-8") == 0 || strcmp(codeset, "utf8") == 0);
  for (int b = 0; b < 256; ++b) {
    uint8_t byte = static_cast<uint8_t>(b);
    char32_t cp = b == 0 ? U' ' : Cp437ToUnicode(byte);
    Glyph& g = glyphs_[b];
    g = {static_cast<wchar_t>(cp), false};
    if (utf8 || (cp >= 0x20 && cp < 0x7F)) continue;
    char buffer[MB_LEN_MAX];
    mbstate_t state;
    memset(&state, 0, sizeof state);
    if (wcrtomb(buffer, static_cast<wchar_t>(cp), &state) != static_cast<size_t>(-1)) continue;
    char alternate = AlternateFor(byte);
    if (alternate) g = {static_cast<wchar_t>(alternate), true};
    else g = {static_cast<wchar_t>(AsciiFor(byte)), false};
  }
}

// One cell as curses draws it. Colour: foreground 16 colours (or 8 and bold),
// background 8, bit 7 blink. Monochrome: background 7 is reverse video,
// foreground 1 underlined, foreground 0 bright on another background and
// invisible on black, bit 3 bright.
void TerminalBackend::SetCell(uint8_t ch, uint8_t attr, void* out) const {
  cchar_t* cell = static_cast<cchar_t*>(out);
  attr_t attrs = (attr & 0x80) ? A_BLINK : A_NORMAL;
  int pair = 0;
  bool blank = false;
  int fg = attr & 0x07, bg = (attr >> 4) & 0x07;
  bool bright = attr & 0x08;
  if (colors_ == 0) {
    // Black on a background other than black or white has no look of its own on a
    // monochrome screen: it shows as bright text, so that it stands out from reverse
    // and plain text alike. Black on black stays hidden.
    if (bg == 7) attrs |= A_REVERSE;
    else if (fg == 0 && bg == 0) blank = true;
    else if (fg == 0) bright = true;
    else if (fg == 1) attrs |= A_UNDERLINE;
    if (bright && !blank) attrs |= A_BOLD;
    if (blank) attrs &= ~A_BLINK;
  } else {
    int cfg = CursesColor(fg), cbg = CursesColor(bg);
    if (colors_ == 16) {
      pair = 1 + (cfg + (bright ? 8 : 0)) * 8 + cbg;
    } else {
      if (bright) attrs |= A_BOLD;
      pair = 1 + cfg * 8 + cbg;
      if (pair >= colorPairs_) {  // the one pair an 8-colour terminal lacks: grey on grey
        pair = 1 + COLOR_BLACK * 8 + cbg;
        blank = !bright;
      }
    }
  }
  Glyph g = blank ? Glyph{L' ', false} : glyphs_[ch];
  if (g.alternate) attrs |= A_ALTCHARSET;
  wchar_t text[2] = {g.ch, 0};
  setcchar(cell, text, attrs, static_cast<short>(pair), nullptr);
}

bool TerminalBackend::TooSmall() const { return LINES < kScreenRows || COLS < kScreenColumns; }

void TerminalBackend::ForceRepaint() {
  shadowValid_ = false;
  clearFirst_ = true;
}

void TerminalBackend::CheckSize() {
  if (screen_ == nullptr || suspended_) return;
  set_term(screen_);
  struct winsize size;
  if (ioctl(outFd_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row == LINES && size.ws_col == COLS) return;
  resizeterm(size.ws_row, size.ws_col);
  ForceRepaint();
}

// Waits, showing a one-line notice, until the terminal has at least 80x25 cells.
// Keys typed meanwhile are dropped.
void TerminalBackend::WaitForSize() {
  if (!TooSmall()) return;
  RequestSize();
  while (TooSmall()) {
    char notice[96];
    snprintf(notice, sizeof notice, "Please enlarge the terminal to %dx%d (now %dx%d)", kScreenColumns,
             kScreenRows, COLS, LINES);
    erase();
    attrset(A_NORMAL);
    mvaddnstr(0, 0, notice, COLS);
    refresh();
    EndOnPendingSignal();
    if (inputClosed_) HangUp();
    Fill(-1);
    input_.clear();
    CheckSize();
  }
  ForceRepaint();
}

// Asks the terminal, once, to become large enough: the window-size request of xterm
// (CSI 8 ; rows ; columns t), which many emulators honour. The size notice stays
// until the terminal reports the new size.
void TerminalBackend::RequestSize() {
  if (sizeRequested_ || !canAskSize_) return;
  sizeRequested_ = true;
  char request[32];
  const int length = snprintf(request, sizeof request, "\x1b[8;%d;%dt", LINES > kScreenRows ? LINES : kScreenRows,
                              COLS > kScreenColumns ? COLS : kScreenColumns);
  if (length <= 0) return;
  ssize_t ignored = write(outFd_, request, static_cast<size_t>(length));
  (void)ignored;
}

void TerminalBackend::Present(const uint8_t* memory, int cursorRow, int cursorColumn) {
  lastMemory_ = memory;
  lastRow_ = cursorRow;
  lastColumn_ = cursorColumn;
  if (screen_ == nullptr || suspended_) return;
  set_term(screen_);
  WaitForSize();
  bool changed = false;
  if (!shadowValid_) {
    erase();
    if (clearFirst_) clearok(curscr, TRUE);
    clearFirst_ = false;
  }
  if (!shadowValid_ || memcmp(shadow_, memory, sizeof shadow_) != 0) {
    cchar_t run[kScreenColumns];
    for (int row = 0; row < kScreenRows; ++row) {
      const uint8_t* line = memory + row * kScreenColumns * 2;
      const uint8_t* old = shadow_ + row * kScreenColumns * 2;
      int column = 0;
      while (column < kScreenColumns) {
        if (shadowValid_ && line[column * 2] == old[column * 2] && line[column * 2 + 1] == old[column * 2 + 1]) {
          ++column;
          continue;
        }
        int start = column, n = 0;
        while (column < kScreenColumns &&
               (!shadowValid_ || line[column * 2] != old[column * 2] || line[column * 2 + 1] != old[column * 2 + 1])) {
          SetCell(line[column * 2], line[column * 2 + 1], &run[n++]);
          ++column;
        }
        mvadd_wchnstr(row, start, run, n);
      }
    }
    memcpy(shadow_, memory, sizeof shadow_);
    shadowValid_ = true;
    changed = true;
  }
  bool visible = cursorRow >= 0 && cursorRow < kScreenRows && cursorColumn >= 0 && cursorColumn < kScreenColumns;
  if (static_cast<int>(visible) != cursorVisible_) {
    curs_set(visible ? 1 : 0);
    cursorVisible_ = visible;
    changed = true;
  }
  if (visible && (changed || cursorRow != shownRow_ || cursorColumn != shownColumn_)) {
    move(cursorRow, cursorColumn);
    shownRow_ = cursorRow;
    shownColumn_ = cursorColumn;
    changed = true;
  }
  if (changed) refresh();
  idle_ = !changed;
}

// Waits up to timeoutMs (-1: without limit) for input or a size change and takes
// what the terminal sent. True when bytes arrived.
bool TerminalBackend::Fill(int timeoutMs) {
  struct pollfd fds[2];
  int n = 0;
  if (!inputClosed_) fds[n++] = {inFd_, POLLIN, 0};
  int wake = g_wakePipe[0];
  if (wake >= 0) fds[n++] = {wake, POLLIN, 0};
  if (n == 0) {
    if (timeoutMs != 0) poll(nullptr, 0, timeoutMs < 0 ? 500 : timeoutMs);
    return false;
  }
  int ready = poll(fds, static_cast<nfds_t>(n), timeoutMs);
  if (ready <= 0) return false;
  bool got = false;
  for (int i = 0; i < n; ++i) {
    if (fds[i].revents == 0) continue;
    if (fds[i].fd == wake) {
      char drain[64];
      while (read(wake, drain, sizeof drain) > 0) {
      }
      CheckSize();
      continue;
    }
    uint8_t buffer[256];
    ssize_t got_bytes = read(inFd_, buffer, sizeof buffer);
    if (got_bytes > 0) {
      input_.insert(input_.end(), buffer, buffer + got_bytes);
      got = true;
    } else if (got_bytes == 0 || (errno != EINTR && errno != EAGAIN)) {
      inputClosed_ = true;
    }
  }
  return got;
}

// Takes the bytes waiting (after up to timeoutMs) and decodes every complete key.
// A sequence cut short gets the escape delay to arrive in full.
void TerminalBackend::Pump(int timeoutMs) {
  if (Fill(timeoutMs)) {
    while (Fill(0)) {
    }
  }
  long long deadline = -1;
  while (!input_.empty()) {
    KeyDecode d = DecodeKey(input_.data(), static_cast<int>(input_.size()), inputClosed_);
    if (d.status == KeyDecode::kIncomplete) {
      if (deadline < 0) deadline = NowMs() + kEscapeDelayMs;
      long long left = deadline - NowMs();
      if (left > 0) {
        Fill(static_cast<int>(left));
        continue;
      }
      d = DecodeKey(input_.data(), static_cast<int>(input_.size()), true);
    }
    deadline = -1;
    if (d.status == KeyDecode::kKey) keys_.push_back(d.key);
    input_.erase(input_.begin(), input_.begin() + d.length);
  }
}

bool TerminalBackend::KeyAvailable() { return WaitForKey(0); }

// While the screen is unchanged the wait gives the processor away; after a change
// the key check returns at once, so that drawing goes on at full speed.
bool TerminalBackend::WaitForKey(int timeoutMs) {
  EndOnPendingSignal();
  if (!keys_.empty()) return true;
  if (screen_ == nullptr) return false;
  Pump(idle_ ? timeoutMs : 0);
  if (keys_.empty() && inputClosed_ && input_.empty()) HangUp();
  return !keys_.empty();
}

uint16_t TerminalBackend::ReadKey() {
  while (keys_.empty()) {
    EndOnPendingSignal();
    if (screen_ == nullptr || inputClosed_) HangUp();
    if (!shadowValid_ && lastMemory_) Present(lastMemory_, lastRow_, lastColumn_);
    Pump(-1);
  }
  uint16_t key = keys_.front();
  keys_.pop_front();
  return key;
}

// The keyboard is gone for good: end as a hang-up would.
void TerminalBackend::HangUp() {
  // The kernel signals the hang-up too, perhaps while the hook runs: count it as the
  // ending already under way.
  if (g_pendingSignal == 0) g_pendingSignal = SIGHUP;
  RunEndingHook();
  StopTerminal();
  DieBySignal(SIGHUP);
}

bool TerminalBackend::EndingRequested() { return g_pendingSignal != 0; }

void TerminalBackend::Bell() {
  if (quiet_ || screen_ == nullptr || suspended_) return;
  set_term(screen_);
  beep();
}

void TerminalBackend::Suspend() {
  if (screen_ == nullptr || suspended_) return;
  set_term(screen_);
  def_prog_mode();
  endwin();
  suspended_ = true;
  if (g_terminal == this) g_terminalActive = 0;
}

void TerminalBackend::Resume() {
  if (screen_ == nullptr || !suspended_) return;
  set_term(screen_);
  reset_prog_mode();
  suspended_ = false;
  if (g_terminal == this) g_terminalActive = 1;
  CheckSize();
  ForceRepaint();
  cursorVisible_ = -1;
  if (lastMemory_) Present(lastMemory_, lastRow_, lastColumn_);
}

bool StartTerminal() {
  if (g_terminal) return true;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    fprintf(stderr, "parvel: standard input and output must be a terminal\n");
    return false;
  }
  g_ttyFd = STDOUT_FILENO;
  g_haveSavedModes = tcgetattr(g_ttyFd, &g_savedModes) == 0;
  const char* noColor = getenv("NO_COLOR");
  const char* mono = getenv("PARVEL_MONO");
  const char* quiet = getenv("PARVEL_QUIET");
  bool wantMono = (noColor && *noColor) || (mono && strcmp(mono, "1") == 0);
  auto* terminal = new TerminalBackend(nullptr, stdout, stdin, wantMono);
  if (!terminal->ok()) {
    const bool noAddressing = terminal->noAddressing();
    delete terminal;
    const char* term = getenv("TERM");
    if (noAddressing)
      fprintf(stderr,
              "parvel: the terminal type \"%s\" cannot place the cursor.\n"
              "The screen cannot be shown: set TERM to your terminal's type (such as xterm).\n",
              term ? term : "");
    else
      fprintf(stderr, "parvel: cannot use the terminal type \"%s\"\n", term ? term : "");
    return false;
  }
  terminal->SetQuiet(quiet && strcmp(quiet, "1") == 0);
  g_terminal = terminal;
  g_restoreOutFd = STDOUT_FILENO;
  PrepareRestoreBytes();
  if (g_wakePipe[0] < 0 && pipe(g_wakePipe) == 0) {
    for (int fd : g_wakePipe) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  g_terminalActive = 1;
  for (int sig : kTerminatingSignals) {
    struct sigaction old;
    sigaction(sig, nullptr, &old);
    if (old.sa_handler != SIG_IGN) InstallHandler(sig, OnTerminatingSignal);
  }
  InstallHandler(SIGWINCH, OnWindowChange);
  InstallHandler(SIGALRM, OnGraceOver);
  static bool registered = false;
  if (!registered) {
    atexit(StopTerminal);
    g_previousTerminate = std::set_terminate(OnTerminate);
    registered = true;
  }
  terminal->CheckSize();
  SetMonochromeAdapter(terminal->monochrome());
  SetBackend(terminal);
  return true;
}

void StopTerminal() {
  TerminalBackend* terminal = g_terminal;
  if (terminal == nullptr) return;
  g_terminalActive = 0;
  g_terminal = nullptr;
  for (int sig : kTerminatingSignals) {
    struct sigaction old;
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == OnTerminatingSignal) signal(sig, SIG_DFL);
  }
  signal(SIGWINCH, SIG_DFL);
  if (g_pendingSignal == 0) signal(SIGALRM, SIG_DFL);
  if (&CurrentBackend() == terminal) SetBackend(nullptr);
  delete terminal;
}

TerminalBackend* ActiveTerminal() { return g_terminal; }

void SetEndingHook(void (*hook)()) { g_endingHook = hook; }
