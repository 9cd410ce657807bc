// The terminal back end drawing into a terminal emulated by libvterm, and reading keys from a pipe.
#include "terminal/terminal.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <cstdio>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "files/session.h"
#include "help/help.h"
#include "menu/menu.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/state.h"
#include "startup/reset.h"

namespace {

// Key word of a key that types no character: the character byte is 0 and the scan code alone tells
// the keys apart.
constexpr uint16_t Ext(uint8_t scan) { return KeyWord(0, scan); }

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = getenv(name);
    // Copied into a string at once, because the setenv below may invalidate the pointer that
    // getenv returned.
    if (old) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_.c_str(), old_->c_str(), 1);
    else unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  // Empty optional means the variable was not set at all, so the destructor unsets it. A variable
  // that was set to an empty string gets that empty string back.
  std::optional<std::string> old_;
};

// Fixture that closes the loop around the back end: it writes to a temporary file, Feed hands
// those bytes to libvterm, and the tests compare the emulated cells with the display memory they
// filled. Keys travel the other way, through a pipe.
class TerminalRender : public testing::Test {
 protected:
  void SetUp() override {
    // A null locale only asks for the current one. The answer is copied because a later setlocale
    // may overwrite the string, and TearDown needs it to put the locale back.
    localeBefore_ = setlocale(LC_CTYPE, nullptr);
    // A regular file, not a pipe, so output of any length can be written without a reader and Feed
    // can read it at an offset of its own.
    out_ = tmpfile();
    ASSERT_NE(out_, nullptr);
    ASSERT_EQ(pipe(keys_), 0);
    // The stream takes over the read end of the pipe; TearDown therefore closes it through
    // fclose(in_) and closes just the write end by descriptor.
    in_ = fdopen(keys_[0], "r");
    ASSERT_NE(in_, nullptr);
    NewVterm();
    memset(memory_, 0, sizeof memory_);
  }
  void TearDown() override {
    // The back end goes first, so that its destructor runs while the two streams it was given are
    // still open.
    term_.reset();
    if (vt_) vterm_free(vt_);
    fclose(out_);
    fclose(in_);
    close(keys_[1]);
    setlocale(LC_CTYPE, localeBefore_.c_str());
  }

  // Opens the back end as terminal `name` with an 80x25 screen in `locale`.
  void Open(const char* name, bool mono = false, const char* locale = "C.UTF-8") {
    // LINES and COLUMNS fix the size that curses assumes, which must match memory_ and the 25 by
    // 80 emulator. LC_ALL overrides the other locale variables. All three return to their old
    // values when Open ends.
    ScopedEnv lines("LINES", "25"), columns("COLUMNS", "80"), all("LC_ALL", locale);
    term_ = std::make_unique<TerminalBackend>(name, out_, in_, mono);
    ASSERT_TRUE(term_->ok());
  }

  // Swaps in a blank emulator. offset_ stays as it is, so bytes already fed to the old emulator
  // are not sent again to the new one.
  void NewVterm() {
    if (vt_) vterm_free(vt_);
    vt_ = vterm_new(25, 80);
    vterm_set_utf8(vt_, 1);
    // The screen belongs to vt_ and is freed with it, so it has to be fetched again for each new
    // emulator.
    screen_ = vterm_obtain_screen(vt_);
    // Static because libvterm keeps the pointer and does not copy the struct. The fixture itself
    // comes in through the user argument, since a lambda used as a C callback cannot capture it.
    static VTermScreenCallbacks callbacks = {};
    callbacks.settermprop = [](VTermProp prop, VTermValue* val, void* user) {
      if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<TerminalRender*>(user)->cursorVisible_ = val->boolean;
      return 1;
    };
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_reset(screen_, 1);
  }

  // What the back end has sent since the last call, fed into the emulated terminal.
  size_t Feed() {
    // Without the flush, bytes still in the stdio buffer would be missing from the file that pread
    // looks at.
    fflush(out_);
    std::string bytes;
    char buf[4096];
    ssize_t n;
    // pread leaves the file position alone. The back end writes through the same descriptor, so a
    // seek and a plain read here would shift where its next output lands.
    while ((n = pread(fileno(out_), buf, sizeof buf, static_cast<off_t>(offset_))) > 0) {
      bytes.append(buf, static_cast<size_t>(n));
      offset_ += static_cast<size_t>(n);
    }
    vterm_input_write(vt_, bytes.data(), bytes.size());
    // Replaced on each call, not appended to, so it holds the bytes of the latest Feed alone and
    // is empty when nothing was sent.
    lastOutput_ = bytes;
    return bytes.size();
  }

  // Returns the number of bytes sent, which is how tests see that an unchanged screen costs
  // nothing. Row comes before column here, the reverse of Put and Cell.
  size_t Present(int row = 0, int column = 0) {
    term_->Present(memory_, row, column);
    return Feed();
  }

  void Put(int column, int row, const char* text, uint8_t attr) {
    for (int i = 0; text[i]; ++i) {
      // Two bytes a cell, character then attribute, 80 cells a row: column 60 of row 12 is at (12
      // * 80 + 60) * 2 = 2040. Text that runs past column 79 goes on in the next row.
      memory_[(row * 80 + column + i) * 2] = static_cast<uint8_t>(text[i]);
      memory_[(row * 80 + column + i) * 2 + 1] = attr;
    }
  }

  VTermScreenCell Cell(int column, int row) {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    return cell;
  }
  uint32_t Char(int column, int row) { return Cell(column, row).chars[0]; }
  // libvterm reports 0 for a cell that holds nothing and a space for one that was written with a
  // space; both look empty.
  bool Blank(int column, int row) { return Char(column, row) == 0 || Char(column, row) == ' '; }
  // Palette index of the foreground, or -1 when the cell has the terminal's default colour or one
  // given as RGB. The default has to be tested separately because it can carry an index too.
  int Fg(int column, int row) {
    VTermScreenCell c = Cell(column, row);
    return VTERM_COLOR_IS_INDEXED(&c.fg) && !VTERM_COLOR_IS_DEFAULT_FG(&c.fg) ? c.fg.indexed.idx : -1;
  }
  int Bg(int column, int row) {
    VTermScreenCell c = Cell(column, row);
    return VTERM_COLOR_IS_INDEXED(&c.bg) && !VTERM_COLOR_IS_DEFAULT_BG(&c.bg) ? c.bg.indexed.idx : -1;
  }
  VTermPos Cursor() {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }

  void SendKeys(const std::string& bytes) {
    ASSERT_EQ(write(keys_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // 80 * 25 cells of two bytes each.
  uint8_t memory_[4000];
  std::unique_ptr<TerminalBackend> term_;
  FILE* out_ = nullptr;
  FILE* in_ = nullptr;
  int keys_[2] = {-1, -1};
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  // How much of out_ has been fed already.
  size_t offset_ = 0;
  std::string lastOutput_;
  std::string localeBefore_;
  // Stays -1 until the emulator reports the cursor's visibility, then 0 or 1.
  int cursorVisible_ = -1;
};

// A little of everything the program draws: a double box, arrows, text in several colours.
void DrawSample(uint8_t* memory) {
  auto put = [&](int column, int row, uint8_t ch, uint8_t attr) {
    memory[(row * 80 + column) * 2] = ch;
    memory[(row * 80 + column) * 2 + 1] = attr;
  };
  // Grey on black spaces over the whole screen first; i = 85, for example, is column 5 of row 1.
  for (int i = 0; i < 2000; ++i) put(i % 80, i / 80, ' ', 0x07);
  // The low four bits of an attribute are the foreground, bits 4 to 6 the background and bit 7
  // blinking: 0x1F is foreground 15 on background 1. The characters are code page 437 codes, where
  // 0xC9 is the double top left corner.
  put(0, 0, 0xC9, 0x1F);
  for (int c = 1; c < 10; ++c) put(c, 0, 0xCD, 0x1F);
  put(10, 0, 0xBB, 0x1F);
  put(0, 1, 0xBA, 0x1F);
  put(10, 1, 0xBA, 0x1F);
  put(0, 2, 0xC8, 0x1F);
  put(10, 2, 0xBC, 0x1F);
  put(20, 0, 0x18, 0x4E);  // arrows, yellow on red
  put(21, 0, 0x19, 0x4E);
  put(22, 0, 0x1A, 0x4E);
  put(23, 0, 0x1B, 0x4E);
  put(24, 0, 0xAF, 0x07);
  put(25, 0, 0x82, 0x07);
  put(30, 3, 'W', 0xF0);  // blinking black on grey
  put(31, 3, 'r', 0x08);  // dark grey: bright black
  // The last cell is worth a check of its own, since a terminal that wraps at the margin may
  // scroll when it is written.
  put(79, 24, 'Z', 0x2A);  // bottom right corner: bright green on green
}

TEST_F(TerminalRender, CharactersAndColoursArriveAsInDisplayMemory) {
  Open("xterm-256color");
  EXPECT_EQ(term_->colors(), 16);
  DrawSample(memory_);
  Present(5, 7);
  const uint32_t box[] = {0x2554, 0x2550, 0x2550};
  for (int c = 0; c < 3; ++c) EXPECT_EQ(Char(c, 0), box[c]) << c;
  EXPECT_EQ(Char(10, 0), 0x2557u);
  EXPECT_EQ(Char(0, 1), 0x2551u);
  EXPECT_EQ(Char(10, 2), 0x255Du);
  EXPECT_EQ(Char(20, 0), 0x2191u);
  EXPECT_EQ(Char(21, 0), 0x2193u);
  EXPECT_EQ(Char(22, 0), 0x2192u);
  EXPECT_EQ(Char(23, 0), 0x2190u);
  EXPECT_EQ(Char(24, 0), 0x00BBu);
  EXPECT_EQ(Char(25, 0), 0x00E9u);
  EXPECT_EQ(Char(79, 24), static_cast<uint32_t>('Z'));
  // PC blue (1) is curses colour 4, PC red (4) is 1; bright colours are 8-15.
  EXPECT_EQ(Fg(0, 0), 15);
  // PC colours have blue in bit 0 and red in bit 2, the terminal's the other way round, so those
  // bits swap and the bright bit stays. Foreground 14 is 8 + 6, 6 becomes 3, and the cell below is
  // expected in 11.
  EXPECT_EQ(Bg(0, 0), 4);
  EXPECT_EQ(Fg(20, 0), 11);
  EXPECT_EQ(Bg(20, 0), 1);
  EXPECT_EQ(Fg(24, 0), 7);
  EXPECT_EQ(Bg(24, 0), 0);
  EXPECT_EQ(Fg(30, 3), 0);
  EXPECT_EQ(Bg(30, 3), 7);
  EXPECT_TRUE(Cell(30, 3).attrs.blink);
  EXPECT_FALSE(Cell(24, 0).attrs.blink);
  EXPECT_EQ(Fg(31, 3), 8);
  // With 16 colours the index 8 already says bright, so bold must not be added to it.
  EXPECT_FALSE(Cell(31, 3).attrs.bold);
  EXPECT_EQ(Fg(79, 24), 10);
  EXPECT_EQ(Bg(79, 24), 2);
  EXPECT_EQ(Cursor().row, 5);
  EXPECT_EQ(Cursor().col, 7);
}

TEST_F(TerminalRender, EightColourTerminalShowsBrightForegroundsAsBold) {
  Open("xterm");
  EXPECT_EQ(term_->colors(), 8);
  DrawSample(memory_);
  Put(40, 5, "grey", 0x77);   // the one combination without a pair of its own
  Put(40, 6, "white", 0x7F);
  Present();
  // With eight colours the bright bit turns into bold: 15 becomes 7 with bold, 14 becomes 3 with
  // bold, and dark grey 8 becomes black with bold.
  EXPECT_EQ(Fg(0, 0), 7);
  EXPECT_TRUE(Cell(0, 0).attrs.bold);
  EXPECT_EQ(Bg(0, 0), 4);
  EXPECT_EQ(Fg(20, 0), 3);
  EXPECT_TRUE(Cell(20, 0).attrs.bold);
  EXPECT_EQ(Fg(31, 3), 0);
  EXPECT_TRUE(Cell(31, 3).attrs.bold);
  EXPECT_EQ(Fg(24, 0), 7);
  EXPECT_FALSE(Cell(24, 0).attrs.bold);
  EXPECT_TRUE(Cell(30, 3).attrs.blink);
  EXPECT_EQ(Bg(40, 5), 7);
  EXPECT_TRUE(Blank(40, 5));  // grey on grey stays invisible
  EXPECT_EQ(Bg(40, 6), 7);
  EXPECT_EQ(Char(40, 6), static_cast<uint32_t>('w'));  // and bright white on grey readable
  EXPECT_EQ(Char(0, 0), 0x2554u);
}

TEST_F(TerminalRender, MonochromeAdapterShowsAttributesWithoutColour) {
  Open("xterm-256color", true);
  EXPECT_TRUE(term_->monochrome());
  // Normal spaces everywhere first, because zeroed memory would leave the other cells with the
  // hidden attribute 0x00.
  for (int i = 0; i < 2000; ++i) memory_[i * 2] = ' ', memory_[i * 2 + 1] = 0x07;
  Put(0, 0, "normal", 0x07);
  Put(0, 1, "bright", 0x0F);
  Put(0, 2, "reverse", 0x70);
  Put(0, 3, "underline", 0x01);
  Put(0, 4, "blink", 0x87);
  Put(0, 5, "hidden", 0x00);
  Put(0, 6, "colour", 0x1E);  // a colour attribute on the monochrome screen: plain bright text
  Put(0, 7, "keys", 0x40);     // black on another colour: bright, not hidden
  Put(0, 8, "blinking", 0xC0);
  Present();
  for (int row = 0; row <= 6; ++row) {
    EXPECT_EQ(Fg(0, row), -1) << row;  // the terminal's own colours everywhere
    EXPECT_EQ(Bg(0, row), -1) << row;
  }
  VTermScreenCell c = Cell(0, 0);
  EXPECT_FALSE(c.attrs.bold || c.attrs.reverse || c.attrs.underline || c.attrs.blink);
  EXPECT_EQ(Char(0, 0), static_cast<uint32_t>('n'));
  EXPECT_TRUE(Cell(0, 1).attrs.bold);
  EXPECT_FALSE(Cell(0, 1).attrs.reverse);
  EXPECT_TRUE(Cell(0, 2).attrs.reverse);
  EXPECT_FALSE(Cell(0, 2).attrs.bold);
  EXPECT_TRUE(Cell(0, 3).attrs.underline);
  EXPECT_TRUE(Cell(0, 4).attrs.blink);
  EXPECT_FALSE(Cell(0, 4).attrs.bold);
  // Columns 0 and 5 are the first and the last letter of "hidden".
  EXPECT_TRUE(Blank(0, 5));
  EXPECT_TRUE(Blank(5, 5));
  EXPECT_TRUE(Cell(0, 6).attrs.bold);
  EXPECT_FALSE(Cell(0, 6).attrs.underline || Cell(0, 6).attrs.reverse);
  EXPECT_EQ(Char(0, 6), static_cast<uint32_t>('c'));
  // 0x40 and 0xC0 both have foreground 0, but on background 4, so they must not be taken for the
  // hidden 0x00. 0xC0 adds the blink bit.
  for (int row : {7, 8}) {
    EXPECT_EQ(Char(0, row), static_cast<uint32_t>(row == 7 ? 'k' : 'b')) << row;
    EXPECT_TRUE(Cell(0, row).attrs.bold) << row;
    EXPECT_FALSE(Cell(0, row).attrs.reverse) << row;
  }
  EXPECT_TRUE(Cell(0, 8).attrs.blink);
}

// The program's own screens in the monochrome colour defaults: every character that
// display memory holds shows on the terminal, also key names, menu key letters and
// the help viewer's keys.
TEST_F(TerminalRender, MonochromeDefaultsShowEveryKeyNameAndMenuLetter) {
  // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the X's.
  char dir[] = "/tmp/parvel-mono-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string help = std::string(dir) + "/PARVEL.HLP";
  ASSERT_EQ(std::system(("cp '" PARVEL_BUILD_DIR "/PARVEL.HLP' '" + help + "'").c_str()), 0);
  ResetProgramState();
  LoadColorDefaults(false);
  // The start directory is kept as a DOS path, so "C:" goes in front and the loop below turns each
  // slash into a backslash.
  std::snprintf(CurrentSession.startDirectory, sizeof CurrentSession.startDirectory, "C:%s", dir);
  for (char* c = CurrentSession.startDirectory; *c; ++c)
    if (*c == '/') *c = '\\';

  const struct {
    const char* what;
    void (*draw)();
  } kScreens[] = {
      {"worksheet hints and the main menu",
       [] {
         // Clears the display before drawing; the next two entries do not clear it themselves and
         // draw over what is there, so the order of the table counts.
         ClearScreen(0x07);
         KeyHintList = HintsWorksheet;
         DrawKeyHints();
         MenuCurrentGroup = 1;
         MenuCurrentItem = 2;
         DrawMenuBar();
       }},
      {"menu hints and the File group",
       [] {
         KeyHintList = HintsMenu;
         DrawKeyHints();
         MenuCurrentGroup = 2;
         MenuCurrentItem = static_cast<int16_t>(MenuGroups[2].first);
         DrawMenuBar();
       }},
      {"detail window hints", [] {
         KeyHintList = HintsDetail;
         DrawKeyHints();
       }},
      {"the help viewer", [] {
         // The viewer waits for keys and none are queued, so the headless keyboard ends it with
         // this exception. What it drew stays in display memory for the comparison.
         try {
           ShowHelp(4);
         } catch (const HeadlessKeysExhausted&) {
         }
       }},
  };
  // NO_COLOR on a colour terminal, and terminals without colours.
  for (const auto& [name, mono] : {std::pair{"xterm-256color", true}, {"vt100", false}, {"xterm-mono", false}}) {
    SCOPED_TRACE(name);
    // A fresh emulator for each terminal type, as text left from the one before could pass for a
    // character that this one failed to show.
    NewVterm();
    Open(name, mono);
    ASSERT_TRUE(term_->monochrome());
    for (const auto& screen : kScreens) {
      SCOPED_TRACE(screen.what);
      screen.draw();
      std::memcpy(memory_, DisplayMemory(), sizeof memory_);
      Present();
      int shown = 0;
      for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 80; ++column) {
          const uint8_t ch = memory_[(row * 80 + column) * 2];
          // Spaces and control codes have no visible ASCII character to look for, and codes from
          // 0x7F up arrive as other Unicode values. The rest must arrive unchanged.
          if (ch <= ' ' || ch >= 0x7F) continue;
          ASSERT_EQ(Char(column, row), static_cast<uint32_t>(ch))
              << "hidden at " << column << "," << row << " attribute " << int(memory_[(row * 80 + column) * 2 + 1]);
          ++shown;
        }
      // Keeps a screen that drew next to nothing from passing because the loop had nothing to
      // compare.
      EXPECT_GT(shown, 20);
    }
    // Closed here because the assignment in Open builds the new back end before it destroys the
    // old one, and both would be open on the same streams.
    term_.reset();
  }
  ResetHelpState();
  ResetProgramState();
  std::system((std::string("rm -rf '") + dir + "'").c_str());
}

TEST_F(TerminalRender, ATerminalTypeWithoutCursorAddressingIsRefused) {
  for (const char* name : {"dumb"}) {
    ScopedEnv lines("LINES", "25"), columns("COLUMNS", "80");
    // A local object instead of Open, which asserts that the terminal is usable. It is gone at the
    // end of the loop body, before the vt100 below is opened.
    TerminalBackend terminal(name, out_, in_, false);
    EXPECT_FALSE(terminal.ok()) << name;
    EXPECT_TRUE(terminal.noAddressing()) << name;
  }
  TerminalBackend vt100("vt100", out_, in_, false);
  EXPECT_TRUE(vt100.ok());
  EXPECT_FALSE(vt100.noAddressing());
}

TEST_F(TerminalRender, SecondPresentSendsOnlyTheChangedCells) {
  Open("xterm-256color");
  DrawSample(memory_);
  // Fills the form rows so that the first paint is large and the few bytes of the later ones stand
  // out against it.
  for (int row = 4; row < 24; ++row) Put(0, row, "Line of form text with numbers 1,234.00 and more", 0x17);
  size_t first = Present(1, 1);
  EXPECT_GT(first, 1000u);
  EXPECT_EQ(Present(1, 1), 0u);  // nothing changed: nothing sent
  Put(60, 12, "567", 0x70);
  // Three cells changed, at columns 60 to 62, and the cursor belongs at 63, right behind them. The
  // bound leaves room for positioning and colours but not for a repaint.
  size_t second = Present(12, 63);
  EXPECT_LT(second, 60u) << second;
  EXPECT_EQ(Char(60, 12), static_cast<uint32_t>('5'));
  EXPECT_EQ(Char(62, 12), static_cast<uint32_t>('7'));
  EXPECT_EQ(Bg(60, 12), 7);
  EXPECT_EQ(Char(0, 4), static_cast<uint32_t>('L'));
  EXPECT_EQ(Cursor().row, 12);
  EXPECT_EQ(Cursor().col, 63);
  // Moving only the cursor sends a cursor movement and nothing else.
  size_t moved = Present(3, 4);
  EXPECT_GT(moved, 0u);
  EXPECT_LT(moved, 12u);
  EXPECT_EQ(Cursor().row, 3);
  EXPECT_EQ(Cursor().col, 4);
}

TEST_F(TerminalRender, CursorOutsideTheScreenIsHidden) {
  Open("xterm-256color");
  DrawSample(memory_);
  // Rows run from 0 to 24, so row 25 is just below the screen.
  Present(25, 0);
  EXPECT_EQ(cursorVisible_, 0);
  Present(2, 3);
  EXPECT_EQ(cursorVisible_, 1);
  EXPECT_EQ(Cursor().row, 2);
  EXPECT_EQ(Cursor().col, 3);
}

TEST_F(TerminalRender, ResumeAfterAChildCommandRepaintsEverything) {
  Open("xterm-256color");
  DrawSample(memory_);
  Present(4, 4);
  term_->Suspend();
  // Takes in whatever Suspend sent, so that the zero below counts the output of Present alone.
  Feed();
  term_->Present(memory_, 4, 4);  // while suspended nothing is drawn
  EXPECT_EQ(Feed(), 0u);
  // The new emulator is blank, so what the checks below find must have been sent by Resume.
  // Sending differences from the last screen would leave it empty.
  NewVterm();  // the child scribbled all over the screen
  term_->Resume();
  Feed();
  EXPECT_EQ(Char(0, 0), 0x2554u);
  EXPECT_EQ(Char(23, 0), 0x2190u);
  EXPECT_EQ(Bg(0, 0), 4);
  EXPECT_EQ(Char(79, 24), static_cast<uint32_t>('Z'));
  EXPECT_EQ(Cursor().row, 4);
  EXPECT_EQ(Cursor().col, 4);
}

TEST_F(TerminalRender, WithoutAUtf8LocaleLinesUseTheTerminalsLineDrawingSet) {
  Open("xterm-256color", false, "C");
  DrawSample(memory_);
  Present();
  EXPECT_EQ(Char(0, 0), 0x250Cu);  // a double corner drawn as the single one the terminal has
  EXPECT_EQ(Char(1, 0), 0x2500u);
  EXPECT_EQ(Char(0, 1), 0x2502u);
  EXPECT_EQ(Char(10, 2), 0x2518u);
  // The emulator still decodes UTF-8; it turns the alternate character set into these Unicode
  // arrows by itself.
  EXPECT_TRUE(Char(20, 0) == 0x2191u || Char(20, 0) == '^') << Char(20, 0);  // the set's arrow or its stand-in
  EXPECT_EQ(Char(24, 0), static_cast<uint32_t>('>'));
  EXPECT_EQ(Char(25, 0), static_cast<uint32_t>('e'));
  // Read as unsigned char, since with a signed char a byte from 0x80 up would be negative and pass
  // the test.
  for (unsigned char c : lastOutput_) EXPECT_LT(c, 0x80) << "only ASCII bytes go to a non-UTF-8 terminal";
}

TEST_F(TerminalRender, BellRingsUnlessQuiet) {
  Open("xterm-256color");
  // Brings out the start-up output first, so that the bell is the one byte in the next Feed.
  Present();
  term_->Bell();
  Feed();
  EXPECT_EQ(lastOutput_, "\a");
  term_->SetQuiet(true);
  term_->Bell();
  EXPECT_EQ(Feed(), 0u);
}

TEST_F(TerminalRender, KeysArriveAsPcKeyWords) {
  Open("xterm-256color");
  // In order: Ctrl+Home (modifier 5 is Ctrl), F1, a, Enter, e acute as two UTF-8 bytes, End, and
  // DEL, which has to arrive as Backspace with character 8.
  SendKeys("\x1b[1;5H" "\x1bOP" "a" "\r" "\xc3\xa9" "\x1b[4~" "\x7f");
  ASSERT_TRUE(term_->KeyAvailable());
  EXPECT_EQ(term_->ReadKey(), Ext(Scan::CtrlHome));
  EXPECT_EQ(term_->ReadKey(), Ext(Scan::F1));
  EXPECT_EQ(term_->ReadKey(), KeyWord('a', 0x1E));
  EXPECT_EQ(term_->ReadKey(), KeyWord(13, Scan::Enter));
  // The two UTF-8 bytes become one key with the code page 437 code 130 (0x82).
  EXPECT_EQ(term_->ReadKey(), KeyWord(130, 0));
  EXPECT_EQ(term_->ReadKey(), Ext(Scan::End));
  EXPECT_EQ(term_->ReadKey(), KeyWord(8, Scan::Backspace));
  EXPECT_FALSE(term_->KeyAvailable());
  EXPECT_EQ(term_->KeyboardFlags(), 0);
}

TEST_F(TerminalRender, LoneEscIsDeliveredAtOnceAndSplitSequencesAreJoined) {
  Open("xterm-256color");
  SendKeys("\x1b");
  auto start = std::chrono::steady_clock::now();
  // A lone Esc could also begin a longer sequence, so the back end has to stop waiting soon. The
  // bound is well under the full second that curses waits by default.
  ASSERT_TRUE(term_->KeyAvailable());
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_LT(waited, std::chrono::milliseconds(200));
  EXPECT_EQ(term_->ReadKey(), KeyWord(27, Scan::Esc));
  // The rest of a sequence that arrives a few milliseconds late still belongs to it.
  SendKeys("\x1b[1;");
  std::thread late([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    SendKeys("5F");
  });
  bool available = term_->KeyAvailable();
  late.join();
  // The first call may have given up before the late bytes came. After the join they are all in
  // the pipe, so a second call must find the key.
  if (!available) available = term_->KeyAvailable();
  ASSERT_TRUE(available);
  EXPECT_EQ(term_->ReadKey(), Ext(Scan::CtrlEnd));
  // No tail of the sequence may be left over to be read as keys of its own.
  EXPECT_FALSE(term_->KeyAvailable());
}

}  // namespace
