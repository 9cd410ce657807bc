#include "entry/expression.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>

namespace {

enum class TokenType { None, Operator, Number };

// One evaluation's scanner: the read position is also the count of characters consumed
// (blanks included), which is where most faults are reported.
struct Scanner {
  const unsigned char* text;
  size_t pos;
  TokenType type;
  char op;              // the operator character of an Operator token
  size_t numberStart;   // the characters of a Number token
  size_t numberLength;
  size_t error;         // 0 while no fault has been found; the first fault stays
  int depth;            // open "(" and pending "^"
};

// Powers with at most this many whole steps are multiplied out one factor at a time;
// beyond it the result is 0, 1 or out of range for all but bases within a hair of 1.
constexpr double kPowerStepLimit = 2048;

bool IsWhite(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsOperatorChar(unsigned char c) {
  switch (c) {
    case '+': case '-': case '*': case '/': case '%': case '^': case '(': case ')':
      return true;
    default:
      return false;
  }
}

bool EndsNumber(unsigned char c) {
  switch (c) {
    case '\0': case '+': case '-': case '/': case '*': case '%': case '^': case '=':
    case '(': case ')': case ' ': case '\t': case '\r':
      return true;
    default:
      return false;
  }
}

bool IsNumberChar(unsigned char c) { return (c >= '0' && c <= '9') || c == '.'; }

void Fail(Scanner& s, size_t position) {
  if (s.error == 0) s.error = position;
}

void Next(Scanner& s) {
  while (IsWhite(s.text[s.pos])) ++s.pos;
  unsigned char c = s.text[s.pos];
  if (c == '\0') {
    s.type = TokenType::None;
    return;
  }
  if (IsOperatorChar(c)) {
    s.type = TokenType::Operator;
    s.op = static_cast<char>(c);
    ++s.pos;
    return;
  }
  if (IsNumberChar(c)) {
    s.type = TokenType::Number;
    s.numberStart = s.pos;
    while (!EndsNumber(s.text[s.pos])) {
      if (!IsNumberChar(s.text[s.pos])) {
        Fail(s, s.pos + 1);
        break;
      }
      ++s.pos;
    }
    s.numberLength = s.pos - s.numberStart;
    return;
  }
  s.type = TokenType::None;
  Fail(s, s.pos);
}

bool At(const Scanner& s, char op) { return s.type == TokenType::Operator && s.op == op; }

// Faults a value that left the range of a double.
void CheckRange(Scanner& s, double value) {
  if (!std::isfinite(value)) Fail(s, s.pos);
}

// The decimal value of the current Number token: digits with at most one point, a second
// point ending it; no digits before the end gives 0.
double NumberValue(Scanner& s) {
  const char* first = reinterpret_cast<const char*>(s.text) + s.numberStart;
  const char* last = first + s.numberLength;
  double value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
  if (ec == std::errc::invalid_argument) return 0;
  if (ec == std::errc::result_out_of_range) {
    // Too large when a nonzero digit stands before the point; otherwise too small to
    // tell from zero.
    for (const char* p = first; p < ptr && *p != '.'; ++p) {
      if (*p != '0') {
        Fail(s, s.pos);
        return 0;
      }
    }
    return 0;
  }
  return value;
}

// base ^ exponent: exponent 0 gives 1; the base is multiplied in once more for each
// whole step by which the exponent exceeds 1, so exponents up to 1 give the base itself
// and larger ones round up to the next whole number.
double RaiseTo(double base, double exponent) {
  if (exponent == 0) return 1;
  if (!(exponent > 1)) return base;
  double steps = std::ceil(exponent) - 1;
  if (steps > kPowerStepLimit) return std::pow(base, steps + 1);
  double value = base;
  for (double k = 0; k < steps; k += 1) {
    value *= base;
    if (value == 0 || !std::isfinite(value)) break;
  }
  return value;
}

double Expression(Scanner& s);

double Primary(Scanner& s) {
  if (At(s, '(')) {
    if (++s.depth > kExpressionNestingLimit) {
      Fail(s, s.pos);
      return 0;
    }
    Next(s);
    if (s.error) return 0;
    double value = Expression(s);
    --s.depth;
    if (s.error) return value;
    if (!At(s, ')')) {
      Fail(s, s.pos);
      return value;
    }
    Next(s);
    return value;
  }
  if (s.type == TokenType::Number) {
    double value = NumberValue(s);
    if (s.error) return value;
    Next(s);
    return value;
  }
  // An operator (a stray ")" among them) or the end where an operand belongs.
  Fail(s, s.pos);
  return 0;
}

double Signed(Scanner& s) {
  if (At(s, '+') || At(s, '-')) {
    bool negate = s.op == '-';
    Next(s);
    if (s.error) return 0;
    double value = Primary(s);
    return negate ? -value : value;
  }
  return Primary(s);
}

double Power(Scanner& s) {
  double base = Signed(s);
  if (s.error || !At(s, '^')) return base;
  if (++s.depth > kExpressionNestingLimit) {
    Fail(s, s.pos);
    return base;
  }
  Next(s);
  if (s.error) return base;
  double exponent = Power(s);
  --s.depth;
  if (s.error) return base;
  double value = RaiseTo(base, exponent);
  CheckRange(s, value);
  return value;
}

double Factor(Scanner& s) {
  double value = Power(s);
  if (s.error || !At(s, '%')) return value;
  Next(s);
  if (s.error) return value;
  if (value != 0) value /= 100;
  if (At(s, '%')) Fail(s, s.pos);
  return value;
}

double Term(Scanner& s) {
  double value = Factor(s);
  while (!s.error && (At(s, '*') || At(s, '/'))) {
    bool divide = s.op == '/';
    Next(s);
    if (s.error) break;
    double right = Factor(s);
    if (s.error) break;
    if (divide) {
      if (right == 0) {
        Fail(s, s.pos);
        break;
      }
      value /= right;
    } else {
      value *= right;
    }
    CheckRange(s, value);
  }
  return value;
}

double Expression(Scanner& s) {
  double value = Term(s);
  while (!s.error && (At(s, '+') || At(s, '-'))) {
    bool subtract = s.op == '-';
    Next(s);
    if (s.error) break;
    double right = Term(s);
    if (s.error) break;
    value = subtract ? value - right : value + right;
    CheckRange(s, value);
  }
  return value;
}

}  // namespace

int EvaluateExpression(const char* text, double& result) {
  result = 0;
  if (text == nullptr) return 1;
  Scanner s{reinterpret_cast<const unsigned char*>(text), 0, TokenType::None, 0, 0, 0, 0, 0};
  Next(s);
  // An empty text or a first character that begins no token.
  if (s.type == TokenType::None) return 1;
  double value = Expression(s);
  if (s.error == 0 && value == 0) value = 0;  // no negative zero
  result = value;
  return s.error > INT_MAX ? INT_MAX : static_cast<int>(s.error);
}
