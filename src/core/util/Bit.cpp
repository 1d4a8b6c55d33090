/*
 * Converts between a number and its list of binary digits, and wraps the plain bit operators,
 * which work on the number directly.
 */
#include "core/util/Bit.h"

#include <string>

#include "engine/base/Log.h"

namespace core::bit {

Digits d2b(std::uint32_t n) {
  Digits d{};
  for (int i = 31; i >= 0; --i) {
    // Takes the lowest bit first and fills from the end: 6 sets d[29] and d[30].
    d[i] = static_cast<int>(n & 1u);
    n >>= 1;
  }
  return d;
}

std::uint32_t b2d(const Digits& d) {
  std::uint32_t n = 0;
  for (int v : d) n = (n << 1) | (v ? 1u : 0u);
  return n;
}

std::uint32_t _xor(std::uint32_t a, std::uint32_t b) { return a ^ b; }
std::uint32_t _and(std::uint32_t a, std::uint32_t b) { return a & b; }
std::uint32_t _or(std::uint32_t a, std::uint32_t b) { return a | b; }
std::uint32_t _not(std::uint32_t a) { return ~a; }
// C++ leaves shifts by a negative count or by 32 and more undefined, hence the range test.
std::uint32_t _rshift(std::uint32_t a, int n) { return (n > 0 && n < 32) ? a >> n : 0u; }
std::uint32_t _lshift(std::uint32_t a, int n) { return (n > 0 && n < 32) ? a << n : 0u; }

void print(const Digits& d) {
  std::string s;
  for (int v : d) s += v ? '1' : '0';
  engine::print("{}", s);
}

}  // namespace core::bit
