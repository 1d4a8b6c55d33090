// Works out the value of an expression text ("9+5*3", "(17-3)/2"): whole numbers, + - * /, the
// usual precedence, left to right at equal precedence, parentheses. It is a parser, never an
// interpreter of code: texts also come back from the save file, so anything outside the grammar,
// too long, too deeply nested or dividing by zero gives no value instead of throwing.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace zolvi {

class ArithmeticEvaluator {
 public:
  // Generous for any generated text, tight enough that a damaged save cannot cost real time.
  static constexpr std::size_t kMaxLength = 256;
  static constexpr int kMaxDepth = 32;
  static constexpr std::size_t kMaxDigits = 15;  // stays exact in a double

  // The value as a real number ("7/2" is 3.5); nothing for text outside the grammar.
  static std::optional<double> evaluate(std::string_view text);

  // The keypad's test: one to four digits read as a whole number (leading zeros do not count) that
  // equals the expression's value. A negative or fractional value, or a failed text, equals no entry.
  static bool isRightAnswer(std::string_view entry, std::string_view expression);
};

}  // namespace zolvi
