#include "platform/keydecode.h"

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace {

// Keys without a character, and their scan codes alone and with Shift, Ctrl and Alt.
enum Named { kUp, kDown, kRight, kLeft, kHome, kEnd, kIns, kDel, kPgUp, kPgDn, kF1 };
struct ExtendedScans {
  uint8_t plain, shift, ctrl, alt;
};
constexpr ExtendedScans kNamedScans[] = {
    {Scan::Up, Scan::Up, 0x8D, 0x98},
    {Scan::Down, Scan::Down, 0x91, 0xA0},
    {Scan::Right, Scan::Right, Scan::CtrlRight, 0x9D},
    {Scan::Left, Scan::Left, Scan::CtrlLeft, 0x9B},
    {Scan::Home, Scan::Home, Scan::CtrlHome, 0x97},
    {Scan::End, Scan::End, Scan::CtrlEnd, 0x9F},
    {Scan::Ins, Scan::Ins, 0x92, 0xA2},
    {Scan::Del, Scan::Del, 0x93, 0xA3},
    {Scan::PgUp, Scan::PgUp, Scan::CtrlPgUp, 0x99},
    {Scan::PgDn, Scan::PgDn, Scan::CtrlPgDn, 0xA1},
};

// xterm modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

int ModifierBits(int parameter) { return parameter > 1 ? parameter - 1 : 0; }

KeyDecode Key(int length, uint16_t word) { return {KeyDecode::kKey, length, word}; }
KeyDecode Ignored(int length) { return {KeyDecode::kIgnored, length, 0}; }
KeyDecode EscKey() { return Key(1, KeyWord(Ascii::Esc, Scan::Esc)); }
// A sequence that has not ended yet: wait, or when nothing more comes, the ESC was a key.
KeyDecode Cut(bool final) { return final ? EscKey() : KeyDecode{KeyDecode::kIncomplete, 0, 0}; }

uint16_t NamedKey(int named, int mods) {
  uint8_t scan;
  if (named >= kF1) {
    int f = named - kF1;  // 0..11
    if (f < 10) {
      scan = static_cast<uint8_t>((mods & kCtrl) ? 0x5E + f : (mods & (kAlt | kMeta)) ? 0x68 + f
                                                          : (mods & kShift)        ? 0x54 + f
                                                                                   : Scan::F1 + f);
    } else {
      int base = (mods & kCtrl) ? 0x89 : (mods & (kAlt | kMeta)) ? 0x8B : (mods & kShift) ? 0x87 : 0x85;
      scan = static_cast<uint8_t>(base + (f - 10));
    }
  } else {
    const ExtendedScans& s = kNamedScans[named];
    scan = (mods & kCtrl) ? s.ctrl : (mods & (kAlt | kMeta)) ? s.alt : (mods & kShift) ? s.shift : s.plain;
  }
  return KeyWord(0, scan);
}

// A byte below 0x80 typed as it stands.
uint16_t AsciiKey(uint8_t c) {
  switch (c) {
    case 0: return KeyWord(0, 0x03);  // Ctrl+2 (Ctrl+@, Ctrl+Space)
    case Ascii::Backspace:
    case 127: return KeyWord(Ascii::Backspace, Scan::Backspace);
    case 9: return KeyWord(9, Scan::Tab);
    case 10: return KeyWord(10, Scan::Enter);  // Ctrl+Enter
    case Ascii::Enter: return KeyWord(Ascii::Enter, Scan::Enter);
    case Ascii::Esc: return KeyWord(Ascii::Esc, Scan::Esc);
    case 28: return KeyWord(28, 0x2B);
    case 29: return KeyWord(29, 0x1B);
    case 30: return KeyWord(30, 0x07);
    case 31: return KeyWord(31, 0x0C);
    default: break;
  }
  if (c < Ascii::Esc) return KeyWord(c, ScanCodeForChar(static_cast<uint8_t>('a' + c - 1)));
  return KeyWord(c, ScanCodeForChar(c));
}

// A code point typed with the modifiers of an extended report (CSI u, modifyOtherKeys).
KeyDecode CodePointKey(int length, long code, int mods) {
  if (code == Ascii::Enter) return Key(length, KeyWord((mods & kCtrl) ? 10 : Ascii::Enter, Scan::Enter));
  if (code == Ascii::Esc) return Key(length, KeyWord(Ascii::Esc, Scan::Esc));
  if (code == 127 || code == Ascii::Backspace)
    return Key(length, KeyWord((mods & kCtrl) ? 0x7F : Ascii::Backspace, Scan::Backspace));
  if (code == 9) {
    if (mods & kCtrl) return Key(length, KeyWord(0, 0x94));
    if (mods & kShift) return Key(length, KeyWord(0, Scan::Tab));
    return Key(length, KeyWord(9, Scan::Tab));
  }
  if (code < 0x80 && code >= 0x20) {
    uint8_t c = static_cast<uint8_t>(code);
    uint8_t lower = (c >= 'A' && c <= 'Z') ? static_cast<uint8_t>(c + 32) : c;
    if ((mods & kCtrl) && lower >= 'a' && lower <= 'z')
      return Key(length, KeyWord(static_cast<uint8_t>(lower - 'a' + 1), ScanCodeForChar(lower)));
    if ((mods & kCtrl) && c == ' ') return Key(length, KeyWord(' ', Scan::Space));
    if (mods & (kAlt | kMeta)) {
      if (lower >= 'a' && lower <= 'z') return Key(length, KeyWord(0, ScanCodeForChar(lower)));
      if (c >= '1' && c <= '9') return Key(length, KeyWord(0, static_cast<uint8_t>(0x78 + c - '1')));
      if (c == '0') return Key(length, KeyWord(0, 0x81));
    }
    return Key(length, AsciiKey(c));
  }
  if (code >= 0 && code < 0x20) return Key(length, AsciiKey(static_cast<uint8_t>(code)));
  int byte = code < 0 ? -1 : UnicodeToCp437(static_cast<char32_t>(code));
  if (byte < 0) return Ignored(length);
  return Key(length, KeyWord(static_cast<uint8_t>(byte), 0));
}

// The key of "ESC [ n ~" (and rxvt's ^ $ @ endings): 0 for none, else Named + 1.
int TildeKey(long n) {
  switch (n) {
    case 1:
    case 7: return kHome + 1;
    case 2: return kIns + 1;
    case 3: return kDel + 1;
    case 4:
    case 8: return kEnd + 1;
    case 5: return kPgUp + 1;
    case 6: return kPgDn + 1;
    case 11: case 12: case 13: case 14: case 15: return kF1 + static_cast<int>(n - 11) + 1;
    case 17: case 18: case 19: case 20: case 21: return kF1 + 5 + static_cast<int>(n - 17) + 1;
    case 23: case 24: return kF1 + 10 + static_cast<int>(n - 23) + 1;
    default: return 0;
  }
}

// F13-F20 (rxvt and the Linux console send them for Shift+F3 to Shift+F10).
int ShiftedFunctionKey(long n) {
  switch (n) {
    case 25: case 26: return 2 + static_cast<int>(n - 25);
    case 28: case 29: return 4 + static_cast<int>(n - 28);
    case 31: case 32: case 33: case 34: return 6 + static_cast<int>(n - 31);
    default: return -1;
  }
}

// Letter endings of CSI and SS3 sequences: arrows, Home, End, F1-F4.
int LetterKey(uint8_t f) {
  switch (f) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'P': return kF1;
    case 'Q': return kF1 + 1;
    case 'R': return kF1 + 2;
    case 'S': return kF1 + 3;
    default: return -1;
  }
}

constexpr int kMaxSequence = 32;
constexpr long kParameterLimit = 0x110000;

KeyDecode DecodeCsi(const uint8_t* b, int n, bool final) {
  int i = 2;
  if (i < n && b[i] == '[') {  // Linux console F1-F5: ESC [ [ A .. E
    if (n < 4) return Cut(final);
    if (b[3] >= 'A' && b[3] <= 'E') return Key(4, NamedKey(kF1 + (b[3] - 'A'), 0));
    return Ignored(4);
  }
  long params[3] = {0, 0, 0};
  int count = 0;
  bool privateMarker = false;
  for (;; ++i) {
    if (i >= n) return Cut(final);
    if (i >= kMaxSequence) return Ignored(i);
    uint8_t c = b[i];
    if (c >= '0' && c <= '9') {
      if (count < 3 && params[count] < kParameterLimit) params[count] = params[count] * 10 + (c - '0');
    } else if (c == ';') {
      ++count;
    } else if (c >= 0x3A && c <= 0x3F) {
      privateMarker = true;
    } else if (c == '$') {
      break;  // rxvt: Shift with a ~ key
    } else if (c >= 0x20 && c <= 0x2F) {
      privateMarker = true;
    } else if (c >= 0x40 && c <= 0x7E) {
      break;
    } else {
      return Ignored(i);  // broken off by a control byte, which is a key of its own
    }
  }
  int length = i + 1;
  uint8_t f = b[i];
  if (privateMarker) return Ignored(length);
  int mods = ModifierBits(params[1] > 0x10 ? 0 : static_cast<int>(params[1]));
  switch (f) {
    case '~':
    case '^':
    case '$':
    case '@': {
      if (f == '^') mods |= kCtrl;
      if (f == '$') mods |= kShift;
      if (f == '@') mods |= kCtrl | kShift;
      if (params[0] == 27 && count >= 2) return CodePointKey(length, params[2], mods);  // modifyOtherKeys
      int named = TildeKey(params[0]);
      if (named) return Key(length, NamedKey(named - 1, mods));
      int shiftedF = ShiftedFunctionKey(params[0]);
      if (shiftedF >= 0) return Key(length, NamedKey(kF1 + shiftedF, mods | kShift));
      return Ignored(length);
    }
    case 'u': return CodePointKey(length, params[0], mods);
    case 'Z': return Key(length, KeyWord(0, Scan::Tab));  // Shift+Tab
    case 'a': return Key(length, NamedKey(kUp, kShift));  // rxvt Shift+arrows
    case 'b': return Key(length, NamedKey(kDown, kShift));
    case 'c': return Key(length, NamedKey(kRight, kShift));
    case 'd': return Key(length, NamedKey(kLeft, kShift));
    default: break;
  }
  int named = LetterKey(f);
  if (named < 0) return Ignored(length);  // keypad centre, focus reports and the like
  // "ESC [ P" with no parameters is not a key any terminal sends; only modified F1-F4 use it.
  if (named >= kF1 && params[0] == 0 && count == 0) return Ignored(length);
  return Key(length, NamedKey(named, mods));
}

KeyDecode DecodeSs3(const uint8_t* b, int n, bool final) {
  int i = 2;
  long modifier = 0;
  for (;; ++i) {
    if (i >= n) return Cut(final);
    if (i >= kMaxSequence) return Ignored(i);
    if (b[i] < '0' || b[i] > '9') break;
    if (modifier < 100) modifier = modifier * 10 + (b[i] - '0');
  }
  int length = i + 1;
  uint8_t f = b[i];
  int mods = ModifierBits(static_cast<int>(modifier));
  switch (f) {
    case 'M': return Key(length, KeyWord(Ascii::Enter, Scan::Enter));  // keypad Enter
    case 'a': return Key(length, NamedKey(kUp, kCtrl));       // rxvt Ctrl+arrows
    case 'b': return Key(length, NamedKey(kDown, kCtrl));
    case 'c': return Key(length, NamedKey(kRight, kCtrl));
    case 'd': return Key(length, NamedKey(kLeft, kCtrl));
    default: break;
  }
  int named = LetterKey(f);
  if (named >= 0) return Key(length, NamedKey(named, mods));
  if (f >= 0x40 && f <= 0x7E) return Ignored(length);
  return EscKey();  // ESC, then 'O' and whatever follows as keys of their own
}

KeyDecode Latin1Key(uint8_t byte) {
  int cp = UnicodeToCp437(byte);
  if (cp < 0) return Ignored(1);
  return Key(1, KeyWord(static_cast<uint8_t>(cp), 0));
}

KeyDecode DecodeUtf8(const uint8_t* b, int n, bool final) {
  uint8_t lead = b[0];
  int more;
  char32_t cp;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    cp = lead & 0x07;
  } else {
    return Latin1Key(lead);
  }
  for (int k = 1; k <= more; ++k) {
    if (k >= n) return final ? Latin1Key(lead) : KeyDecode{KeyDecode::kIncomplete, 0, 0};
    if ((b[k] & 0xC0) != 0x80) return Latin1Key(lead);
    cp = (cp << 6) | (b[k] & 0x3F);
  }
  static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Latin1Key(lead);
  int byte = UnicodeToCp437(cp);
  if (byte < 0) return Ignored(more + 1);
  return Key(more + 1, KeyWord(static_cast<uint8_t>(byte), 0));
}

}  // namespace

KeyDecode DecodeKey(const uint8_t* bytes, int count, bool final) {
  if (count <= 0) return {KeyDecode::kIncomplete, 0, 0};
  uint8_t c = bytes[0];
  if (c == 0x1B) {
    if (count == 1) return Cut(final);
    if (bytes[1] == '[') return DecodeCsi(bytes, count, final);
    if (bytes[1] == 'O') return DecodeSs3(bytes, count, final);
    return EscKey();  // Esc followed by an ordinary key: each stands alone
  }
  if (c < 0x80) return Key(1, AsciiKey(c));
  return DecodeUtf8(bytes, count, final);
}
