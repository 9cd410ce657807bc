#include "platform/keydecode.h"

#include <gtest/gtest.h>
#include <vterm.h>
// After vterm.h: term.h defines macros named like terminfo capabilities.
#include <curses.h>
#include <term.h>

#include <cstdio>
#include <string>

#include "platform/cp437.h"
#include "platform/keyboard.h"

#undef lines
#undef columns

namespace {

struct KeyCase {
  const char* terminal;  // where the sequence comes from
  const char* name;
  std::string bytes;
  uint16_t key;
  bool final = false;  // nothing follows: a lone ESC is Esc, a lone high byte ISO-8859-1
};

constexpr uint16_t Ext(uint8_t scan) { return KeyWord(0, scan); }

std::string Printable(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    char buf[8];
    if (c == 27) out += "\\e";
    else if (c < 32 || c >= 127) snprintf(buf, sizeof buf, "\\x%02x", c), out += buf;
    else out += static_cast<char>(c);
  }
  return out;
}

KeyDecode Decode(const std::string& bytes, bool final = false) {
  return DecodeKey(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()), final);
}

void ExpectWholeKey(const KeyCase& c) {
  KeyDecode d = Decode(c.bytes, c.final);
  EXPECT_EQ(d.status, KeyDecode::kKey) << c.terminal << " " << c.name << " " << Printable(c.bytes);
  EXPECT_EQ(d.length, static_cast<int>(c.bytes.size())) << c.terminal << " " << c.name;
  EXPECT_EQ(d.key, c.key) << c.terminal << " " << c.name << " " << Printable(c.bytes) << " gave 0x" << std::hex
                          << d.key;
}

}  // namespace

// Sequences as the terminals send them (tmux per send-keys, the others per their terminfo
// entries and documentation).
TEST(KeyDecoder, SequencesOfTheCommonTerminalsGiveTheirPcKeys) {
  const KeyCase cases[] = {
      {"any", "Enter", "\r", KeyWord(13, Scan::Enter)},
      {"any", "Esc", "\x1b", KeyWord(27, Scan::Esc), true},
      {"any", "Backspace (DEL)", "\x7f", KeyWord(8, Scan::Backspace)},
      {"vt100", "Backspace (^H)", "\x08", KeyWord(8, Scan::Backspace)},
      {"any", "Tab", "\t", KeyWord(9, Scan::Tab)},
      {"any", "a", "a", KeyWord('a', 0x1E)},
      {"any", "A", "A", KeyWord('A', 0x1E)},
      {"any", "slash", "/", KeyWord('/', 0x35)},
      {"any", "space", " ", KeyWord(' ', Scan::Space)},
      {"any", "Ctrl+C", "\x03", KeyWord(3, 0x2E)},
      {"any", "Ctrl+Z", "\x1a", KeyWord(0x1A, 0x2C)},
      {"tmux", "F1", "\x1bOP", Ext(Scan::F1)},
      {"tmux", "F10", "\x1b[21~", Ext(Scan::F10)},
      {"tmux", "C-Home", "\x1b[1;5H", Ext(Scan::CtrlHome)},
      {"tmux", "C-End", "\x1b[1;5F", Ext(Scan::CtrlEnd)},
      {"tmux", "IC", "\x1b[2~", Ext(Scan::Ins)},
      {"tmux", "Home", "\x1b[1~", Ext(Scan::Home)},
      {"tmux", "End", "\x1b[4~", Ext(Scan::End)},
      {"tmux", "DC", "\x1b[3~", Ext(Scan::Del)},
      {"tmux", "PPage", "\x1b[5~", Ext(Scan::PgUp)},
      {"tmux", "NPage", "\x1b[6~", Ext(Scan::PgDn)},
      {"xterm", "Up", "\x1b[A", Ext(Scan::Up)},
      {"xterm", "Down (application mode)", "\x1bOB", Ext(Scan::Down)},
      {"xterm", "Right", "\x1b[C", Ext(Scan::Right)},
      {"xterm", "Left (application mode)", "\x1bOD", Ext(Scan::Left)},
      {"xterm", "Home (application mode)", "\x1bOH", Ext(Scan::Home)},
      {"xterm", "End", "\x1b[F", Ext(Scan::End)},
      {"xterm", "F4", "\x1bOS", Ext(Scan::F4)},
      {"xterm", "F5", "\x1b[15~", Ext(Scan::F5)},
      {"xterm", "F6", "\x1b[17~", Ext(Scan::F6)},
      {"xterm", "F9", "\x1b[20~", Ext(Scan::F9)},
      {"xterm", "Ctrl+PgUp", "\x1b[5;5~", Ext(Scan::CtrlPgUp)},
      {"xterm", "Ctrl+PgDn", "\x1b[6;5~", Ext(Scan::CtrlPgDn)},
      {"xterm", "Ctrl+Left", "\x1b[1;5D", Ext(Scan::CtrlLeft)},
      {"xterm", "Ctrl+Right", "\x1b[1;5C", Ext(Scan::CtrlRight)},
      {"xterm", "Shift+F1", "\x1b[1;2P", Ext(0x54)},
      {"xterm", "Ctrl+F10", "\x1b[21;5~", Ext(0x67)},
      {"xterm", "Alt+F2", "\x1b[1;3Q", Ext(0x69)},
      {"xterm", "Shift+Tab", "\x1b[Z", Ext(Scan::Tab)},
      {"xterm", "Shift+Home is Home", "\x1b[1;2H", Ext(Scan::Home)},
      {"xterm", "F12", "\x1b[24~", Ext(0x86)},
      {"xterm", "keypad Enter", "\x1bOM", KeyWord(13, Scan::Enter)},
      {"xterm", "Ctrl+Enter (CSI u)", "\x1b[13;5u", KeyWord(10, Scan::Enter)},
      {"xterm", "Ctrl+Esc (CSI u)", "\x1b[27;5u", KeyWord(27, Scan::Esc)},
      {"xterm", "Ctrl+a (modifyOtherKeys)", "\x1b[27;5;97~", KeyWord(1, 0x1E)},
      {"screen", "Home", "\x1b[1~", Ext(Scan::Home)},
      {"screen", "End", "\x1b[4~", Ext(Scan::End)},
      {"screen", "F1", "\x1bOP", Ext(Scan::F1)},
      {"linux", "F1", "\x1b[[A", Ext(Scan::F1)},
      {"linux", "F5", "\x1b[[E", Ext(Scan::F5)},
      {"linux", "Shift+F3", "\x1b[25~", Ext(0x56)},
      {"linux", "Shift+F10", "\x1b[34~", Ext(0x5D)},
      {"linux", "Up", "\x1b[A", Ext(Scan::Up)},
      {"rxvt", "F1", "\x1b[11~", Ext(Scan::F1)},
      {"rxvt", "F3", "\x1b[13~", Ext(Scan::F3)},
      {"rxvt", "Home", "\x1b[7~", Ext(Scan::Home)},
      {"rxvt", "End", "\x1b[8~", Ext(Scan::End)},
      {"rxvt", "Ctrl+Home", "\x1b[7^", Ext(Scan::CtrlHome)},
      {"rxvt", "Ctrl+End", "\x1b[8^", Ext(Scan::CtrlEnd)},
      {"rxvt", "Ctrl+Up", "\x1bOa", Ext(0x8D)},
      {"rxvt", "Shift+Ins", "\x1b[2$", Ext(Scan::Ins)},
      {"utf-8", "e acute", "\xc3\xa9", KeyWord(130, 0)},
      {"utf-8", "pound", "\xc2\xa3", KeyWord(0x9C, 0)},
      {"utf-8", "box corner", "\xe2\x95\x94", KeyWord(0xC9, 0)},
      {"utf-8", "Greek beta as sharp s", "\xce\xb2", KeyWord(0xE1, 0)},
      {"latin-1", "e acute", "\xe9", KeyWord(130, 0), true},
  };
  for (const KeyCase& c : cases) ExpectWholeKey(c);
}

// What a real xterm sends, produced by libvterm's keyboard encoder.
TEST(KeyDecoder, SequencesProducedByAnXtermEncoderGiveTheirPcKeys) {
  struct VCase {
    VTermKey key;
    VTermModifier mod;
    uint16_t expect;
  };
  const VCase cases[] = {
      {VTERM_KEY_HOME, VTERM_MOD_NONE, Ext(Scan::Home)},     {VTERM_KEY_HOME, VTERM_MOD_CTRL, Ext(Scan::CtrlHome)},
      {VTERM_KEY_END, VTERM_MOD_NONE, Ext(Scan::End)},       {VTERM_KEY_END, VTERM_MOD_CTRL, Ext(Scan::CtrlEnd)},
      {VTERM_KEY_INS, VTERM_MOD_NONE, Ext(Scan::Ins)},       {VTERM_KEY_DEL, VTERM_MOD_NONE, Ext(Scan::Del)},
      {VTERM_KEY_PAGEUP, VTERM_MOD_NONE, Ext(Scan::PgUp)},   {VTERM_KEY_PAGEDOWN, VTERM_MOD_NONE, Ext(Scan::PgDn)},
      {VTERM_KEY_PAGEUP, VTERM_MOD_CTRL, Ext(Scan::CtrlPgUp)}, {VTERM_KEY_PAGEDOWN, VTERM_MOD_CTRL, Ext(Scan::CtrlPgDn)},
      {VTERM_KEY_UP, VTERM_MOD_NONE, Ext(Scan::Up)},         {VTERM_KEY_DOWN, VTERM_MOD_NONE, Ext(Scan::Down)},
      {VTERM_KEY_LEFT, VTERM_MOD_NONE, Ext(Scan::Left)},     {VTERM_KEY_RIGHT, VTERM_MOD_NONE, Ext(Scan::Right)},
      {VTERM_KEY_LEFT, VTERM_MOD_CTRL, Ext(Scan::CtrlLeft)}, {VTERM_KEY_RIGHT, VTERM_MOD_CTRL, Ext(Scan::CtrlRight)},
      {VTERM_KEY_ENTER, VTERM_MOD_NONE, KeyWord(13, Scan::Enter)},
      {VTERM_KEY_BACKSPACE, VTERM_MOD_NONE, KeyWord(8, Scan::Backspace)},
      {VTERM_KEY_TAB, VTERM_MOD_NONE, KeyWord(9, Scan::Tab)},
      {VTERM_KEY_TAB, VTERM_MOD_SHIFT, Ext(Scan::Tab)},
  };
  VTerm* vt = vterm_new(25, 80);
  vterm_set_utf8(vt, 1);
  vterm_screen_reset(vterm_obtain_screen(vt), 1);
  auto encoded = [&]() {
    char buf[64];
    size_t n = vterm_output_read(vt, buf, sizeof buf);
    return std::string(buf, n);
  };
  for (const VCase& c : cases) {
    vterm_keyboard_key(vt, c.key, c.mod);
    ExpectWholeKey({"xterm (libvterm)", "key", encoded(), c.expect});
  }
  for (int f = 1; f <= 10; ++f) {
    vterm_keyboard_key(vt, static_cast<VTermKey>(VTERM_KEY_FUNCTION(f)), VTERM_MOD_NONE);
    ExpectWholeKey({"xterm (libvterm)", "function key", encoded(), Ext(static_cast<uint8_t>(Scan::F1 + f - 1))});
  }
  vterm_keyboard_unichar(vt, 0xE9, VTERM_MOD_NONE);
  ExpectWholeKey({"xterm (libvterm)", "e acute", encoded(), KeyWord(130, 0)});
  vterm_keyboard_unichar(vt, 'h', VTERM_MOD_CTRL);
  ExpectWholeKey({"xterm (libvterm)", "Ctrl+H", encoded(), KeyWord(8, Scan::Backspace)});
  vterm_free(vt);
}

// Every key capability of the installed terminal descriptions decodes to its PC key.
TEST(KeyDecoder, KeyCapabilitiesOfTerminfoEntriesDecode) {
  struct Cap {
    const char* name;
    uint16_t key;
  };
  const Cap caps[] = {
      {"kf1", Ext(Scan::F1)},   {"kf2", Ext(Scan::F2)},     {"kf3", Ext(Scan::F3)},     {"kf4", Ext(Scan::F4)},
      {"kf5", Ext(Scan::F5)},   {"kf6", Ext(Scan::F6)},     {"kf7", Ext(Scan::F7)},     {"kf8", Ext(Scan::F8)},
      {"kf9", Ext(Scan::F9)},   {"kf10", Ext(Scan::F10)},   {"khome", Ext(Scan::Home)}, {"kend", Ext(Scan::End)},
      {"kich1", Ext(Scan::Ins)}, {"kdch1", Ext(Scan::Del)}, {"kpp", Ext(Scan::PgUp)},   {"knp", Ext(Scan::PgDn)},
      {"kcuu1", Ext(Scan::Up)}, {"kcud1", Ext(Scan::Down)}, {"kcub1", Ext(Scan::Left)}, {"kcuf1", Ext(Scan::Right)},
      {"kbs", KeyWord(8, Scan::Backspace)}, {"kHOM5", Ext(Scan::CtrlHome)}, {"kEND5", Ext(Scan::CtrlEnd)},
      {"kLFT5", Ext(Scan::CtrlLeft)}, {"kRIT5", Ext(Scan::CtrlRight)},
  };
  const char* terminals[] = {"xterm", "xterm-256color", "screen", "screen-256color", "tmux-256color",
                             "linux", "rxvt", "rxvt-unicode"};
  use_extended_names(TRUE);
  int checked = 0;
  for (const char* terminal : terminals) {
    int err = 0;
    if (setupterm(const_cast<char*>(terminal), -1, &err) != OK) {
      ADD_FAILURE() << "no terminfo entry for " << terminal;
      continue;
    }
    for (const Cap& cap : caps) {
      char* value = tigetstr(const_cast<char*>(cap.name));
      if (value == nullptr || value == reinterpret_cast<char*>(-1)) continue;
      ExpectWholeKey({terminal, cap.name, value, cap.key});
      ++checked;
    }
    del_curterm(cur_term);
  }
  EXPECT_GT(checked, 100);
}

TEST(KeyDecoder, CutSequencesWaitAndThenGiveEsc) {
  for (std::string part : {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\x1b[[", "\xe2\x95"}) {
    EXPECT_EQ(Decode(part).status, KeyDecode::kIncomplete) << Printable(part);
  }
  for (std::string part : {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\x1b[["}) {
    KeyDecode d = Decode(part, true);
    EXPECT_EQ(d.status, KeyDecode::kKey) << Printable(part);
    EXPECT_EQ(d.length, 1);
    EXPECT_EQ(d.key, KeyWord(27, Scan::Esc));
  }
  // Esc followed by an ordinary key: two keys, not an Alt combination.
  KeyDecode d = Decode("\x1bx");
  EXPECT_EQ(d.key, KeyWord(27, Scan::Esc));
  EXPECT_EQ(d.length, 1);
  d = Decode("\x1b\x1b[A");
  EXPECT_EQ(d.key, KeyWord(27, Scan::Esc));
  EXPECT_EQ(d.length, 1);
  // Keys one after the other.
  d = Decode("\x1b[1;5Hq");
  EXPECT_EQ(d.key, Ext(Scan::CtrlHome));
  EXPECT_EQ(d.length, 6);
}

TEST(KeyDecoder, ReportsAndCharactersWithoutAPcKeyAreDropped) {
  const std::string dropped[] = {
      "\x1b[I",          // focus in
      "\x1b[?1;2c",      // device attributes
      "\x1b[<0;10;5M",   // SGR mouse report
      "\x1b[E",          // keypad centre
      "\x1b[99~",        // unknown key
      "\xe4\xb8\xad",    // a CJK character: no code page 437 byte
  };
  for (const std::string& bytes : dropped) {
    KeyDecode d = Decode(bytes);
    EXPECT_EQ(d.status, KeyDecode::kIgnored) << Printable(bytes);
    EXPECT_EQ(d.length, static_cast<int>(bytes.size())) << Printable(bytes);
  }
  // A sequence broken off by a control byte drops only what came before it.
  KeyDecode d = Decode("\x1b[1\r");
  EXPECT_EQ(d.status, KeyDecode::kIgnored);
  EXPECT_EQ(d.length, 3);
  // A runaway parameter list is cut off instead of being waited for forever.
  std::string runaway = "\x1b[" + std::string(100, '1');
  d = Decode(runaway);
  EXPECT_EQ(d.status, KeyDecode::kIgnored);
  EXPECT_GT(d.length, 0);
}

TEST(Cp437, EveryByteRoundTripsThroughUnicode) {
  for (int b = 1; b < 256; ++b) {
    uint32_t cp = Cp437ToUnicode(static_cast<uint8_t>(b));
    if (b >= 0x20 && b < 0x7F) {
      EXPECT_EQ(cp, static_cast<uint32_t>(b));
      continue;
    }
    EXPECT_GE(cp, 0x80u) << b;  // a glyph, not a control character
    EXPECT_EQ(UnicodeToCp437(cp), b) << std::hex << cp;
  }
  EXPECT_EQ(uint32_t{Cp437ToUnicode(0x18)}, 0x2191u);
  EXPECT_EQ(uint32_t{Cp437ToUnicode(0x1B)}, 0x2190u);
  EXPECT_EQ(uint32_t{Cp437ToUnicode(0xAF)}, 0x00BBu);
  EXPECT_EQ(uint32_t{Cp437ToUnicode(0xC9)}, 0x2554u);
  EXPECT_EQ(uint32_t{Cp437ToUnicode(0xB3)}, 0x2502u);
  EXPECT_EQ(uint32_t{Cp437ToUnicode(0xFF)}, 0x00A0u);
  EXPECT_EQ(UnicodeToCp437(U'é'), 130);
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
  EXPECT_EQ(UnicodeToCp437(0x1F600), -1);
}
