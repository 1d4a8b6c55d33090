/*
 * Evaluates the text in one left-to-right pass without building a tree. Precedence comes from the
 * call chain: expression adds what term returns, term multiplies what factor returns, and factor
 * goes back to expression inside a parenthesis. They all move the same cursor, pos_.
 */
#include "zolvi/model/ArithmeticEvaluator.h"

#include <cmath>

namespace zolvi {
namespace {

// Recursive descent over the text; every failure is sticky and unwinds without a value.
class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  std::optional<double> run() {
    std::optional<double> v = expression(0);
    // Stopping early is a failure too: in "3+4)" the value 7 is ready at position 3, but one
    // character is left.
    if (!v || pos_ != s_.size()) return std::nullopt;
    return v;
  }

 private:
  bool peek(char c) const { return pos_ < s_.size() && s_[pos_] == c; }

  std::optional<double> expression(int depth) {
    std::optional<double> acc = term(depth);
    while (acc && (peek('+') || peek('-'))) {
      const char op = s_[pos_++];
      std::optional<double> rhs = term(depth);
      if (!rhs) return std::nullopt;
      // Folding into acc at once gives the left-to-right order: "9-5-2" becomes 4, then 2.
      acc = op == '+' ? *acc + *rhs : *acc - *rhs;
    }
    return acc;
  }

  std::optional<double> term(int depth) {
    std::optional<double> acc = factor(depth);
    while (acc && (peek('*') || peek('/'))) {
      const char op = s_[pos_++];
      std::optional<double> rhs = factor(depth);
      if (!rhs) return std::nullopt;
      if (op == '*') {
        acc = *acc * *rhs;
      } else {
        if (*rhs == 0) return std::nullopt;
        acc = *acc / *rhs;
      }
    }
    return acc;
  }

  std::optional<double> factor(int depth) {
    if (peek('(')) {
      // Only a parenthesis deepens the recursion, since long sums and products loop in place, so
      // this one test bounds the stack.
      if (depth >= ArithmeticEvaluator::kMaxDepth) return std::nullopt;
      ++pos_;
      std::optional<double> v = expression(depth + 1);
      if (!v || !peek(')')) return std::nullopt;
      ++pos_;
      return v;
    }
    const std::size_t start = pos_;
    double value = 0;
    while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
      value = value * 10 + (s_[pos_] - '0');
      ++pos_;
    }
    const std::size_t digits = pos_ - start;
    // Zero digits means something else stood where an operand was due, so "-3", "2+" and "1 +2"
    // all fail.
    if (digits == 0 || digits > ArithmeticEvaluator::kMaxDigits) return std::nullopt;
    return value;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<double> ArithmeticEvaluator::evaluate(std::string_view text) {
  if (text.empty() || text.size() > kMaxLength) return std::nullopt;
  std::optional<double> v = Parser(text).run();
  if (v && !std::isfinite(*v)) return std::nullopt;
  return v;
}

bool ArithmeticEvaluator::isRightAnswer(std::string_view entry, std::string_view expression) {
  if (entry.empty() || entry.size() > 4) return false;
  long typed = 0;
  for (char c : entry) {
    if (c < '0' || c > '9') return false;
    typed = typed * 10 + (c - '0');
  }
  const std::optional<double> value = evaluate(expression);
  // "07" matches "14/2" because both are 7, while "3" fails against "7/2" because 3.5 differs from
  // its floor.
  if (!value || *value < 0 || std::floor(*value) != *value) return false;
  return *value == static_cast<double>(typed);
}

}  // namespace zolvi
