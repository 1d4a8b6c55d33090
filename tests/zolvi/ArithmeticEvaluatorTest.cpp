/*
 * Runs tables of short texts through the evaluator. The first pairs expressions with their values,
 * the second holds texts that must give no value at all, and the last compares a typed entry with
 * an expression's value. Failures print the text, which identifies the table row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "zolvi/model/ArithmeticEvaluator.h"

namespace {

using zolvi::ArithmeticEvaluator;

struct ValueCase {
  const char* text;
  double value;
};

// Division is real, so 7/2 is 3.5, and operators of equal rank go from the left: 8/2*3 is 12 and
// 84/7/3 is 4. A leading zero does not mean octal, so 007 is 7.
TEST(ArithmeticEvaluator, ValuesFollowPrecedenceAndLeftToRight) {
  const ValueCase cases[] = {
      {"12+7", 19},   {"9+5*3", 24},  {"(7+3)*2", 20},   {"(17-3)/2", 7},   {"8/2*3", 12},
      {"7*8/4", 14},  {"84/7/3", 4},  {"63/7-8", 1},     {"0+0", 0},        {"7/2", 3.5},
      {"10-3-2", 5},  {"2*(3+4)*5", 70}, {"((((1))))", 1}, {"007", 7},     {"30/1*9", 270},
      {"(5-2)*6/3", 6}, {"9-9", 0},    {"1-2", -1},
  };
  for (const auto& c : cases) {
    const std::optional<double> v = ArithmeticEvaluator::evaluate(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
  }
}

TEST(ArithmeticEvaluator, MalformedTextGivesNoValue) {
  // 40 levels and 16 digits lie beyond the limits of 32 and 15 tested further down.
  const std::string deep = std::string(40, '(') + "1" + std::string(40, ')');
  const std::string longNumber(16, '9');
  const char* cases[] = {
      "",       "3+",     "(4+5",  "5/0",    "4+5)",   "+3",    "-3",      "3++4",  "3 + 4",
      "()",     "3(4)",   "(3)4",  "2**3",   "1/(2-2)", "a+1",  "1e5",     "1.5",   "print(1)",
      "3+4;",   "\n",     "9/0*0", "((3)",   "0x10",
  };
  for (const char* c : cases) EXPECT_FALSE(ArithmeticEvaluator::evaluate(c).has_value()) << '"' << c << '"';
  EXPECT_FALSE(ArithmeticEvaluator::evaluate(deep).has_value());
  EXPECT_FALSE(ArithmeticEvaluator::evaluate(longNumber).has_value());
  // The explicit length keeps the zero byte and what follows it in the string; passed as plain C
  // text it would end after the valid "1".
  EXPECT_FALSE(ArithmeticEvaluator::evaluate(std::string("1\0+1", 4)).has_value());
  // Just inside the bounds still works: 32 levels of parentheses, a 15-digit number.
  const std::string deepOk = std::string(32, '(') + "1" + std::string(32, ')');
  EXPECT_EQ(ArithmeticEvaluator::evaluate(deepOk), 1.0);
  EXPECT_EQ(ArithmeticEvaluator::evaluate(std::string(15, '9')), 999999999999999.0);
  // A text longer than any expression is refused without being walked.
  std::string huge = "1";
  // The sum itself is well formed, so at 401 characters only its length can be the reason for
  // refusal.
  for (int i = 0; i < 200; ++i) huge += "+1";
  EXPECT_FALSE(ArithmeticEvaluator::evaluate(huge).has_value());
}

struct AnswerCase {
  const char* entry;
  const char* expression;
  bool right;
};

// The entry is compared by value, so 0007 matches 3+4, but it must consist of one to four digits.
// That is why 12345 fails against itself and -2 fails against 1-3.
TEST(ArithmeticEvaluator, AnswerTest) {
  const AnswerCase cases[] = {
      {"19", "12+7", true},   {"07", "3+4", true},    {"0007", "3+4", true}, {"8", "3+4", false},
      {"0", "9-9", true},     {"00", "0+0", true},    {"270", "30/1*9", true},
      {"3", "7/2", false},    {"4", "7/2", false},    // 3.5 equals no entry
      {"1", "1-2", false},                             // a negative value equals no entry
      {"5", "5/0", false},    {"", "1+1", false},     {"2", "", false},      {"2", "1+", false},
      {"12345", "12345", false},                       // the keypad holds four digits
      {"-2", "1-3", false},   {"2 ", "1+1", false},   {"+2", "1+1", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ArithmeticEvaluator::isRightAnswer(c.entry, c.expression), c.right)
        << "entry " << c.entry << " for " << c.expression;
}

}  // namespace
