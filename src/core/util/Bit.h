// 32-bit bit operations on whole numbers 0 to 2^32-1, through lists of 32 binary digits with the most
// significant first. Kept for any screen that wants them; nothing in the running game calls them.
#pragma once

#include <array>
#include <cstdint>

namespace core::bit {

using Digits = std::array<int, 32>;

Digits d2b(std::uint32_t n);
std::uint32_t b2d(const Digits& d);
std::uint32_t _xor(std::uint32_t a, std::uint32_t b);
std::uint32_t _and(std::uint32_t a, std::uint32_t b);
std::uint32_t _or(std::uint32_t a, std::uint32_t b);
std::uint32_t _not(std::uint32_t a);
// 0 unless 0 < n < 32; bits shifted out are lost.
std::uint32_t _rshift(std::uint32_t a, int n);
std::uint32_t _lshift(std::uint32_t a, int n);
// Logs the 32 digits as one text.
void print(const Digits& d);

}  // namespace core::bit
