// The one random generator the whole game draws from. Its sequence depends only on the seed (our own
// mapping onto ranges, not the standard library's distributions), so a seeded test replays exactly.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) { seed_(seed); }
  void seed(std::uint64_t s) { seed_(s); }
  // A whole number in [lo, hi], both ends included; lo > hi gives lo.
  long long range(long long lo, long long hi);
  // A whole number in [1, n].
  long long upTo(long long n) { return range(1, n); }
  // A real number in [0, 1).
  double unit();
  std::uint64_t next();

 private:
  void seed_(std::uint64_t s);
  std::uint64_t s_[4];
};

// The shared generator.
Random& random();

}  // namespace engine
