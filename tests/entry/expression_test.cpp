#include "entry/expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

struct Valid {
  const char* text;
  double value;
};

std::string Repeat(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

void ExpectValue(const std::string& text, double expected) {
  double result = -12345;
  ASSERT_EQ(EvaluateExpression(text.c_str(), result), 0) << "text: " << text;
  EXPECT_DOUBLE_EQ(result, expected) << "text: " << text;
}

void ExpectFault(const std::string& text, int position) {
  double result = 0;
  EXPECT_EQ(EvaluateExpression(text.c_str(), result), position) << "text: " << text;
}

TEST(EvaluateExpression, ComputesByPrecedenceAndGrouping) {
  const Valid cases[] = {
      {"100*12", 1200},     {"2+3*4", 14},        {"(2+3)*4", 20},    {"10-4-3", 3},
      {"64/4/2", 8},        {"10-2*3+1", 5},      {"2*(3+(4-1))", 12}, {"  7 + 8 ", 15},
      {"\t3\t*\t2", 6},     {"0.5+.25", 0.75},    {"5.", 5},          {".", 0},
      {"007", 7},           {"1.2.3", 1.2},       {"2)", 2},          {"2 3", 2},
      {"(2))", 2},          {"2)a", 2},           {"2 3 a", 2},       {"2(3)", 2},
      {"50%2", 0.5},        {"(1+2))*(", 3},      {"120 ", 120},
  };
  for (const Valid& c : cases) ExpectValue(c.text, c.value);
}

TEST(EvaluateExpression, PostfixPercentDividesTheFactorByHundred) {
  const Valid cases[] = {
      {"1000+15%", 1000.15}, {"50%*2", 1},      {"50%+10", 10.5}, {"50%", 0.5},
      {"0%", 0},             {"(20+30)%", 0.5}, {"(50%)%", 0.005}, {"2^3%", 0.08},
      {"200*10%", 20},       {"-50%", -0.5},
  };
  for (const Valid& c : cases) ExpectValue(c.text, c.value);
}

TEST(EvaluateExpression, PowerRoundsTheExponentUpAndGroupsFromTheRight) {
  const Valid cases[] = {
      {"2^3", 8},     {"2^2.5", 8},     {"2^0.5", 2},   {"2^-1", 2},     {"2^-7.5", 2},
      {"0^0", 1},     {"5^0", 1},       {"2^1", 2},     {"2^3^2", 512},  {"2^-2^2", 16},
      {"-2^2", 4},    {"-2^3", -8},     {"10^1.01", 100}, {"(1+1)^(1+2)", 8},
      {"2^1000", std::ldexp(1.0, 1000)}, {"1^99999999999999", 1}, {"-1^99999999999999", -1},
      {"-1^100000000000000", 1},
      {"-1^99999", -1}, {"0.5^100000", 0},
  };
  for (const Valid& c : cases) ExpectValue(c.text, c.value);
}

TEST(EvaluateExpression, OneSignAppliesToThePrimary) {
  const Valid cases[] = {
      {"-5", -5}, {"+5", 5}, {"2*-3", -6}, {"5--3", 8}, {"5+-3", 2},
      {"-(2+3)", -5}, {"-(-(4))", 4}, {"3*+2", 6},
  };
  for (const Valid& c : cases) ExpectValue(c.text, c.value);
}

TEST(EvaluateExpression, ReportsTheFirstFaultPosition) {
  struct Fault {
    const char* text;
    int position;
  } cases[] = {
      {"", 1},        {" ", 1},         {"     ", 1},    {"a", 1},        {"   a", 1},
      {"=", 1},       {"12a3", 3},      {"  12a3", 5},   {"2+a", 2},      {"2 a", 2},
      {"2+3a", 4},    {"2=3", 1},       {"5/0", 3},      {"5/0 ", 4},     {"5/0+1", 4},
      {"5/(2-2)", 7}, {"5/0.0)", 6},    {"(2+3", 4},     {"(", 1},        {")", 1},
      {"2*)", 3},     {"()", 2},        {"2+", 2},       {"2+ ", 3},      {"--5", 2},
      {"+-5", 2},     {"5---3", 4},     {"2*-", 3},      {"50%%", 4},     {"50% %", 5},
      {"2^", 2},      {"*3", 1},        {"1\n", 2},      {"5/0a", 4},     {"5/0 a", 4},
      {"1+2=", 3},
  };
  for (const Fault& c : cases) ExpectFault(c.text, c.position);
}

TEST(EvaluateExpression, NegativeZeroComesBackAsZero) {
  double result = 1;
  ASSERT_EQ(EvaluateExpression("0*-1", result), 0);
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(std::signbit(result));
}

TEST(EvaluateExpression, NullTextIsAFaultAtOne) {
  double result = 0;
  EXPECT_EQ(EvaluateExpression(nullptr, result), 1);
}

// Values beyond the range of a double are faults where they arise, never inf or NaN.
TEST(EvaluateExpression, OutOfRangeValuesAreFaults) {
  ExpectFault("10^400", 6);
  ExpectFault("9^9^9^9", 7);
  ExpectFault("1.0000001^99999999999", 21);
  ExpectFault("-10^401", 7);
  ExpectFault("(10^300)*(10^300)", 17);
  ExpectFault("(10^300)*(10^300)/(10^300)", 18);  // just after the "/" then read
  ExpectFault("(10^308)+(10^308)", 17);
  ExpectFault("(10^308)*10-(10^308)*10", 12);
  // A digit run too large for a double, reported just after it.
  ExpectFault(std::string(309, '9'), 309);
  ExpectFault("1+" + std::string(400, '9') + "+1", 402);
  // Too small to tell from zero is zero.
  ExpectValue("." + std::string(400, '0') + "1", 0);
  ExpectValue("0.1^400", 0);
  ExpectValue(std::string(308, '9'), 1e308);
}

TEST(EvaluateExpression, LongDigitRunsConvertExactly) {
  ExpectValue(std::string(77, '0'), 0);
  ExpectValue(std::string(76, '0') + "5", 5);
  ExpectValue("999999999" + std::string(68, '0'), 999999999e68);
  ExpectValue("1." + std::string(75, '0'), 1);
  ExpectValue("12345678901234567890", 12345678901234567890.0);
}

TEST(EvaluateExpression, NestingIsBoundedWithoutOverflowingTheStack) {
  const int limit = kExpressionNestingLimit;
  ExpectValue(Repeat("(", limit) + "7" + Repeat(")", limit), 7);
  ExpectValue(Repeat("-(", limit) + "7" + Repeat(")", limit), 7);
  // One level more: the fault lies just after the "(" that goes too deep.
  ExpectFault(Repeat("(", limit + 1) + "7" + Repeat(")", limit + 1), limit + 1);
  ExpectFault(Repeat("(", 100000), limit + 1);
  ExpectFault(Repeat("1^", 100000) + "1", 2 * (limit + 1));
  ExpectValue(Repeat("1^", limit) + "1", 1);
  // Long flat chains need no nesting at all.
  ExpectValue("0" + Repeat("+1", 100000), 100000);
  ExpectValue("1" + Repeat("*1", 100000), 1);
}

// Random byte strings, some made mostly of the characters expressions use: every call
// returns, a fault lies within the text, and a value is always finite.
TEST(EvaluateExpression, RandomTextsAlwaysReturnASoundAnswer) {
  std::mt19937 random(19880415);
  const std::string alphabet = "0123456789.+-*/%^()= \t9^9(((";
  int valid = 0;
  for (int round = 0; round < 20000; ++round) {
    std::uniform_int_distribution<int> lengthOf(0, round % 4 == 0 ? 300 : 40);
    int length = lengthOf(random);
    bool anyByte = round % 3 == 0;
    std::string text;
    for (int i = 0; i < length; ++i) {
      char c = anyByte ? static_cast<char>(1 + random() % 255)
                       : alphabet[random() % alphabet.size()];
      text += c;
    }
    double result = 0;
    int position = EvaluateExpression(text.c_str(), result);
    ASSERT_GE(position, 0) << text;
    if (position == 0) {
      ++valid;
      EXPECT_TRUE(std::isfinite(result)) << text;
    } else {
      EXPECT_LE(position, std::max<int>(static_cast<int>(text.size()), 1)) << text;
    }
  }
  // The alphabet-built texts must reach the computing paths, not only the faults.
  EXPECT_GT(valid, 1000);
}

}  // namespace
