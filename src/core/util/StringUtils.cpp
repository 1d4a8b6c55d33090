/*
 * Hand-written byte scans that validate text, UTF-8 counting and cutting, and a distance helper.
 * Nothing here keeps state. The two UTF-8 functions advance by the length each lead byte announces
 * and do not look at the bytes that follow it.
 */
#include "core/util/StringUtils.h"

#include <cctype>
#include <cmath>

namespace core {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// The cast is needed because std::isalnum is undefined for negative values, which a char above 127
// can be.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Bytes taken by the character whose lead byte is `c`.
int leadLength(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

}  // namespace

bool checkIsNum(std::string_view text) {
  std::size_t i = 0;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) i = 1;
  // Rejects both an empty text and a lone sign.
  if (i >= text.size()) return false;
  for (; i < text.size(); ++i)
    if (!isDigit(text[i])) return false;
  return true;
}

bool checkisPhoneNum(std::string_view text) {
  if (text.size() != 11 || text[0] != '1') return false;
  for (char c : text)
    if (!isDigit(c)) return false;
  return true;
}

bool checkIsEmail(std::string_view text) {
  auto at = text.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  for (std::size_t i = 0; i < at; ++i)
    if (!isWordChar(text[i])) return false;
  std::string_view domain = text.substr(at + 1);
  if (domain.find('@') != std::string_view::npos) return false;
  int parts = 0;
  std::size_t start = 0;
  // Each pass takes one part: "a.b" gives 2, while "a..b" or a trailing dot produces an empty part
  // and fails.
  while (true) {
    std::size_t dot = domain.find('.', start);
    std::string_view part = domain.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (part.empty()) return false;
    for (char c : part)
      if (!isWordChar(c) && c != '-') return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts >= 2 && parts <= 4;
}

bool checkIsPhoneOrEmail(std::string_view text) { return checkisPhoneNum(text) || checkIsEmail(text); }

int getStrNums(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); i += leadLength(static_cast<unsigned char>(text[i]))) ++count;
  return count;
}

std::string getStrByCount(std::string_view text, int n) {
  std::size_t i = 0;
  for (int k = 0; k < n && i < text.size(); ++k) i += leadLength(static_cast<unsigned char>(text[i]));
  // A cut-short last character can push i past the end: a lone 0xE4 moves it from 0 to 3, and the
  // clamp brings it back to 1.
  return std::string(text.substr(0, std::min(i, text.size())));
}

double getTwoPointLength(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

}  // namespace core
