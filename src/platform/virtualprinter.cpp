#include "platform/virtualprinter.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr uint8_t kEsc = 27;
constexpr int kTabColumns = 8;

bool IsGroupChar(uint8_t c) { return c >= 96 && c <= 126; }
bool IsParameterChar(uint8_t c) { return c >= 33 && c <= 47; }
bool IsTerminator(uint8_t c) { return c >= 64 && c <= 94; }
}  // namespace

VirtualPrinter::VirtualPrinter() { Reset(); }

void VirtualPrinter::Reset() {
  state_ = State::kText;
  vmi_ = 8;
  topMargin_ = 0;
  textLength_ = 66;
  leftMargin_ = 0;
  x_ = 0;
  y_ = 0;
}

int VirtualPrinter::TextBottom() const { return (topMargin_ + textLength_) * LineDots(); }

void VirtualPrinter::SetPageArt(const PageArt* art) {
  if (!page_.glyphs.empty()) {
    nextArt_ = art;
    return;
  }
  page_.art = art;
  if (art) marked_ = true;
}

void VirtualPrinter::Eject() {
  if (marked_) pages_.push_back(std::move(page_));
  page_ = PrintedPage{};
  page_.art = nextArt_;
  marked_ = nextArt_ != nullptr;
  nextArt_ = nullptr;
  y_ = topMargin_ * LineDots();
}

void VirtualPrinter::LineFeed() {
  marked_ = true;
  y_ += LineDots();
  if (y_ >= TextBottom()) Eject();
}

void VirtualPrinter::Finish() {
  state_ = State::kText;
  Eject();
}

void VirtualPrinter::Feed(const uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) Byte(bytes[i]);
}

void VirtualPrinter::Byte(uint8_t byte) {
  if (state_ != State::kText) {
    Escape(byte);
    return;
  }
  switch (byte) {
    case kEsc: state_ = State::kEscape; return;
    case '\r': x_ = leftMargin_; return;
    case '\n': LineFeed(); return;
    case '\f': Eject(); return;
    case '\b': x_ = x_ >= kColumnDots ? x_ - kColumnDots : 0; return;
    case '\t': {
      const int column = (x_ - leftMargin_) / kColumnDots;
      x_ = leftMargin_ + (column / kTabColumns + 1) * kTabColumns * kColumnDots;
      return;
    }
    default: break;
  }
  if (byte < 32 || byte == 127) return;  // other control codes print nothing
  if (byte != ' ') {
    page_.glyphs.push_back({x_, y_, byte});
    marked_ = true;
  }
  x_ += kColumnDots;
}

// The bytes after ESC: a two-character sequence, or a parameterized one
// (ESC, a character 33-47, a group character, then values each closed by a
// parameter letter, lower case going on and upper case ending the sequence).
void VirtualPrinter::Escape(uint8_t byte) {
  switch (state_) {
    case State::kEscape:
      if (IsParameterChar(byte)) {
        paramChar_ = static_cast<char>(byte);
        state_ = State::kParamGroup;
        return;
      }
      state_ = State::kText;
      if (byte == 'E') {
        Eject();
        Reset();
      }
      return;
    case State::kParamGroup:
      if (!IsGroupChar(byte)) {
        state_ = State::kText;
        return;
      }
      group_ = static_cast<char>(byte);
      value_.clear();
      state_ = State::kParamValue;
      return;
    case State::kParamValue: {
      if ((byte >= '0' && byte <= '9') || byte == '.' || ((byte == '+' || byte == '-') && value_.empty())) {
        if (value_.size() < 16) value_.push_back(static_cast<char>(byte));
        return;
      }
      const bool last = IsTerminator(byte);
      if (!last && !IsGroupChar(byte)) {  // not a sequence after all
        state_ = State::kText;
        return;
      }
      const char command = static_cast<char>(last ? byte : byte - 32);
      const bool relative = !value_.empty() && (value_[0] == '+' || value_[0] == '-');
      const bool negative = !value_.empty() && value_[0] == '-';
      const double value = std::fabs(std::atof(value_.c_str()));
      value_.clear();
      if (command == 'W') {  // data follows; none of it is printed
        state_ = State::kText;
        return;
      }
      Parameter(group_, command, value, relative, negative);
      if (last) state_ = State::kText;
      return;
    }
    case State::kText: return;
  }
}

void VirtualPrinter::Parameter(char group, char command, double value, bool relative, bool negative) {
  const int whole = static_cast<int>(value);
  auto move = [&](int& at, int dots) { at = relative ? at + (negative ? -dots : dots) : dots; };
  if (paramChar_ == '&' && group == 'l') {
    switch (command) {
      case 'P': break;  // the paper is always Letter
      case 'E': topMargin_ = whole; break;
      case 'F': textLength_ = whole > 0 ? whole : 66; break;
      case 'C': vmi_ = whole > 0 ? whole : vmi_; break;
      case 'D': vmi_ = whole > 0 && 48 % whole == 0 ? 48 / whole : vmi_; break;
      default: break;
    }
  } else if (paramChar_ == '&' && group == 'a') {
    switch (command) {
      case 'C': move(x_, whole * kColumnDots); break;
      case 'R': {
        int row = (y_ / LineDots()) - topMargin_;
        move(row, whole);
        y_ = (topMargin_ + row) * LineDots();
        break;
      }
      case 'L': leftMargin_ = whole * kColumnDots; break;
      case 'H': move(x_, static_cast<int>(value * kDotsPerInch / 720)); break;
      case 'V': move(y_, static_cast<int>(value * kDotsPerInch / 720)); break;
      default: break;
    }
  } else if (paramChar_ == '*' && group == 'p') {
    if (command == 'X') move(x_, whole);
    if (command == 'Y') {
      move(y_, whole);
      marked_ = true;
    }
  }
  if (x_ < 0) x_ = 0;
  if (y_ < 0) y_ = 0;
}
