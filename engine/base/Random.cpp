/*
 * Expands one seed into four state words and steps them with xoshiro256**; unit() and range() are
 * both built on next(). Any extra or dropped draw shifts every later result for the same seed.
 */
#include "engine/base/Random.h"

namespace engine {
namespace {
// Advances x in place, so the four calls made while seeding each yield a different word and the
// state cannot be all zeros, from which the generator would never leave.
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::seed_(std::uint64_t s) {
  for (auto& w : s_) w = splitmix(s);
}

// xoshiro256**
std::uint64_t Random::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

// Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53 and
// never 1.
double Random::unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

long long Random::range(long long lo, long long hi) {
  // Returns without drawing, so the sequence does not move.
  if (hi <= lo) return lo;
  const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = span == 0 ? 0 : (~std::uint64_t{0} / span) * span;
  std::uint64_t v;
  // For range(1, 6) the span is 6 and the limit 2^64 - 4: the four draws from there up are
  // repeated, and a draw of 20 gives 1 + 20 % 6 = 3.
  do {
    v = next();
  } while (limit != 0 && v >= limit);
  return lo + static_cast<long long>(span == 0 ? v : v % span);
}

Random& random() {
  static Random r;
  return r;
}

}  // namespace engine
